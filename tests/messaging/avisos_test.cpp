/*
 * Tests the alert windows for messages and pick-ups from the moment they slide in until a button
 * closes them. A test puts its records in the database, calls Avisos::Mostrar with a kind ("M" or
 * "P"), a code and a date, and then looks at the texts, the buttons, the place on the screen and
 * the windows that open. Closing works through deferred deletes, so a test flushes them before it
 * checks that an alert has gone. Waits on the slide are bounded by kPatienceMs.
 */
#include "mensajes_fixture.h"
#include <dispositivo_prueba.h>

#include <messaging/avisos.h>
#include <messaging/avisos_tipos.h>
#include <messaging/detalle_mensaje.h>
#include <messaging/funcionalidades_mensajeria.h>
#include <messaging/imagenes_mensajeria.h>
#include <messaging/nota_voz.h>
#include <messaging/nuevo_mensaje.h>

#include <foundation/twips.h>
#include <support/deferred_deletes.h>
#include <support/patience.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QTest>
#include <algorithm>

namespace dovra::test {
namespace {

using namespace Mensajeria;

// Follows an alert's slide from its start: the heights it stands at, one a tick of its timer.
class Deslizamiento final : public QObject {
public:
    // The watcher must be installed before the event loop runs again, or the first steps of the
    // slide would be missed. Qt drops the filter when the watcher is destroyed, and aviso_ turns
    // null if the alert goes first.
    explicit Deslizamiento(Avisos& aviso) : aviso_(&aviso) { aviso.installEventFilter(this); }

    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::Resize) {
            alturas << static_cast<QResizeEvent*>(event)->size().height();
        }
        // False lets the event go on to the alert, which must still handle its own resize.
        return false;
    }

    // Waits until the alert stands whole: it slides in about 0.4 s, its steps at its timer's ticks adding
    // up to less than half a second, however late a loaded machine brings them.
    ::testing::AssertionResult completo() const {
        // If the alert is deleted during the wait the pointer is null, the condition stays false
        // and the wait ends as a failure, without reading a dead window.
        if (!QTest::qWaitFor([this] { return aviso_ && aviso_->height() == aviso_->alturaFinal(); },
                             kPatienceMs)) {
            return ::testing::AssertionFailure() << "the alert never stood whole";
        }
        const qsizetype pasos = alturas.size();
        const int tic = aviso_->Timer1.interval();
        // Time is counted as steps times the interval, not by the clock. With a tick of 20 ms,
        // say, 24 steps make 480 ms and pass, while 25 make 500 ms and fail. No step at all fails
        // too, as the alert would have stood whole without sliding.
        if (pasos == 0 || pasos * tic >= 500) {
            return ::testing::AssertionFailure()
                   << "the slide takes " << pasos << " steps of " << tic << " ms";
        }
        return ::testing::AssertionSuccess();
    }

    QList<int> alturas;

private:
    QPointer<Avisos> aviso_;
};

class AvisosTest : public MensajesTest {
protected:
    void SetUp() override {
        MensajesTest::SetUp();
        registrarMensajeria();
    }
    void TearDown() override {
        for (QWidget* ventana : QApplication::topLevelWidgets()) {
            if (ventana->isVisible()) {
                ventana->close();
            }
        }
        // Windows that delete themselves on close do it through deleteLater. Flushing here makes
        // them go while the fixture's session still exists and before the next test looks through
        // the top-level windows.
        flushDeferredDeletes();
    }
    // Finds a visible window of type W, or null. Hidden windows are passed over, so one that was
    // closed but not yet deleted does not count as open.
    template <class W> W* abierta() {
        for (QWidget* ventana : QApplication::topLevelWidgets()) {
            if (auto* buscada = qobject_cast<W*>(ventana); buscada && buscada->isVisible()) {
                return buscada;
            }
        }
        return nullptr;
    }
    // Gives the bytes of a note that is recorded and stopped at once. The calling test creates its
    // AudioDePrueba first.
    QByteArray voz() {
        NotaVoz nota;
        EXPECT_TRUE(nota.Grabar());
        nota.Detener();
        return nota.Bytes();
    }
};

TEST_F(AvisosTest, AMessageAlertShowsItsSenderTextAndVoiceAndSlidesIn) {
    AudioDePrueba audio;
    const QByteArray bytes = voz();
    // The note is stored under 70, the number the message below is given as its voice; without it
    // the alert would have nothing to play.
    run(QStringLiteral("INSERT INTO MENVOZ (VOZ1COD, VOZCDES, VOZNLON) VALUES (70, ?, ?)"),
        {bytes, bytes.size()});
    const qint32 codigo =
        mensaje(QStringLiteral("jlopez"), {QStringLiteral("mgarcia")}, 70, QStringLiteral("Pieza rota"));
    Avisos* aviso = Avisos::Mostrar(session, {QStringLiteral("M"), QString::number(codigo), {}});
    // Created straight after Mostrar, before any wait lets the alert's timer tick.
    const Deslizamiento deslizamiento(*aviso);
    EXPECT_EQ(aviso->labTitulo->text(), QStringLiteral("Mensaje de José López Martín"));
    EXPECT_EQ(aviso->labDescripcion->text(), QStringLiteral("Pieza rota"));
    EXPECT_FALSE(aviso->imgPlay->isHidden());
    EXPECT_FALSE(aviso->imgResponder->isHidden());

    ASSERT_TRUE(deslizamiento.completo());
    // Equal neighbours count as sorted, so a repeated height is accepted and a drop is not.
    EXPECT_TRUE(std::is_sorted(deslizamiento.alturas.cbegin(), deslizamiento.alturas.cend()))
        << "the alert only rises";
    const QRect libre = aviso->screen()->availableGeometry();
    // The free area leaves out task bars and the like, so the corner is where the alert can be
    // seen whole.
    EXPECT_EQ(aviso->geometry().bottomRight(), libre.bottomRight());

    aviso->imgPlay->click();
    ASSERT_EQ(audio.estado.reproducidos.size(), 1);
    // The player is handed the path of a file; its size shows that the whole note was written
    // there.
    EXPECT_EQ(QFile(audio.estado.reproducidos.constFirst()).size(), bytes.size());
    // The first playing has to end before the second click can start another, and the output is
    // taken away in between, so that this click meets a machine without sound.
    audio.estado.terminar();
    audio.estado.salida = false;
    aviso->imgPlay->click();
    EXPECT_FALSE(aviso->imgPlay->isEnabled()) << "without a sound card the picture stays inactive";
}

// Alerts shown together (every kind shows in the same window; here more than a column of them) stand one
// above the other and side by side, each seen whole on the screen's free area; one that is closed leaves
// its place to those above it.
TEST_F(AvisosTest, AlertsShownTogetherAllShowWhole) {
    const qint32 codigo = mensaje(QStringLiteral("jlopez"), {QStringLiteral("mgarcia")});
    QList<QPointer<Avisos>> avisos;
    for (int i = 0; i < 6; ++i) {
        avisos << Avisos::Mostrar(session, {QStringLiteral("M"), QString::number(codigo), {}});
    }
    // An alert that never stands whole ends the case at once: the others would wait out their patience.
    for (const QPointer<Avisos>& aviso : avisos) {
        ASSERT_TRUE(QTest::qWaitFor([&aviso] { return aviso && aviso->height() == aviso->alturaFinal(); },
                                    kPatienceMs));
    }
    const QRect libre = avisos.constFirst()->screen()->availableGeometry();
    // A precondition of the test: on a screen tall enough for six alerts in one column, the
    // placing side by side would go untested. With alerts 150 high, for instance, the free height
    // must be under 900.
    ASSERT_LT(libre.height(), 6 * avisos.constFirst()->alturaFinal()) << "the alerts fill more than a column";
    EXPECT_EQ(avisos.constFirst()->geometry().bottomRight(), libre.bottomRight());
    for (qsizetype i = 0; i < avisos.size(); ++i) {
        EXPECT_TRUE(libre.contains(avisos.at(i)->geometry())) << i;
        // Starting at i + 1 compares each pair once and keeps an alert from being compared with
        // itself.
        for (qsizetype j = i + 1; j < avisos.size(); ++j) {
            EXPECT_FALSE(avisos.at(i)->geometry().intersects(avisos.at(j)->geometry())) << i << " " << j;
        }
    }
    // QRect::bottom() is the last row inside the rectangle, top + height - 1, so the + 1 asks for
    // alerts that touch without a gap: a bottom of 499 under a top of 500.
    EXPECT_EQ(avisos.at(1)->geometry().bottom() + 1, avisos.at(0)->geometry().top());

    avisos.constFirst()->ImgCancelar->click();
    // The place is free once the closed alert has really been deleted. After this, avisos.at(0)
    // must not be read through any more.
    flushDeferredDeletes();
    EXPECT_EQ(avisos.at(1)->geometry().bottomRight(), libre.bottomRight());
}

TEST_F(AvisosTest, DetailAndReplyOpenTheirWindowsAndCloseTheAlert) {
    const qint32 codigo = mensaje(QStringLiteral("jlopez"), {QStringLiteral("mgarcia")});
    QPointer<Avisos> aviso = Avisos::Mostrar(session, {QStringLiteral("M"), QString::number(codigo), {}});
    aviso->imgDetalle->click();
    flushDeferredDeletes();
    // The pointer has turned null, so the alert was deleted and not merely hidden.
    EXPECT_FALSE(aviso);
    DetalleMensaje* detalle = abierta<DetalleMensaje>();
    ASSERT_NE(detalle, nullptr);
    EXPECT_EQ(detalle->txtEmisor->text(), QStringLiteral("José López Martín"));

    aviso = Avisos::Mostrar(session, {QStringLiteral("M"), QString::number(codigo), {}});
    aviso->imgResponder->click();
    flushDeferredDeletes();
    EXPECT_FALSE(aviso);
    NuevoMensaje* respuesta = abierta<NuevoMensaje>();
    ASSERT_NE(respuesta, nullptr);
    EXPECT_EQ(respuesta->destinatarios(), QStringList{QStringLiteral("jlopez")});

    // A sender who may no longer use the mail gets no reply, as from the mailbox.
    respuesta->close();
    // The first reply must be gone, or the last check of this test could find it in place of a new
    // one.
    flushDeferredDeletes();
    const qint32 deBaja = mensaje(QStringLiteral("rmartin"), {QStringLiteral("mgarcia")});
    Avisos::Mostrar(session, {QStringLiteral("M"), QString::number(deBaja), {}})->imgResponder->click();
    EXPECT_TRUE(responder.last()
                    .text(QStringLiteral("LabMensaje"))
                    .startsWith(QStringLiteral("No es posible enviar")));
    EXPECT_EQ(abierta<NuevoMensaje>(), nullptr);
}

// Under the pointer a picture lights up; leaving it puts the picture back.
TEST_F(AvisosTest, ThePicturesLightUpUnderThePointer) {
    const qint32 codigo = mensaje(QStringLiteral("jlopez"), {QStringLiteral("mgarcia")});
    Avisos* aviso = Avisos::Mostrar(session, {QStringLiteral("M"), QString::number(codigo), {}});
    // QIcon has no comparison of its own, so both icons are drawn at 24 by 24 and their pixels
    // compared.
    const auto imagen = [](const QIcon& icono) { return icono.pixmap(QSize(24, 24)).toImage(); };
    for (const auto& [boton, nombre] :
         {std::pair{aviso->ImgCancelar, "cerrar_aviso"}, std::pair{aviso->imgDetalle, "detalle_aviso"},
          std::pair{aviso->imgResponder, "responder_aviso"}}) {
        const QString encendida = QString::fromLatin1(nombre) + QStringLiteral("_up");
        // The event is sent straight to the button, so the outcome does not hang on where the real
        // pointer stands.
        QEvent entrada(QEvent::Enter);
        QApplication::sendEvent(boton, &entrada);
        EXPECT_EQ(imagen(boton->icon()),
                  imagen(QIcon(ImagenesMensajeria::Boton(encendida.toLatin1().constData()))))
            << nombre;
        QEvent salida(QEvent::Leave);
        QApplication::sendEvent(boton, &salida);
        EXPECT_EQ(imagen(boton->icon()), imagen(QIcon(ImagenesMensajeria::Boton(nombre)))) << nombre;
    }
}

TEST_F(AvisosTest, AnotherUsersMessageShowsAnEmptyStrip) {
    // The session is mgarcia's, and she neither sent nor received this message. The alert window
    // still comes up, but without the title, text or voice.
    const qint32 ajeno =
        mensaje(QStringLiteral("admin"), {QStringLiteral("jlopez")}, 0, QStringLiteral("Privado"));
    Avisos* aviso = Avisos::Mostrar(session, {QStringLiteral("M"), QString::number(ajeno), {}});
    EXPECT_TRUE(aviso->labTitulo->text().isEmpty());
    EXPECT_TRUE(aviso->labDescripcion->text().isEmpty());
    EXPECT_TRUE(aviso->imgPlay->isHidden());
    aviso->imgDetalle->click();
    flushDeferredDeletes();
    EXPECT_EQ(abierta<DetalleMensaje>(), nullptr) << "nothing opens for a message that is not hers";
}

TEST_F(AvisosTest, APickUpAlertShowsItsDateCustomerAndDescription) {
    // Pick-up 3 is for mgarcia and 4 for jlopez, so the same session must see the first and get an
    // empty title for the second.
    run(QStringLiteral("INSERT INTO LABPDM (PDM1COD, USU2COD, CLI2COD, PDMCDES, PDMBAVI) VALUES "
                       "(3, 'mgarcia', '1', 'Recoger palés', 'T'), (4, 'jlopez', '1', 'De otro', 'T')"));
    // The inserted row has no date: the one in the title comes from the argument, shown with its
    // time even at midnight.
    Avisos* aviso = Avisos::Mostrar(
        session, {QStringLiteral("P"), QStringLiteral("3"), QDateTime(QDate(2025, 3, 14), QTime(0, 0))});
    EXPECT_EQ(aviso->labTitulo->text(), QStringLiteral("Recogida 14/03/2025 00:00"));
    EXPECT_EQ(aviso->labDescripcion->text(), QStringLiteral("Distribuciones Ebro, S.A.\n\nRecoger palés"));
    EXPECT_TRUE(aviso->imgResponder->isHidden());
    EXPECT_EQ(aviso->imgDetalle->x(), twips(1320));
    // Taken before the click, since the plain pointer would dangle once the alert is deleted.
    QPointer<Avisos> vigilado(aviso);
    aviso->imgDetalle->click();
    flushDeferredDeletes();
    EXPECT_FALSE(vigilado) << "the detail of a pick-up only closes the alert";

    EXPECT_TRUE(Avisos::Mostrar(session, {QStringLiteral("P"), QStringLiteral("4"), {}})
                    ->labTitulo->text()
                    .isEmpty());
}

} // namespace
} // namespace dovra::test
