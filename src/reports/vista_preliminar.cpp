/*
 * Shows a report one page at a time in a fixed-size window, with a strip of buttons and a context
 * menu for zooming, changing page and printing. The page to show and the preview flag belong to
 * motor_: the window changes them and calls MostrarPagina(), which has the report's owner run the
 * report again. A page image comes in through PresentarPagina(), which also brings the window to
 * the front.
 */
#include <reports/vista_preliminar.h>

#include <foundation/twips.h>
#include <reports/imprimir.h>
#include <reports/pagina_preliminar.h>
#include <reports/propietario_informe.h>
#include <reports/texto_informe.h>

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <cmath>

namespace dovra::reports {

namespace {

// Twips of the button panel.
constexpr int kAnchoBotones = 495;
constexpr int kLadoBoton = 330;
// Buttons are 330 high and start 400 apart, which leaves a gap of 70 between them.
constexpr int kPasoBotones = 400;
constexpr int kMargenBotones = 80;
constexpr int kAnchoBarra = 255;
constexpr int kHuecoBajoBarra = 400;
// Twips the page moves per unit of the scroll bar.
constexpr int kPasoDesplazamiento = 100;
// The scale of twips(), to measure the window back in twips.
constexpr int kTwipsPorPixel = 15;

} // namespace

VistaPreliminar::VistaPreliminar(Imprimir& motor)
    : WindowBase({.name = QStringLiteral("VistaPreliminar"),
                  .caption = QStringLiteral("Vista preliminar"),
                  .flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint,
                  .helpKey = QStringLiteral("IMP"),
                  .deleteOnClose = true,
                  .defaultPointerOnShow = false}),
      motor_(motor) {
    QPalette blanca = palette();
    blanca.setColor(QPalette::Window, Qt::white);
    setPalette(blanca);
    setAutoFillBackground(true);

    picOut_ = new PaginaPreliminar(this);
    connect(picOut_, &PaginaPreliminar::zoomPedido, this, &VistaPreliminar::AlternarZoom);
    // The menu members are read when the signal fires, so this can be connected before
    // ConstruirMenu() sets them. Passing mnuAumentar_ opens the menu with that entry at the
    // pointer.
    connect(picOut_, &PaginaPreliminar::menuPedido, this,
            [this](const QPoint& posicion) { mnuEdicion_->popup(posicion, mnuAumentar_); });
    ConstruirBotones();
    ConstruirMenu();
    // Has to come after ConstruirBotones(), because it places the button strip and the scroll bar.
    EstablecerZoom(kAlturaNormal);
}

void VistaPreliminar::ConstruirBotones() {
    picBotones_ = new QWidget(this);
    picBotones_->setObjectName(QStringLiteral("picBotones"));
    picBotones_->resize(twips(kAnchoBotones), height());

    // Each call of boton() takes the next row: row 0 starts at 80 twips and row 1 at 480. The
    // scroll bar goes on row 5, at 80 + 5 * 400 = 2080, so a button added before it moves it down.
    int fila = 0;
    auto boton = [this, &fila](const char* nombre, const QString& consejo, const char* tema,
                               QStyle::StandardPixmap alternativa, auto accion) {
        auto* nuevo = new QToolButton(picBotones_);
        nuevo->setObjectName(QLatin1String(nombre));
        nuevo->setToolTip(consejo);
        // The style's own icon is used when the icon theme has none of that name.
        nuevo->setIcon(QIcon::fromTheme(QLatin1String(tema), style()->standardIcon(alternativa)));
        nuevo->setAutoRaise(true);
        nuevo->setGeometry(twips((kAnchoBotones - kLadoBoton) / 2),
                           twips(kMargenBotones + fila * kPasoBotones), twips(kLadoBoton), twips(kLadoBoton));
        nuevo->setIconSize(nuevo->size() * 3 / 4);
        connect(nuevo, &QToolButton::clicked, this, accion);
        ++fila;
        return nuevo;
    };
    botImprimir_ =
        boton("botImprimir", QStringLiteral(" Imprimir en la impresora seleccionada "), "document-print",
              QStyle::SP_DialogSaveButton, &VistaPreliminar::ImprimirInformeCompleto);
    botAumentar_ = boton("botAumentar", QStringLiteral(" Zoom "), "zoom-in",
                         QStyle::SP_FileDialogContentsView, &VistaPreliminar::AlternarZoom);
    botAnterior_ = boton("botAnterior", QStringLiteral(" Página anterior "), "go-previous",
                         QStyle::SP_ArrowBack, &VistaPreliminar::PaginaAnterior);
    botSiguiente_ = boton("botSiguiente", QStringLiteral(" Página siguiente "), "go-next",
                          QStyle::SP_ArrowForward, &VistaPreliminar::PaginaSiguiente);
    botSalir_ = boton("botSalir", QStringLiteral(" Salir "), "window-close", QStyle::SP_DialogCloseButton,
                      &QWidget::close);

    scrVert_ = new QScrollBar(Qt::Vertical, picBotones_);
    scrVert_->setObjectName(QStringLiteral("scrVert"));
    scrVert_->setGeometry(twips((kAnchoBotones - kAnchoBarra) / 2),
                          twips(kMargenBotones + fila * kPasoBotones), twips(kAnchoBarra), twips(kLadoBoton));
    scrVert_->hide();
    connect(scrVert_, &QScrollBar::valueChanged, this, &VistaPreliminar::Desplazar);
}

void VistaPreliminar::ConstruirMenu() {
    mnuEdicion_ = new QMenu(QStringLiteral("Edición"), this);
    mnuEdicion_->setObjectName(QStringLiteral("mnuEdicion"));
    // Menu entries run the same methods as the buttons, so both ways in share their checks.
    auto accion = [this](const char* nombre, const QString& texto, void (VistaPreliminar::*metodo)()) {
        QAction* nueva = mnuEdicion_->addAction(texto, this, metodo);
        nueva->setObjectName(QLatin1String(nombre));
        return nueva;
    };
    mnuImprimir_ =
        accion("mnuImprimir", QStringLiteral("Imprimir"), &VistaPreliminar::ImprimirInformeCompleto);
    mnuEdicion_->addSeparator();
    mnuAumentar_ = accion("mnuAumentar", QStringLiteral("Zoom"), &VistaPreliminar::AlternarZoom);
    mnuEdicion_->setDefaultAction(mnuAumentar_);
    mnuEdicion_->addSeparator();
    mnuSiguiente_ =
        accion("mnuSiguiente", QStringLiteral("Página siguiente"), &VistaPreliminar::PaginaSiguiente);
    mnuAnterior_ = accion("mnuAnterior", QStringLiteral("Página anterior"), &VistaPreliminar::PaginaAnterior);
}

QSize VistaPreliminar::TamanoPagina() const {
    return picOut_->size();
}

void VistaPreliminar::EstablecerZoom(int lonAltura) {
    picOut_->Borrar();
    const int altoPagina = twips(lonAltura);
    // A4 sides are in the ratio of 1 to the square root of 2: a page 1000 pixels high is 707 wide.
    const int anchoPagina = Redondear(altoPagina / std::sqrt(2.0));
    picOut_->setGeometry(0, 0, anchoPagina, altoPagina);

    // Title bar and borders count towards the screen limit but not towards setFixedSize(), so they
    // are added before qMin() and taken off after it. With 30 pixels of them, a page of 1000 on a
    // screen of 800 gives a window of 800 and an inside height of 770.
    const QSize marco = frameGeometry().size() - size();
    const QRect trabajo = screen()->availableGeometry();
    const int anchoVentana = qMin(marco.width() + picBotones_->width() + anchoPagina, trabajo.width());
    const int altoVentana = qMin(marco.height() + altoPagina, trabajo.height());
    setFixedSize(anchoVentana - marco.width(), altoVentana - marco.height());
    move(trabajo.x() + (trabajo.width() - anchoVentana) / 2,
         trabajo.y() + (trabajo.height() - altoVentana) / 2);
    picBotones_->setGeometry(anchoPagina, 0, picBotones_->width(), height());

    if (altoPagina > height()) {
        // The range is the hidden part of the page in scroll steps: 200 pixels hidden are 3000
        // twips, or 30 steps. At step 30 Desplazar() moves the page up by those same 200 pixels,
        // which brings its bottom edge into view.
        scrVert_->setRange(0,
                           Redondear(double(altoPagina - height()) * kTwipsPorPixel / kPasoDesplazamiento));
        scrVert_->resize(scrVert_->width(), picBotones_->height() - scrVert_->y() - twips(kHuecoBajoBarra));
        scrVert_->show();
    } else {
        scrVert_->setValue(0);
        scrVert_->hide();
    }
    // setGeometry() has put the page back at the top, and valueChanged is not emitted when the
    // value stays the same, so the position is applied by hand.
    Desplazar(scrVert_->value());
}

void VistaPreliminar::Desplazar(int valor) {
    picOut_->move(0, -twips(kPasoDesplazamiento * valor));
}

void VistaPreliminar::AlternarZoom() {
    // The height of the page is the only record of the zoom in use. The report is then shown again
    // because EstablecerZoom() has called Borrar() on the page.
    EstablecerZoom(picOut_->height() >= twips(kAlturaZoom) ? kAlturaNormal : kAlturaZoom);
    MostrarPagina();
    picOut_->setFocus();
}

void VistaPreliminar::MostrarPagina() {
    // Without an owner nothing is drawn, and only the buttons are brought up to date.
    if (PropietarioInforme* propietario = motor_.Propietario()) {
        propietario->ImprimirInforme();
    }
    ActualizarBotones();
}

void VistaPreliminar::ActualizarBotones() {
    // On page 1 of 3, previous is off and next is on; on a single page both are off.
    const bool anterior = motor_.PaginaActual() > 1;
    const bool siguiente = motor_.PaginaActual() < motor_.TotalPaginas();
    const bool imprimir = motor_.ImpresoraValida();
    botAnterior_->setEnabled(anterior);
    mnuAnterior_->setEnabled(anterior);
    botSiguiente_->setEnabled(siguiente);
    mnuSiguiente_->setEnabled(siguiente);
    botImprimir_->setEnabled(imprimir);
    mnuImprimir_->setEnabled(imprimir);
}

void VistaPreliminar::PresentarPagina(const QImage& pagina) {
    picOut_->EstablecerImagen(pagina);
    show();
    raise();
    activateWindow();
    ActualizarBotones();
}

void VistaPreliminar::ImprimirInformeCompleto() {
    // Checked here as well as in ActualizarBotones(), because the Enter key gets here without
    // passing through a button that can be disabled.
    if (!motor_.ImpresoraValida()) {
        return;
    }
    // The flag has to change before MostrarPagina(), so that the owner runs the report with the
    // preview off.
    motor_.booVistaPreliminar = false;
    MostrarPagina();
    close();
}

void VistaPreliminar::PaginaAnterior() {
    // Together with the test in PaginaSiguiente(), this keeps the buttons and menu from moving the
    // page below 1 or past the last. At either limit nothing is drawn again, but the focus still
    // goes back to the page.
    if (motor_.intPaginaMostrar > 1) {
        --motor_.intPaginaMostrar;
        MostrarPagina();
    }
    picOut_->setFocus();
}

void VistaPreliminar::PaginaSiguiente() {
    if (motor_.intPaginaMostrar < motor_.TotalPaginas()) {
        ++motor_.intPaginaMostrar;
        MostrarPagina();
    }
    picOut_->setFocus();
}

void VistaPreliminar::keyPressEvent(QKeyEvent* evento) {
    switch (evento->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        ImprimirInformeCompleto();
        break;
    case Qt::Key_Escape:
        close();
        break;
    default:
        QWidget::keyPressEvent(evento);
    }
}

void VistaPreliminar::closeEvent(QCloseEvent* evento) {
    // The window is set to delete itself on closing, so motor_ must let go of it first.
    motor_.OlvidarVista(this);
    QWidget::closeEvent(evento);
}

} // namespace dovra::reports
