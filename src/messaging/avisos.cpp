/*
 * Shows small alerts that slide up from the bottom right corner of the screen and pile on one
 * another. Mostrar creates the window, adds it to the shared list, lets the filler registered for
 * its type put in texts and actions, and shows it; a timer then raises it step by step. The
 * position comes from the place in that list, so the window has to be in it before Colocar runs.
 * Hiding or destroying an alert takes it out and places the others again.
 */
#include <messaging/avisos.h>

#include <messaging/imagenes_mensajeria.h>
#include <messaging/nota_voz.h>

#include <foundation/sonidos.h>
#include <foundation/twips.h>

#include <QGuiApplication>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

namespace dovra::Mensajeria {
namespace {

// Measures in twips, 1440 to the inch, so the full alert is an inch and a half high. kPaso must
// still be at least one pixel once converted, or the slide would never reach its end.
constexpr int kAncho = 3870;
constexpr int kAlto = 2160;
constexpr int kPaso = 50;

// The alerts on screen, in the order they appeared: each stands above those before it.
QList<Avisos*>& apilados() {
    // Built on first use. The list doesn't own the windows: each one takes its own pointer out
    // when it hides or is destroyed.
    static QList<Avisos*> enPantalla;
    return enPantalla;
}

QHash<QString, RellenoAviso>& rellenos() {
    static QHash<QString, RellenoAviso> porTipo;
    return porTipo;
}

// The button is a child of ventana, which therefore destroys it. The tooltip doubles as the
// accessible name because the button has a picture and no text.
QPushButton* Imagen(QWidget& ventana, const QString& nombre, const char* imagen, const QString& consejo,
                    const QRect& lugar) {
    auto* boton = new QPushButton(&ventana);
    boton->setObjectName(nombre);
    boton->setGeometry(lugar);
    boton->setFlat(true);
    boton->setIcon(QIcon(ImagenesMensajeria::Boton(imagen)));
    boton->setIconSize(lugar.size());
    boton->setToolTip(consejo);
    boton->setAccessibleName(consejo);
    return boton;
}

} // namespace

// A second filler for the same type replaces the first.
void registrarTipoAviso(const QString& tipo, RellenoAviso relleno) {
    rellenos().insert(tipo, std::move(relleno));
}

Avisos::Avisos(Session& session, const Aviso& aviso)
    : WindowBase({.name = QStringLiteral("Avisos"),
                  .flags = Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint,
                  .deleteOnClose = true}),
      session_(session), aviso_(aviso), nota_(new NotaVoz(this)), alturaFinal_(twips(kAlto)) {
    // The alert appears without taking the keyboard from the window the user is typing in.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setStyleSheet(QStringLiteral("#Avisos { background-color: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                                 "stop:0 #3b8fd0, stop:1 #1f5f9a); } QLabel { color: white; }"));
    setFixedWidth(twips(kAncho));
    picIcono = new QLabel(this);
    picIcono->setObjectName(QStringLiteral("picIcono"));
    picIcono->setGeometry(twipsRect(120, 120, 240, 240));
    picIcono->setScaledContents(true);
    labTitulo = new QLabel(this);
    labTitulo->setObjectName(QStringLiteral("labTitulo"));
    // Two lines: a sender's whole name ("Mensaje de Administrador del sistema") does not fit on one.
    labTitulo->setGeometry(twipsRect(480, 120, 2940, 480));
    labTitulo->setWordWrap(true);
    labTitulo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont negrita = labTitulo->font();
    negrita.setBold(true);
    labTitulo->setFont(negrita);
    ImgCancelar = Imagen(*this, QStringLiteral("ImgCancelar"), "cerrar_aviso", QStringLiteral(" Cerrar "),
                         twipsRect(3480, 45, 315, 285));
    labDescripcion = new QLabel(this);
    labDescripcion->setObjectName(QStringLiteral("labDescripcion"));
    labDescripcion->setGeometry(twipsRect(120, 600, 3615, 1020));
    labDescripcion->setWordWrap(true);
    labDescripcion->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    imgPlay = Imagen(*this, QStringLiteral("imgPlay"), "reproducir_aviso",
                     QStringLiteral(" Reproducir mensaje de voz "), twipsRect(120, 1680, 420, 360));
    // Stays hidden until PrepararVoz has loaded a recording.
    imgPlay->hide();
    imgDetalle = Imagen(*this, QStringLiteral("imgDetalle"), "detalle_aviso",
                        QStringLiteral(" Detalle del mensaje "), twipsRect(600, 1680, 1335, 375));
    imgResponder = Imagen(*this, QStringLiteral("imgResponder"), "responder_aviso",
                          QStringLiteral(" Responder al emisor "), twipsRect(2040, 1680, 1335, 375));

    // imgPlay is left out: its picture follows the playback, and eventFilter would give it the
    // reply picture.
    for (QPushButton* boton : {ImgCancelar, imgDetalle, imgResponder}) {
        boton->installEventFilter(this);
    }
    // 2160 twips in steps of 50 are 44 ticks, so the slide lasts a little under half a second
    // before pixel rounding.
    Timer1.setInterval(10);
    connect(&Timer1, &QTimer::timeout, this, &Avisos::Deslizar);
    connect(ImgCancelar, &QPushButton::clicked, this, [this] {
        Sonidos::SonidoClic();
        close();
    });
    // Without a detail action the click just closes the alert. The action runs first, since it is
    // kept in a member of the window being closed.
    connect(imgDetalle, &QPushButton::clicked, this, [this] {
        Sonidos::SonidoClic();
        if (detalle_) {
            detalle_();
        }
        close();
    });
    connect(imgResponder, &QPushButton::clicked, this, [this] {
        Sonidos::SonidoClic();
        if (respuesta_) {
            respuesta_();
        }
        close();
    });
    connect(imgPlay, &QPushButton::clicked, this, [this] {
        if (nota_->Reproducir()) {
            imgPlay->setIcon(QIcon(ImagenesMensajeria::Boton("reproduciendo")));
        } else {
            imgPlay->setEnabled(false); // no sound card: the picture stays inactive
        }
    });
    connect(nota_, &NotaVoz::reproduccionTerminada, this,
            [this] { imgPlay->setIcon(QIcon(ImagenesMensajeria::Boton("reproducir_aviso"))); });
}

Avisos::~Avisos() {
    // Does nothing when hideEvent has already taken the alert out of the list.
    Desapilar();
}

Avisos* Avisos::Mostrar(Session& session, const Aviso& aviso) {
    auto* ventana = new Avisos(session, aviso);
    apilados().append(ventana);
    // A type with no registered filler gives an empty function; the alert is then shown with blank
    // labels.
    if (const RellenoAviso relleno = rellenos().value(aviso.tipo)) {
        relleno(*ventana, session, aviso);
    }
    // One pixel high to begin with; showEvent starts the timer that makes it grow.
    ventana->Colocar(1);
    ventana->show();
    return ventana;
}

void Avisos::Presentar(const QPixmap& icono, const QString& titulo, const QString& texto) {
    picIcono->setPixmap(icono);
    labTitulo->setText(titulo);
    // A long sender's name takes a smaller title rather than a line more than the alert has room for.
    QFont letra = labTitulo->font();
    // Half a point at a time, stopping at 6: a 9 point title is reduced six times at most. A font
    // sized in pixels reports -1 and is left as it is.
    while (labTitulo->heightForWidth(labTitulo->width()) > labTitulo->height() && letra.pointSizeF() > 6.0) {
        letra.setPointSizeF(letra.pointSizeF() - 0.5);
        labTitulo->setFont(letra);
    }
    labDescripcion->setText(texto);
}

// Empty bytes, or a recording that Cargar refuses, leave the play button hidden.
void Avisos::PrepararVoz(const QByteArray& bytes) {
    if (!bytes.isEmpty() && nota_->Cargar(bytes)) {
        imgPlay->show();
    }
}

void Avisos::EstablecerAcciones(std::function<void()> detalle, std::function<void()> respuesta) {
    detalle_ = std::move(detalle);
    respuesta_ = std::move(respuesta);
    if (!respuesta_) {
        imgResponder->hide();
        // Alone in the row, the detail button goes near the middle: it spans 1320 to 2655 of the
        // 3870 width.
        imgDetalle->move(twipsRect(1320, 1680, 0, 0).topLeft());
    }
}

// Entering a button swaps its picture for the one with "_up" added, such as "cerrar_aviso_up", and
// leaving restores it. The cast needs the filter to be installed on buttons only.
bool Avisos::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Enter || event->type() == QEvent::Leave) {
        const char* imagen = watched == ImgCancelar  ? "cerrar_aviso"
                             : watched == imgDetalle ? "detalle_aviso"
                                                     : "responder_aviso";
        const QString nombre =
            QLatin1String(imagen) + (event->type() == QEvent::Enter ? QLatin1String("_up") : QLatin1String());
        static_cast<QPushButton*>(watched)->setIcon(
            QIcon(ImagenesMensajeria::Boton(nombre.toLatin1().constData())));
    }
    return WindowBase::eventFilter(watched, event);
}

void Avisos::showEvent(QShowEvent* event) {
    WindowBase::showEvent(event);
    // Once the slide has begun, showing the window again does not restart it.
    if (alturaMostrada_ == 0) {
        Timer1.start();
    }
}

void Avisos::hideEvent(QHideEvent* event) {
    WindowBase::hideEvent(event);
    Desapilar();
}

// An alert that goes leaves its place to those above it, which move down.
void Avisos::Desapilar() {
    // Hiding and then destroying an alert calls this twice; the second time nothing is removed and
    // the others are not placed again.
    if (apilados().removeAll(this) == 0) {
        return;
    }
    for (Avisos* otro : apilados()) {
        // Each keeps its present height, so one that is still sliding goes on from where it was.
        otro->Colocar(otro->height());
    }
}

void Avisos::Deslizar() {
    if (alturaMostrada_ >= alturaFinal_) {
        Timer1.stop();
        return;
    }
    alturaMostrada_ = std::min(alturaMostrada_ + twips(kPaso), alturaFinal_);
    Colocar(alturaMostrada_);
}

// Against the bottom right corner of the free area of the screen it shows on, above the alerts already
// there; a column of alerts that reaches the top of the free area goes on at its left. Where the window
// system places windows itself the alert still shows, only elsewhere.
void Avisos::Colocar(int altura) {
    const QScreen* pantalla = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect libre = pantalla ? pantalla->availableGeometry() : QRect(0, 0, width(), altura);
    // An alert missing from the list has index -1 and is placed as if it were the first.
    const int debajo = std::max(0, int(apilados().indexOf(this)));
    // With 1040 pixels free and alerts 144 high, 7 fit in a column; the eighth has 7 before it and
    // starts column 1 at row 0. The minimum of 1 avoids dividing by zero on a very low screen.
    const int porColumna = std::max(1, libre.height() / alturaFinal_);
    const int columna = debajo / porColumna;
    const int fila = debajo % porColumna;
    setFixedHeight(altura);
    // right() and bottom() of a QRect name the last pixel inside, hence the + 1. The bottom edge
    // doesn't depend on altura, so a growing height moves the top upwards.
    move(libre.right() + 1 - (columna + 1) * width(), libre.bottom() + 1 - fila * alturaFinal_ - altura);
}

} // namespace dovra::Mensajeria
