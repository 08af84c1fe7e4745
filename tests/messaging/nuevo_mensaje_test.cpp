#include "mensajes_fixture.h"
#include <dispositivo_prueba.h>

#include <messaging/grabadora_voz.h>
#include <messaging/mensajes_predefinidos_sel.h>
#include <messaging/nuevo_mensaje.h>
#include <messaging/respuestas.h>

#include <access/usuarios_sel_mul.h>
#include <db/journal_decision.h>
#include <foundation/database_texts.h>
#include <foundation/key_counters.h>
#include <foundation/pooled_connection.h>
#include <foundation/register_list.h>
#include <support/ayuda_registrada.h>
#include <support/controls.h>
#include <support/deferred_deletes.h>
#include <support/fuse_share.h>
#include <support/held_write.h>

#include <QCheckBox>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace dovra::test {
namespace {

using namespace Mensajeria;

class NuevoMensajeTest : public MensajesTest {
protected:
    void TearDown() override {
        for (const QPointer<NuevoMensaje>& ventana : abiertas) {
            delete ventana.data();
        }
        flushDeferredDeletes();
    }
    NuevoMensaje* abrir(const QList<Persona>& para = {}, const QString& texto = {},
                        const QByteArray& voz = {}) {
        NuevoMensaje* ventana = para.isEmpty() && texto.isEmpty() && voz.isEmpty()
                                    ? NuevoMensaje::Abrir(session)
                                    : NuevoMensaje::Abrir(session, para, texto, voz);
        abiertas << ventana;
        return ventana;
    }
    int mensajes() { return cuenta(QStringLiteral("SELECT COUNT(*) FROM MENMEN")); }
    int ocupadas() const {
        int enUso = 0;
        for (const auto& entrada : session.pool.PoolConexiones) {
            enUso += entrada.booEnUso;
        }
        return enUso;
    }
    QString ultimoMensaje() const {
        return responder.shown().isEmpty() ? QString() : responder.last().text(QStringLiteral("LabMensaje"));
    }
    static QStringList nombres(const RegisterList* lista) {
        QStringList textos;
        for (int i = 0; i < lista->count(); ++i) {
            textos << lista->text(i, 0);
        }
        return textos;
    }

    QList<QPointer<NuevoMensaje>> abiertas;
    const Persona jlopez{QStringLiteral("jlopez"), QStringLiteral("José López Martín"), {}};
    const Persona admin{QStringLiteral("admin"), QStringLiteral("Administrador del sistema"), {}};
};

const QString kSinTexto = QStringLiteral("Error de formato. El campo descripción no tiene valor. Por favor, "
                                         "introduzca la descripción del mensaje, o "
                                         "bien, grabe el mensaje de voz.");
const QString kSinDestinatario = QStringLiteral("Error de formato. No ha seleccionado ningún destinatario "
                                                "del mensaje. Por favor, seleccione el destinatario.");

// The text is checked before the recipients; blanks are a text; a recording alone is a message.
TEST_F(NuevoMensajeTest, ValidationComesInItsOrderAndWritesNothing) {
    AudioDePrueba audio;
    const int antes = mensajes();
    NuevoMensaje* vacia = abrir();
    EXPECT_EQ(vacia->EnviarMensaje(), -1);
    EXPECT_EQ(ultimoMensaje(), kSinTexto);
    vacia->txtDescripcion->setPlainText(QStringLiteral("   "));
    EXPECT_EQ(vacia->EnviarMensaje(), -1);
    EXPECT_EQ(ultimoMensaje(), kSinDestinatario);
    EXPECT_EQ(mensajes(), antes);

    NuevoMensaje* voz = abrir({jlopez});
    voz->fmeGrabadora->picRecord->click();
    voz->fmeGrabadora->picStop->click();
    ASSERT_EQ(voz->EnviarMensaje(), 0);
    const qint32 clave = valueOf(QStringLiteral("SELECT VOZ2COD FROM MENMEN WHERE MEN1COD = 5")).toInt();
    EXPECT_GT(clave, 0);
    EXPECT_EQ(valueOf(QStringLiteral("SELECT MENCDES FROM MENMEN WHERE MEN1COD = 5")).toString(), QString());
    const QByteArray guardada =
        valueOf(QStringLiteral("SELECT VOZCDES FROM MENVOZ WHERE VOZ1COD = ?"), {clave}).toByteArray();
    EXPECT_EQ(guardada.left(4), "RIFF");
    EXPECT_EQ(guardada.size(), 44 + 32000);
}

TEST_F(NuevoMensajeTest, WithoutASoundCardTheTextStillSends) {
    AudioDePrueba audio;
    audio.estado.entrada = false;
    NuevoMensaje* ventana = abrir({jlopez});
    ventana->fmeGrabadora->picRecord->click();
    EXPECT_TRUE(ultimoMensaje().startsWith(QStringLiteral("Error de grabación.")));
    EXPECT_FALSE(ventana->booMensajeVoz);
    ventana->txtDescripcion->setPlainText(QStringLiteral("Sin voz"));
    ASSERT_EQ(ventana->EnviarMensaje(), 0);
    EXPECT_EQ(valueOf(QStringLiteral("SELECT VOZ2COD FROM MENMEN WHERE MEN1COD = 5")).toInt(), 0);
}

// The picker shows the recipients ticked; a cancel keeps the list, an acceptance replaces it with the
// ticked users in the picker's order.
TEST_F(NuevoMensajeTest, TheRecipientPickerReplacesTheListOnlyWhenAccepted) {
    NuevoMensaje* ventana = abrir({jlopez}, QStringLiteral("Hola"));
    QStringList marcados;
    responder.answer([&marcados](QDialog& mostrado) {
        auto& picker = static_cast<UsuariosSelMul&>(mostrado);
        marcados = picker.lista().checkedCodes();
        QTest::keyClick(&picker, Qt::Key_Escape);
    });
    control<QPushButton>(ventana, QStringLiteral("imgPara"))->click();
    EXPECT_EQ(marcados, QStringList{QStringLiteral("jlopez")});
    EXPECT_EQ(ventana->destinatarios(), QStringList{QStringLiteral("jlopez")});

    responder.answer([](QDialog& mostrado) {
        auto& picker = static_cast<UsuariosSelMul&>(mostrado);
        RegisterList& lista = picker.lista();
        lista.setChecked(lista.position(QStringLiteral("admin")), true);
        control<QPushButton>(&picker, QStringLiteral("BotAceptar"))->click();
    });
    control<QPushButton>(ventana, QStringLiteral("imgPara"))->click();
    EXPECT_EQ(ventana->destinatarios(), (QStringList{QStringLiteral("admin"), QStringLiteral("jlopez")}));
    EXPECT_EQ(nombres(ventana->lvwPara), (QStringList{admin.nombre, jlopez.nombre}));

    // Accepting counts as a change even with the same users: closing now asks.
    responder.answer(ScriptedResponder::click(QStringLiteral("BotNo")));
    ventana->close();
    EXPECT_EQ(responder.last().text(QStringLiteral("LabMensaje")),
              QStringLiteral("El mensaje todavía no ha sido enviado. ¿desea envia el mensaje?"));
}

// Besides their buttons, the label "Para" and the recipient list (even where it holds nobody) open the
// recipient picker by a double click, and the label "Descripción" (a click) and the message box (a double
// click) open the predefined-text picker.
TEST_F(NuevoMensajeTest, TheLabelsAndTheMessageBoxOpenTheirPickers) {
    NuevoMensaje* ventana = abrir({jlopez}, QStringLiteral("Hola"));
    struct Caso {
        const char* control;
        bool dobleClic;
        bool destinatarios;
    };
    for (const Caso& caso : {Caso{"labPara", true, true}, Caso{"lvwPara", true, true},
                             Caso{"labDescripcion", false, false}, Caso{"txtDescripcion", true, false}}) {
        SCOPED_TRACE(caso.control);
        bool destinatarios = false;
        bool predefinidos = false;
        responder.answer([&](QDialog& mostrado) {
            destinatarios = dynamic_cast<UsuariosSelMul*>(&mostrado) != nullptr;
            predefinidos = dynamic_cast<MensajesPredefinidosSel*>(&mostrado) != nullptr;
            QTest::keyClick(&mostrado, Qt::Key_Escape);
        });
        QWidget* control = ventana->findChild<QWidget*>(QLatin1String(caso.control));
        ASSERT_NE(control, nullptr);
        if (auto* caja = qobject_cast<QPlainTextEdit*>(control)) {
            control = caja->viewport();
        } else if (auto* lista = qobject_cast<RegisterList*>(control)) {
            control = lista->activeView()->viewport();
        }
        if (caso.dobleClic) {
            QTest::mouseDClick(control, Qt::LeftButton);
        } else {
            QTest::mouseClick(control, Qt::LeftButton);
        }
        EXPECT_EQ(destinatarios, caso.destinatarios);
        EXPECT_EQ(predefinidos, !caso.destinatarios);
    }
    EXPECT_EQ(ventana->destinatarios(), QStringList{QStringLiteral("jlopez")});
    EXPECT_EQ(ventana->txtDescripcion->toPlainText(), QStringLiteral("Hola"));
}

TEST_F(NuevoMensajeTest, AFailedSendKeepsEverythingForAnotherTryOnTheSameConnection) {
    run(QStringLiteral("CREATE TRIGGER falla BEFORE INSERT ON MENMYU WHEN NEW.USU3COD = 'jlopez' BEGIN "
                       "SELECT RAISE(ABORT, 'destinatario'); END"));
    NuevoMensaje* ventana = abrir({admin, jlopez}, QStringLiteral("Reunión a las 9"));
    const int antes = mensajes();
    QPointer<NuevoMensaje> vigilada(ventana);
    ventana->botEnviar->click();
    EXPECT_EQ(
        ultimoMensaje(),
        QStringLiteral("Error de base de datos. Se ha producido un error al intentar enviar el mensaje."));
    EXPECT_EQ(mensajes(), antes);
    ASSERT_TRUE(vigilada && vigilada->isVisible());
    EXPECT_EQ(ventana->txtDescripcion->toPlainText(), QStringLiteral("Reunión a las 9"));
    EXPECT_EQ(ventana->destinatarios().size(), 2);
    const int enUso = ocupadas();

    run(QStringLiteral("DROP TRIGGER falla"));
    ventana->botEnviar->click();
    flushDeferredDeletes();
    EXPECT_FALSE(vigilada) << "a successful send closes the window";
    EXPECT_EQ(mensajes(), antes + 1);
    EXPECT_EQ(ocupadas(), enUso - 1) << "the slot kept since the first try is given back";
}

// What kept a send from being done is shown, the window staying open with the message: the withdrawn
// grant without details, a key counter's own failure with its message, a counter below 0 as the send's
// failure.
TEST_F(NuevoMensajeTest, ASendRefusedOrWithoutAKeyIsShown) {
    struct Caso {
        const char* nombre;
        const char* preparar;
        const char* deshacer;
        QString mensaje;
        bool detalles;
    };
    const Caso casos[] = {
        {"no counters to read", "ALTER TABLE ACCCLT RENAME TO ACCCLT_FUERA",
         "ALTER TABLE ACCCLT_FUERA RENAME TO ACCCLT", Conexion::FalloContador(), true},
        {"the counter below 0", "UPDATE ACCCLT SET CLTNVAL = -1 WHERE CLTCTAB = 'MENMEN'",
         "UPDATE ACCCLT SET CLTNVAL = 4 WHERE CLTCTAB = 'MENMEN'",
         QStringLiteral("Error de base de datos. Se ha producido un error al intentar enviar el mensaje."),
         true},
        {"the mail grant withdrawn", "DELETE FROM ACCPYF WHERE PER3COD = 2 AND FUN3COD LIKE 'MEN%'", nullptr,
         QStringLiteral(
             "Acceso denegado. No tiene permiso para enviar mensajes. Consulte con el administrador "
             "del sistema."),
         false},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        NuevoMensaje* ventana = abrir({jlopez}, QStringLiteral("Hola"));
        run(QString::fromLatin1(caso.preparar));
        const int antes = mensajes();
        EXPECT_EQ(ventana->EnviarMensaje(), -1);
        EXPECT_EQ(ultimoMensaje(), caso.mensaje);
        EXPECT_EQ(responder.last().buttons.contains(QStringLiteral("BotDetalle")), caso.detalles);
        EXPECT_EQ(mensajes(), antes);
        EXPECT_TRUE(ventana->isVisible());
        if (caso.deshacer) {
            run(QString::fromLatin1(caso.deshacer));
        }
    }
}

// Another workstation holds the file past the busy time. A reply, which reads on the session's connection,
// says the lock under a write that keeps every reader out (in the rollback journal used over a share) and
// goes under an ordinary one; a first send, which opens a new pooled connection, says the lock under both:
// nothing is sent, and the send goes once the file is free.
class RespuestaYEnvioBajoUnaEscritura : public NuevoMensajeTest,
                                        public testing::WithParamInterface<WriteKind> {};

TEST_P(RespuestaYEnvioBajoUnaEscritura, SayTheLockWhereTheWriteKeepsThemOut) {
    db::ConnectionOptions options = database.options();
    options.journalMode = db::JournalMode::Network;
    options.busyTimeoutMs = 300;
    session.cnnConexion.close();
    ASSERT_TRUE(session.cnnConexion.open(options).ok());
    session.pool.IniciarPoolConexiones(options);
    NuevoMensaje* ventana = abrir({jlopez}, QStringLiteral("Hola"));
    const int antes = mensajes();
    db::Connection otro;
    ASSERT_TRUE(otro.open(options).ok());
    ASSERT_TRUE(holdWrite(otro, GetParam()).ok());

    Responder(session, ventana, jlopez.codigo, jlopez.nombre);
    const qsizetype told = GetParam() == WriteKind::Exclusive ? 1 : 0;
    ASSERT_EQ(responder.shown().size(), told);
    if (told) {
        EXPECT_EQ(ultimoMensaje(), DatabaseTexts::lockConflict()) << "the reply";
    }
    EXPECT_EQ(ventana->EnviarMensaje(), -1);
    ASSERT_EQ(responder.shown().size(), told + 1);
    EXPECT_EQ(ultimoMensaje(), DatabaseTexts::lockConflict()) << "the send";
    EXPECT_TRUE(responder.last().text(QStringLiteral("LabDetalle")).contains(QStringLiteral("locked")))
        << responder.last().text(QStringLiteral("LabDetalle")).toStdString();
    // The pooled connection the write kept from opening leaves its slot free; one it let open stays the
    // window's, as after any send.
    EXPECT_EQ(ocupadas(), told ? 0 : 1);

    releaseWrite(otro);
    EXPECT_EQ(ventana->EnviarMensaje(), 0);
    EXPECT_EQ(mensajes(), antes + 1);
}

// Another workstation's write that ends once the send has begun, as the user's click meets it: the send waits
// for it and goes, telling nothing. On the disk of the computer that holds the file, and over a share (a
// FUSE mount of the database's folder, this process's own).
enum class Camino { Local, Compartido };

class EnvioBajoUnaEscritura : public NuevoMensajeTest,
                              public testing::WithParamInterface<std::tuple<Camino, WriteKind>> {
protected:
    void SetUp() override {
        NuevoMensajeTest::SetUp();
        db::ConnectionOptions options = database.options();
        // The write ends a fifth of a second after the send's statement begins: a loaded machine's late
        // worker must not outlast the send's wait, and a wait that does not wait at all still fails at once.
        options.busyTimeoutMs = 10000;
        if (std::get<Camino>(GetParam()) == Camino::Compartido) {
            share = std::make_unique<FuseShare>(database.folder());
            if (!share->mounted()) {
                GTEST_SKIP() << "no FUSE share can be mounted here";
            }
            options.path = share->path(QFileInfo(database.path()).fileName());
        }
        ASSERT_NO_FATAL_FAILURE(openAsReachedOverTheNetwork(options));
    }

    // Nothing is left open on the share as it goes.
    void TearDown() override {
        NuevoMensajeTest::TearDown();
        session.pool.CerrarConexiones();
        session.cnnConexion.close();
    }

    std::unique_ptr<FuseShare> share;
};

TEST_P(EnvioBajoUnaEscritura, EsperaAQueTermineYSeEnvia) {
    NuevoMensaje* ventana = abrir({jlopez}, QStringLiteral("Hola"));
    const int antes = mensajes();
    // The connections the send works on, open before the write: the session's, the one the send's key
    // comes from, and the pool's first free one.
    db::Status abierta;
    db::Connection* aparte = session.cnnConexion.companion(abierta);
    ASSERT_NE(aparte, nullptr) << abierta.description().toStdString();
    { const Conexion::PooledConnection primera(session.pool); }
    HeldWrite escritura(QStringLiteral(WRITE_HOLDER_WORKER), database.path(),
                        std::get<WriteKind>(GetParam()));
    ASSERT_TRUE(escritura.held());

    for (db::Connection* conexion : {&session.cnnConexion, aparte, &session.pool.connection(0)}) {
        escritura.releaseAtNextStatement(*conexion);
    }
    ventana->botEnviar->click();

    EXPECT_TRUE(escritura.released()) << "the send began no statement";
    EXPECT_EQ(ultimoMensaje(), QString());
    EXPECT_TRUE(escritura.ended());
    EXPECT_EQ(mensajes(), antes + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Caminos, EnvioBajoUnaEscritura,
    testing::Combine(testing::Values(Camino::Local, Camino::Compartido), testing::ValuesIn(kWriteKinds)),
    [](const testing::TestParamInfo<std::tuple<Camino, WriteKind>>& info) {
        return std::string(std::get<Camino>(info.param) == Camino::Local ? "Local" : "Compartido") +
               nameOf(std::get<WriteKind>(info.param));
    });
INSTANTIATE_TEST_SUITE_P(Escrituras, RespuestaYEnvioBajoUnaEscritura, testing::ValuesIn(kWriteKinds),
                         [](const testing::TestParamInfo<WriteKind>& info) {
                             return std::string(nameOf(info.param));
                         });

TEST_F(NuevoMensajeTest, TheClosingQuestionSendsStaysOrLeaves) {
    struct Caso {
        const char* boton;
        bool falla;
        bool abierta;
        int enviados;
    };
    const Caso casos[] = {
        {"BotSi", false, false, 1},
        {"BotSi", true, true, 0},
        {"BotNo", false, false, 0},
        {"BotCancelar", false, true, 0},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.boton);
        if (caso.falla) {
            run(QStringLiteral(
                "CREATE TRIGGER falla BEFORE INSERT ON MENMEN BEGIN SELECT RAISE(ABORT, 'no'); END"));
        }
        NuevoMensaje* ventana = abrir({jlopez});
        QPointer<NuevoMensaje> vigilada(ventana);
        ventana->txtDescripcion->setPlainText(QStringLiteral("Escrito"));
        const int antes = mensajes();
        responder.answer(ScriptedResponder::click(QString::fromLatin1(caso.boton)));
        if (caso.falla) {
            responder.answer(ScriptedResponder::click(QStringLiteral("BotAceptar")));
        }
        ventana->close();
        flushDeferredDeletes();
        EXPECT_EQ(bool(vigilada) && vigilada->isVisible(), caso.abierta);
        EXPECT_EQ(mensajes(), antes + caso.enviados);
        if (caso.falla) {
            run(QStringLiteral("DROP TRIGGER falla"));
        }
    }
}

TEST_F(NuevoMensajeTest, AForwardClosedUntouchedAsksNothing) {
    NuevoMensaje* ventana = abrir({}, QStringLiteral("Reenviado"));
    QPointer<NuevoMensaje> vigilada(ventana);
    const int mostrados = responder.shown().size();
    ventana->close();
    flushDeferredDeletes();
    EXPECT_FALSE(vigilada);
    EXPECT_EQ(responder.shown().size(), mostrados);
}

// Removing the selected recipients selects what now stands where the last removed one was.
TEST_F(NuevoMensajeTest, RemovingRecipientsSelectsTheNextOne) {
    struct Caso {
        QList<int> seleccionados;
        QStringList quedan;
        QString seleccionado;
    };
    const Caso casos[] = {
        {{3, 4}, {"A", "B", "C"}, "C"},
        {{0, 1}, {"C", "D", "E"}, "C"},
        {{1, 3}, {"A", "C", "E"}, "E"},
    };
    for (const Caso& caso : casos) {
        QList<Persona> para;
        for (const char* nombre : {"A", "B", "C", "D", "E"}) {
            para.append({QString::fromLatin1(nombre), QString::fromLatin1(nombre), {}});
        }
        NuevoMensaje* ventana = abrir(para, QStringLiteral("x"));
        for (int fila : caso.seleccionados) {
            ventana->lvwPara->setSelected(fila, true);
        }
        QTest::keyClick(ventana->lvwPara->activeView(), Qt::Key_Delete);
        EXPECT_EQ(nombres(ventana->lvwPara), caso.quedan);
        ASSERT_EQ(ventana->lvwPara->selectedCodes().size(), 1);
        EXPECT_EQ(ventana->lvwPara->text(ventana->lvwPara->current(), 0), caso.seleccionado);
    }
}

TEST_F(NuevoMensajeTest, F1OpensItsPageWhicheverControlHasTheFocus) {
    AyudaRegistrada ayuda;
    NuevoMensaje* ventana = abrir();
    QTest::keyClick(ventana->txtDescripcion, Qt::Key_F1);
    QTest::keyClick(ventana->lvwPara, Qt::Key_F1);
    EXPECT_EQ(ayuda.claves, (QStringList{QStringLiteral("MEN_NUE"), QStringLiteral("MEN_NUE")}));
}

} // namespace
} // namespace dovra::test
