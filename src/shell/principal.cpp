/*
 * Builds the main window and turns what the user does in it into functionality launches. cargar()
 * makes the window and runs load(), which needs no session; the first show then queues
 * PrimeraActivacion(), which waits for session_ to be set. Menus, toolbars 1 and 2 and the option
 * list carry a functionality code in their items and hand it to lanzar(), while eventFilter()
 * handles the mouse and keys of the group panel. intMenuActual holds the selected group for the
 * mouse, the keyboard and the reload after a resize. Launches, polls and reloads are held back
 * while preguntando_ or descargando_ is set.
 */
#include <shell/principal.h>

#include <db/collation.h>
#include <db/recordset.h>
#include <foundation/after_paint.h>
#include <foundation/ficheros.h>
#include <foundation/funcionalidades.h>
#include <foundation/permissions.h>
#include <foundation/picture_button.h>
#include <foundation/program.h>
#include <foundation/recursos.h>
#include <foundation/session.h>
#include <foundation/sonidos.h>
#include <foundation/twips.h>
#include <shell/banda_barras.h>
#include <shell/despachador.h>
#include <shell/fondo_lista.h>
#include <shell/imagenes.h>
#include <shell/panel_menus.h>
#include <shell/sesion_principal.h>
#include <shell/ventanas.h>

#include <QActionGroup>
#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <QToolBar>
#include <utility>

namespace dovra {
namespace {

// Becomes null by itself when the window is deleted, so no dangling pointer is left here.
QPointer<Principal> loaded;

// A load stopped by another workstation's write is tried again this long after each try.
constexpr int kLoadRetryMs = 2000;

QLabel* addPicture(QWidget* parent, const QString& name, const QRect& geometry) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    return label;
}

// The timer is returned stopped; its interval counts from a later start().
QTimer* addTimer(QObject* parent, const QString& name, int interval) {
    auto* timer = new QTimer(parent);
    timer->setObjectName(name);
    timer->setInterval(interval);
    return timer;
}

} // namespace

Principal& Principal::cargar() {
    // A window being unloaded (deleted once the events in hand are done) is not the one a new login uses.
    if (!loaded || loaded->descargando_) {
        // Assigned before load() runs, so code called from there already gets this window from
        // cargado(). A former window that is still unloading is only no longer pointed to; its own
        // deletion goes on.
        loaded = new Principal;
        loaded->load();
    }
    return *loaded;
}

// Null before the first cargar() and after the window's deletion. Unlike cargar(), it does not
// look at descargando_, so it may return a window that is already unloading.
Principal* Principal::cargado() {
    return loaded;
}

Principal::Principal()
    : WindowBase({.name = QStringLiteral("Principal"),
                  .caption = QStringLiteral("Menú Principal"),
                  .flags = Qt::Window,
                  .helpKey = QStringLiteral("MPR"),
                  .deleteOnClose = true,
                  .defaultPointerOnShow = false}) {
    setMainWindow(this);
    // The end of the session meets the user's windows in the order he opened them.
    seguirVentanasAbiertas();
    resize(twips(11385), twips(7560));

    menuBar()->setObjectName(QStringLiteral("smnMenus"));
    // The menus' own colours: a nearly white page and light blue behind the item under the mouse.
    menuBar()->setStyleSheet(QStringLiteral(
        "QMenu { background-color: rgb(252, 252, 246); border: 1px solid palette(mid); padding: 2px; }"
        "QMenu::item { padding: 4px 28px 4px 30px; color: black; }"
        "QMenu::item:selected { background-color: rgb(192, 192, 255); }"
        "QMenu::icon { padding-left: 8px; }"
        "QMenu::separator { height: 1px; background: palette(mid); margin: 3px 6px; }"));
    auto* centro = new QWidget(this);
    centro->setObjectName(QStringLiteral("centro"));
    setCentralWidget(centro);
    centro->setAutoFillBackground(true);
    QPalette fondo = centro->palette();
    fondo.setColor(QPalette::Window, Qt::white);
    centro->setPalette(fondo);
    // The panels fill the room below the menu bar, which changes with the window and with the menus.
    centro->installEventFilter(this);

    cbrBarra = new BandaBarras(centro);
    cbrBarra->move(0, 0);

    picPrincipal = new PanelMenus(centro);
    picPrincipal->setObjectName(QStringLiteral("picPrincipal"));
    picPrincipal->setGeometry(twipsRect(0, 420, 2415, 7095));
    picPrincipal->setFocusPolicy(Qt::StrongFocus);
    picPrincipal->setMouseTracking(true);
    // The groups stand 450 twips apart: group 0 at 120, group 5 at 2370 and group 13 at 5970,
    // ending at 6345, inside the panel's 7095. They start hidden, and teclaPanel() takes a hidden
    // label as the end of the list.
    for (int i = 0; i < 14; ++i) {
        imgMenu[i] = addPicture(picPrincipal, QStringLiteral("imgMenu(%1)").arg(i),
                                twipsRect(0, 120 + 450 * i, 2415, i < 5 ? 390 : 375));
        imgMenu[i]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // Without tracking, a label gets move events only while a button is held down, and
        // eventFilter() would not notice the pointer passing over the group.
        imgMenu[i]->setMouseTracking(true);
        imgMenu[i]->setCursor(Qt::PointingHandCursor);
        imgMenu[i]->hide();
        imgMenu[i]->installEventFilter(this);
    }

    lvwSecundario = new QListWidget(centro);
    lvwSecundario->setObjectName(QStringLiteral("lvwSecundario"));
    lvwSecundario->setGeometry(twipsRect(2760, 720, 8775, 6735));
    lvwSecundario->setFrameShape(QFrame::NoFrame);
    lvwSecundario->setMovement(QListView::Static);
    lvwSecundario->setResizeMode(QListView::Adjust);
    lvwSecundario->setWordWrap(true);
    lvwSecundario->viewport()->setMouseTracking(true);
    // Two filters, because keys arrive at the list itself while mouse moves arrive at its
    // viewport.
    lvwSecundario->installEventFilter(this);
    lvwSecundario->viewport()->installEventFilter(this);
    picPrincipal->installEventFilter(this);

    picLogo = addPicture(centro, QStringLiteral("picLogo"), twipsRect(9120, 6360, 2535, 975));
    picLogo->setCursor(Qt::PointingHandCursor);
    picLogo->installEventFilter(this);
    txtVersion = new QLineEdit(centro);
    txtVersion->setObjectName(QStringLiteral("txtVersion"));
    txtVersion->setGeometry(twipsRect(10440, 7440, 1095, 285));
    txtVersion->setReadOnly(true);
    txtVersion->setFrame(false);
    txtVersion->setAlignment(Qt::AlignRight);
    txtVersion->setTextMargins(0, 0, 0, 0);
    txtVersion->setStyleSheet(QStringLiteral("background: transparent; color: #5d7285; font-size: 9px;"));
    txtVersion->installEventFilter(this);

    frmModulo = new QFrame(centro);
    frmModulo->setObjectName(QStringLiteral("frmModulo"));
    frmModulo->setGeometry(twipsRect(0, 7080, 3615, 450));
    imgModulo[0] = addPicture(frmModulo, QStringLiteral("imgModulo(0)"), twipsRect(0, 0, 1485, 450));
    imgModulo[1] = addPicture(frmModulo, QStringLiteral("imgModulo(1)"), twipsRect(1485, 0, 2025, 450));
    for (QLabel* button : imgModulo) {
        button->setCursor(Qt::PointingHandCursor);
        button->installEventFilter(this);
    }
    frmUsuario = new QFrame(centro);
    frmUsuario->setObjectName(QStringLiteral("frmUsuario"));
    frmUsuario->setGeometry(twipsRect(3600, 7080, 3735, 495));
    imgNombre = addPicture(frmUsuario, QStringLiteral("imgNombre"), twipsRect(120, 90, 300, 300));
    imgNombre->hide();
    labNombre = new QLabel(frmUsuario);
    labNombre->setObjectName(QStringLiteral("labNombre"));
    labNombre->setGeometry(twipsRect(480, 120, 2895, 255));

    // Its parent is the window, not centro, and it is made after centro, so it lies above the
    // centre until PrimeraActivacion() hides it.
    fmeCubre = new QFrame(this);
    fmeCubre->setObjectName(QStringLiteral("fmeCubre"));
    fmeCubre->setAutoFillBackground(true);
    imgTitulo = addPicture(fmeCubre, QStringLiteral("imgTitulo"), twipsRect(240, 240, 990, 900));
    labTitulo = new QLabel(fmeCubre);
    labTitulo->setObjectName(QStringLiteral("labTitulo"));
    labTitulo->setGeometry(twipsRect(1440, 420, 6000, 540));
    imgLinea = addPicture(fmeCubre, QStringLiteral("imgLinea"), twipsRect(240, 1260, 10905, 30));
    imgLinea->setScaledContents(true);

    // Intervals are in milliseconds. Timer2 fires every 7000 to start Timer1, whose 50 ms ticks
    // drive animarLogo(); Timer3 to Timer5 drive the polls and stay stopped until activarAvisos()
    // finds a grant for them.
    Timer1 = addTimer(this, QStringLiteral("Timer1"), 50);
    Timer2 = addTimer(this, QStringLiteral("Timer2"), 7000);
    Timer3 = addTimer(this, QStringLiteral("Timer3"), 5000);
    Timer4 = addTimer(this, QStringLiteral("Timer4"), 60000);
    Timer5 = addTimer(this, QStringLiteral("Timer5"), 60000);
    loadRetry_ = addTimer(this, QStringLiteral("loadRetry"), kLoadRetryMs);
    // Each further retry needs a new start().
    loadRetry_->setSingleShot(true);

    // QMenuBar::triggered also reports the actions of the bar's menus, so one connection covers
    // them. An action without data yields an empty code, which lanzar() drops.
    connect(menuBar(), &QMenuBar::triggered, this,
            [this](QAction* action) { lanzar(action->data().toString()); });
    connect(lvwSecundario, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { lanzar(item->data(Qt::UserRole).toString()); });
    // Toolbar 3 is left out: its actions carry view keys, not functionality codes, and go to
    // pulsarVista().
    for (int numero : {1, 2}) {
        connect(cbrBarra->barra(numero), &QToolBar::actionTriggered, this,
                [this](QAction* action) { lanzar(action->data().toString()); });
    }
    crearBarraVista();
    connect(cbrBarra, &BandaBarras::alturaCambiada, this, &Principal::RedimensionarPaneles);
    connect(cbrBarra, &BandaBarras::dobleClic, this, &Principal::personalizarBarra);
    connect(Timer1, &QTimer::timeout, this, &Principal::animarLogo);
    connect(loadRetry_, &QTimer::timeout, this, &Principal::retryLoad);
    seguirSesionEscritorio();
    connect(Timer2, &QTimer::timeout, Timer1, qOverload<>(&QTimer::start));
    for (const auto& [timer, sondeo] :
         {std::pair{Timer3, Sondeo::Mensajes}, std::pair{Timer4, Sondeo::Anotaciones},
          std::pair{Timer5, Sondeo::Recogidas}}) {
        // The handler is looked up at each tick, so one registered after the window was built is
        // still found. The poll kind is copied into the lambda, which outlives the loop.
        connect(timer, &QTimer::timeout, this, [this, cual = sondeo] {
            // Nothing new opens while the session's end asks its questions.
            if (const PollHandler* poll = sondeoRegistrado(cual);
                poll && session_ && !preguntando_ && !descargando_) {
                (*poll)(*session_);
            }
        });
    }
}

// Fills toolbar 3 with two sets of choices, alignment and view. An action group is exclusive by
// default, so one button of each set is checked at a time, and the key stored as data is what
// pulsarVista() receives.
void Principal::crearBarraVista() {
    QToolBar* barra = cbrBarra->barra(3);
    const auto grupo = [this, barra](const QList<std::pair<QString, QString>>& botones) {
        auto* opciones = new QActionGroup(this);
        for (const auto& [key, tip] : botones) {
            QAction* action = addPictureAction(*barra, Imagenes::vista(key), tip);
            action->setObjectName(key);
            action->setData(key);
            action->setCheckable(true);
            opciones->addAction(action);
        }
        // ALI_SUP and VIS_ICO start checked. setChecked() does not emit triggered, so this runs no
        // pulsarVista(); load() applies the initial view itself.
        opciones->actions().constFirst()->setChecked(true);
    };
    grupo({{QStringLiteral("ALI_SUP"), QStringLiteral("Alinear opciones a la izquierda")},
           {QStringLiteral("ALI_IZQ"), QStringLiteral("Alinear opciones a la parte superior")}});
    barra->addSeparator();
    grupo({{QStringLiteral("VIS_ICO"), QStringLiteral("Iconos")},
           {QStringLiteral("VIS_LIS"), QStringLiteral("Lista")},
           {QStringLiteral("VIS_MOS"), QStringLiteral("Mosaico")}});
    connect(barra, &QToolBar::actionTriggered, this,
            [this](QAction* action) { pulsarVista(action->data().toString()); });
}

void Principal::load() {
    // 999 means that no group is selected. It lies outside the fourteen places, so it must be
    // ruled out before strMenuNivel1 or imgMenu is indexed with it.
    intMenuActual = 999;
    intFotogramaLogo = 1;
    intSentidoLogo = 1;
    booPrimeraActivacion = true;
    intAlineacion = 2;

    setWindowTitle(program::name());
    Recursos& recursos = Recursos::instancia();
    labTitulo->setText(program::name());
    QFont titulo = labTitulo->font();
    titulo.setPointSize(18);
    titulo.setBold(true);
    labTitulo->setFont(titulo);
    imgTitulo->setPixmap(recursos.imgTitulo->pixmap());
    imgLinea->setPixmap(recursos.imgLineaH->pixmap());

    FondoLista::aplicar(*lvwSecundario);
    picLogo->setPixmap(Imagenes::fotogramaLogo(1).pixmap(picLogo->size(), devicePixelRatioF()));
    txtVersion->setText(QStringLiteral("Versión  ") + recursos.Version);
    aplicarVista(0);
    // These are pointers to timers the window owns, kept in a record that outlives it; the
    // destructor takes them out again.
    mainWindowTimers() = {Timer1, Timer2, Timer3};
    Timer2->start();
    // The login's own queries compare codes under the text collation: its rules load here, while the login
    // window is made, rather than between the click on "Aceptar" and the main window.
    db::prepareTextComparison();
}

Principal::~Principal() {
    const MainWindowTimers& timers = mainWindowTimers();
    // Cleared only while the record still holds this window's timers. When cargar() has replaced a
    // window that was unloading, the new window's load() has already stored its own, and the late
    // deletion of the old one must not wipe them.
    if (timers.Timer1 == Timer1) {
        mainWindowTimers() = {};
    }
}

void Principal::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // The first activation reads the file and may tell what fails: it runs once the show has been handled,
    // never inside it. A show again before it has run queues a step that finds it done.
    if (booPrimeraActivacion) {
        // With the window as context, the queued call is dropped if the window is deleted first.
        QMetaObject::invokeMethod(
            this,
            [this] {
                // If the window was hidden before the call came, the flag stays set and the next
                // show queues the activation again.
                if (booPrimeraActivacion && isVisible()) {
                    PrimeraActivacion();
                }
            },
            Qt::QueuedConnection);
    }
}

void Principal::PrimeraActivacion() {
    // Leaves booPrimeraActivacion set, so a show after the session has been assigned tries again.
    if (!session_) {
        return;
    }
    // Heard, not shown: it plays once the window has painted.
    afterFirstPaint(&Sonidos::SonidoIniciarSesion);
    // Paints at once instead of waiting for the event loop, so the window is on screen, still
    // under its cover, before loadPending() begins.
    repaint();
    // Cleared before loadPending(), so that a show handled while it runs queues no second
    // activation.
    booPrimeraActivacion = false;

    // Unless a lock stopped the load: then the retry loads what is left.
    if (!loadStopped_) {
        loadPending(LoadPart::PrintParameters);
    }
    // The notification-area icon is not part of the window: it comes once the window has painted, unless
    // the session has ended by then.
    afterFirstPaint([principal = QPointer<Principal>(this)] {
        const auto& cargar = extensionesPrincipal().cargarIconoTareas;
        // The pointer covers a window deleted before the paint, and descargando_ one that still
        // exists but is on its way out.
        if (principal && principal->session_ && !principal->descargando_ && cargar) {
            cargar(*principal);
        }
    });
    fmeCubre->hide();
}

// The number of the only module the user holds, 0 for none, -1 for both.
db::Result<int> Principal::ContarModulos() {
    db::Recordset modulos;
    const db::Status status = modulos.open(
        session_->cnnConexion,
        QStringLiteral("SELECT DISTINCT FUNNMOD FROM ACCUSU, ACCPYF, ACCFUN WHERE FUN3COD = FUN1COD AND "
                       "PER3COD = PER2COD AND FUNNMOD >= 0 AND FUNNNIV = 1 AND USU1COD = ?"),
        {session_->strUsuario});
    if (!status.ok()) {
        return status;
    }
    // DISTINCT leaves one row per module however many functions lie in it: function rows with
    // modules 1, 1, 1 count as one and return 1, while 1, 2, 2 count as two and return -1.
    switch (modulos.recordCount()) {
    case 0:
        return 0;
    case 1:
        return modulos.value(0).toInt();
    default:
        return -1;
    }
}

// Starts each poll for which the user holds at least one of the listed codes: with AGE_DIA alone,
// only Timer4 starts.
db::Status Principal::activarAvisos() {
    const QList<std::pair<QTimer*, QStringList>> sondeos = {
        {Timer3, {QStringLiteral("MEN_REC"), QStringLiteral("MEN_ENV"), QStringLiteral("MEN_BOR")}},
        {Timer4,
         {QStringLiteral("AGE_SEM"), QStringLiteral("AGE_DIA"), QStringLiteral("AGE_MES"),
          QStringLiteral("AGE_BUS")}},
        {Timer5, {QStringLiteral("LAB_PDM")}}};
    // Every grant is read, as the polls' grants are read once here, before any poll starts; a grant that
    // could not be read is none, unless another workstation's write kept it: then the load reads them again.
    QList<QTimer*> concedidos;
    for (const auto& [timer, codes] : sondeos) {
        for (const QString& code : codes) {
            const db::Result<bool> grant = Consultas::LeerTienePermiso(*session_, code);
            if (!grant.ok() && leftToTheLoad(grant.status())) {
                return grant.status();
            }
            // Two grants for the same poll, such as MEN_REC and MEN_ENV, add its timer once.
            if (grant.ok() && grant.value() && !concedidos.contains(timer)) {
                concedidos.append(timer);
            }
        }
    }
    // Reached only when no read was left to the load. The early return above has started nothing,
    // so the whole method can simply be run again.
    for (QTimer* timer : concedidos) {
        timer->start();
    }
    return db::Status::success();
}

void Principal::redimensionar() {
    RedimensionarPaneles(0);
    // The panels follow every resize at once, but reloads are merged: exchange() returns the old
    // flag, so of five resizes before the queued call runs, the first queues it and the other four
    // find the flag set. With no group selected the flag is not touched.
    if (intMenuActual != 999 && !std::exchange(recargaPendiente_, true)) {
        QMetaObject::invokeMethod(this, &Principal::recargarSubMenu, Qt::QueuedConnection);
    }
}

void Principal::recargarSubMenu() {
    // Nothing is read while the session's end asks its questions, nor once it has ended. A resize while the
    // reload tells a failure of its own queues no other reload: one message at a time.
    if (session_ && !descargando_ && !preguntando_ && !finEscritorio_ && intMenuActual != 999) {
        const db::NoBusyWait sinEspera(session_->cnnConexion);
        static_cast<void>(cargarSubMenu(strMenuNivel1[intMenuActual], SubMenuLoad::AfterResize));
    }
    // Cleared even when the reload was skipped; left set, it would keep later resizes from queuing
    // another.
    recargaPendiente_ = false;
}

// The common path from the menus, toolbars 1 and 2 and the option list. A click that comes without
// a session, during the end's questions or while unloading is dropped silently.
void Principal::lanzar(const QString& code) {
    if (session_ && !preguntando_ && !descargando_ && !code.isEmpty()) {
        LanzarFuncionalidad(*session_, code);
    }
}

void Principal::personalizarBarra(int barra) {
    const auto& configurar = extensionesPrincipal().configurarBarras;
    // Toolbar 3 has the fixed view buttons made in crearBarraVista() and is not customised.
    if (barra == 3 || !configurar) {
        return;
    }
    // Set before the call, because the customisation is given only the window and reads from it
    // which toolbar to show.
    intBarra = barra;
    configurar(*this);
    // No end of the session runs inside the customisation's loop: the session is still there.
    static_cast<void>(CargarBarras());
}

// Returning true keeps an event from its widget; whatever falls through to the base class is still
// delivered. The centre's resize is therefore acted on and passed on, while presses and moves on a
// group end here.
bool Principal::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == centralWidget() && type == QEvent::Resize) {
        redimensionar();
    }
    for (int i = 0; i < 14; ++i) {
        if (watched != imgMenu[i]) {
            continue;
        }
        if (type == QEvent::MouseButtonPress) {
            Sonidos::SonidoClic();
            seleccionarGrupo(i);
            return true;
        }
        if (type == QEvent::MouseMove) {
            // The argument is the group under the pointer; elsewhere in the panel or over the list
            // it is -1.
            DesmarcarMenus(i);
            // The selected group is skipped, as "UP" would replace the "PU" mark that
            // seleccionarGrupo() gave it.
            if (i != intMenuActual) {
                MarcarMenu(QStringLiteral("UP"), i);
            }
            // Taken here: passed on, it would reach the panel, which returns every group to normal.
            return true;
        }
        return QMainWindow::eventFilter(watched, event);
    }
    for (int i = 0; i < 2; ++i) {
        if (watched == imgModulo[i] && type == QEvent::MouseButtonPress) {
            Sonidos::SonidoClic();
            cambiarModulo(i);
            return true;
        }
    }
    if (type == QEvent::MouseMove && (watched == picPrincipal || watched == lvwSecundario->viewport())) {
        DesmarcarMenus(-1);
    } else if (type == QEvent::KeyPress && watched == picPrincipal) {
        teclaPanel(static_cast<QKeyEvent*>(event)->key());
    } else if (type == QEvent::KeyPress && watched == lvwSecundario) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool dispatchKey = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
        // With an empty list the key goes on to the widget. With options but no current one it is
        // consumed and launches nothing.
        if (dispatchKey && lvwSecundario->count() > 0) {
            if (QListWidgetItem* item = lvwSecundario->currentItem()) {
                lanzar(item->data(Qt::UserRole).toString());
            }
            return true;
        }
    } else if (type == QEvent::MouseButtonRelease && watched == picLogo) {
        // Only Timer2 is switched, so a logo run already in progress is not stopped here. After a
        // restart the next run comes a full 7000 ms later.
        Timer2->isActive() ? Timer2->stop() : Timer2->start();
    } else if (type == QEvent::FocusIn && watched == txtVersion) {
        // The version text does not keep the focus; it goes to the panel, where the arrow keys
        // work.
        picPrincipal->setFocus();
    }
    return QMainWindow::eventFilter(watched, event);
}

// place must be from 0 to 13, since it is used as an index unchecked. The old group is unmarked
// while intMenuActual still names it, and the new place is stored before its submenu is loaded.
// Selecting the current group again reloads its submenu.
void Principal::seleccionarGrupo(int place) {
    if (place != intMenuActual) {
        MarcarMenu(QStringLiteral("N"), intMenuActual);
    }
    MarcarMenu(QStringLiteral("PU"), place);
    intMenuActual = place;
    static_cast<void>(CargarSubMenu(strMenuNivel1[place]));
}

void Principal::teclaPanel(int key) {
    switch (key) {
    case Qt::Key_Down:
    case Qt::Key_Up: {
        // An empty first entry means that the panel has no groups to move through.
        if (strMenuNivel1[0].isEmpty()) {
            return;
        }
        int place = intMenuActual;
        // With nothing selected, either arrow selects the first group.
        if (place == 999) {
            place = 0;
        } else {
            MarcarMenu(QStringLiteral("N"), place);
            // The bound is tested first, so place 13 never reads a fourteenth entry. An empty text
            // or a hidden label ends the list: with groups 0 to 2 shown, Down goes from 1 to 2 and
            // then stays at 2.
            const bool nextShown =
                place + 1 < 14 && !strMenuNivel1[place + 1].isEmpty() && !imgMenu[place + 1]->isHidden();
            if (key == Qt::Key_Down && nextShown) {
                ++place;
            } else if (key == Qt::Key_Up && place > 0) {
                --place;
            }
        }
        Sonidos::SonidoClic();
        // At either end the place is unchanged, but this call is still needed: it puts back the
        // "PU" mark that "N" replaced above.
        seleccionarGrupo(place);
        return;
    }
    case Qt::Key_Right:
    case Qt::Key_Left:
        // -1 is the value ContarModulos() gives for a user with both modules; otherwise there is
        // nothing to switch to. Left asks for module button 0 and Right for button 1, as a click
        // on them does.
        if (intModulos == -1) {
            Sonidos::SonidoClic();
            cambiarModulo(key == Qt::Key_Right ? 1 : 0);
        }
        return;
    default:
        return;
    }
}

} // namespace dovra
