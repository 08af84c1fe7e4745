/*
 * Window for managing export templates: a tree of functions, tabs, the list of templates and a
 * switch that enables their use. The constructor only builds the controls; Cargar then takes a
 * database connection, applies the user's permission and fills them. Buttons, menu entries and
 * keys lead to the same commands. While copies are being edited, Timer1 has them checked and
 * stored through that connection, so closing first settles the copies, then stops the timer and
 * only then gives the connection back.
 */
#include <reports/plantillas.h>

#include <db/connection.h>
#include <foundation/closing_question.h>
#include <foundation/ficheros.h>
#include <foundation/permissions.h>
#include <foundation/picture_button.h>
#include <foundation/pointer.h>
#include <foundation/register_commands.h>
#include <foundation/register_list.h>
#include <foundation/session.h>
#include <foundation/twips.h>
#include <reports/plantilla_carpeta.h>
#include <reports/plantilla_vista.h>

#include <QCheckBox>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include <QTreeWidget>
#include <memory>

namespace dovra::reports {

namespace {

constexpr int kAncho = 10680;
constexpr int kAlto = 6105;

// The switch box: grey shows a branch whose rows differ; a click always ticks it, or clears it when ticked.
class CasillaInterruptor final : public QCheckBox {
public:
    CasillaInterruptor(const QString& texto, QWidget* padre) : QCheckBox(texto, padre) { setTristate(true); }

protected:
    // Replaces the usual cycle of a three-state box, which would pass through grey. Grey can thus
    // be set by code but never by a click.
    void nextCheckState() override {
        setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
};

} // namespace

void Plantillas::Mostrar(Session& session) {
    showSingle<Plantillas>([&session]() -> Plantillas* {
        std::unique_ptr<Plantillas> ventana(new Plantillas(session));
        // The window is released to the caller only once loaded; if Cargar fails, the unique_ptr
        // destroys it and nothing is shown.
        return ventana->Cargar() ? ventana.release() : nullptr;
    });
}

Plantillas* Plantillas::cargado() {
    return openWindow<Plantillas>();
}

Plantillas::Plantillas(Session& session)
    : WindowBase({.name = QStringLiteral("Plantillas"),
                  .caption = QStringLiteral("Plantillas de exportación"),
                  .flags = kFixedWindow,
                  .widthTwips = kAncho,
                  .heightTwips = kAlto,
                  .helpKey = QStringLiteral("FIC_PLA"),
                  .deleteOnClose = true}),
      session_(session), edicion_(CarpetaEdicionPlantillas()) {
    // The question runs later, when the window is asked to close, so it sees the copies open at
    // that moment.
    declareClosingQuestion(*this, [this] { return mayAbandonEditedTemplates(); });
    addTitleBand(QStringLiteral("Listado de plantillas de exportación"),
                 QPixmap(picturePath(kTemplatePictures, QStringLiteral("titulo"))));

    Label1 = new QLabel(QStringLiteral("Árbol de funcionalidades"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(twipsRect(240, 840, 3615, 255));

    tvwFunc = new QTreeWidget(this);
    tvwFunc->setObjectName(QStringLiteral("tvwFunc"));
    tvwFunc->setGeometry(twipsRect(240, 1080, 3615, 4575));
    tvwFunc->setHeaderHidden(true);
    // Each item reads whole: the column is as wide as the longest shown, and the tree scrolls sideways.
    tvwFunc->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tvwFunc->header()->setStretchLastSection(false);
    // Mouse presses reach the viewport of a scrolling widget, not the tree itself, so eventFilter
    // must be installed there.
    tvwFunc->viewport()->installEventFilter(this);
    connect(tvwFunc, &QTreeWidget::currentItemChanged, this, &Plantillas::PulsarNodo);
    connect(tvwFunc, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* nodo) {
        // A click on the node already selected refreshes it as well; a click that changed it already has.
        if (nodo == nodoAntesDePulsar_) {
            PulsarNodo();
        }
    });

    tbsTipo = new QTabBar(this);
    tbsTipo->setObjectName(QStringLiteral("tbsTipo"));
    tbsTipo->setGeometry(twipsRect(3960, 720, 4935, 375));
    tbsTipo->setDrawBase(false);
    connect(tbsTipo, &QTabBar::currentChanged, this, [this](int indice) {
        // currentChanged also fires when code adds or removes tabs; the flag keeps a rebuild from
        // acting like a user's choice.
        if (!reconstruyendoPestanas_) {
            PulsarPestana(indice);
        }
    });
    connect(tbsTipo, &QTabBar::tabBarClicked, this, [this](int indice) {
        // A click on the tab already current emits no currentChanged, so it is handled here to
        // refresh the list. A click beside the tabs gives -1 and is ignored.
        if (indice >= 0 && indice == tbsTipo->currentIndex()) {
            PulsarPestana(indice);
        }
    });

    lvwVista = templateList(this, true);
    lvwVista->setGeometry(twipsRect(3960, 1080, 4935, 4575));
    connect(lvwVista, &RegisterList::rowOpened, this, &Plantillas::dobleClicLista);
    lvwVista->setKeyHandler([this](QKeyCombination tecla) { return teclaLista(tecla); });

    chkHabilitar = new CasillaInterruptor(
        QStringLiteral("Habilitar el uso de plantillas para la funcionalidad seleccionada"), this);
    chkHabilitar->setObjectName(QStringLiteral("chkHabilitar"));
    chkHabilitar->setGeometry(twipsRect(240, 5760, 8415, 255));
    // Only the user's clicks start the switch: the window's own settings of the box emit no click.
    connect(chkHabilitar, &QCheckBox::clicked, this, [this] {
        if (booAsentado) {
            HabilitarPlantillas();
        }
    });

    addHelpPicture(twipsRect(10200, 5640, 360, 360));

    // Looks at the edited copies every half second. It is created stopped, and its slot needs the
    // connection that Cargar takes.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(500);
    connect(Timer1, &QTimer::timeout, this, &Plantillas::ComprobarPlantillasEditadas);

    construirBotones();
    construirMenu();
}

void Plantillas::construirBotones() {
    // Places a button in the right-hand column, with its top given in twips; the calls go down in
    // steps of 480. The tooltip is set afterwards with the spaces around the text, which
    // addPictureButton gets trimmed.
    const auto boton = [this](const char* nombre, const char* carpeta, const char* imagen,
                              const QString& consejo, int arriba) {
        QPushButton* nuevo = addPictureButton(*this, QString::fromLatin1(nombre),
                                              picturePath(QLatin1String(carpeta), QLatin1String(imagen)),
                                              consejo.trimmed(), twipsRect(9120, arriba, 1335, 375));
        nuevo->setToolTip(consejo);
        return nuevo;
    };
    botAbrir = boton("botAbrir", "templates", "boton_abrir",
                     QStringLiteral(" Abrir para edición la plantilla seleccionada "), 1080);
    botNuevo = boton("botNuevo", "lista", "boton_nuevo", QStringLiteral(" Nuevo elemento "), 1560);
    BotBorrar = boton("BotBorrar", "templates", "boton_borrar",
                      QStringLiteral(" Borrar elementos seleccionados "), 2040);
    botPredet = boton("botPredet", "templates", "boton_predeterminada",
                      QStringLiteral(" Establecer como plantilla predeterminada "), 2520);
    BotCancelar =
        boton("BotCancelar", "templates", "boton_cerrar", QStringLiteral(" Cerrar la ventana "), 3000);
    connect(botAbrir, &QPushButton::clicked, this, &Plantillas::AbrirPlantilla);
    connect(botNuevo, &QPushButton::clicked, this, &Plantillas::NuevaPlantilla);
    connect(BotBorrar, &QPushButton::clicked, this, &Plantillas::BorrarPlantillas);
    connect(botPredet, &QPushButton::clicked, this, &Plantillas::EstablecerPlantillaPredeterminada);
    // Goes through closeEvent, like Escape and the window's own close button, so edited copies are
    // asked about in the same way.
    connect(BotCancelar, &QPushButton::clicked, this, &QWidget::close);
}

// Builds the context menu of the list. Its entries are kept as members because Cargar hides or
// disables some of them for users without write access.
void Plantillas::construirMenu() {
    mnuEdicion = new QMenu(QStringLiteral("Edición"), this);
    mnuEdicion->setObjectName(QStringLiteral("mnuEdicion"));
    const auto accion = [this](const char* nombre, const QString& texto) {
        QAction* elemento = mnuEdicion->addAction(texto);
        elemento->setObjectName(QString::fromUtf8(nombre));
        return elemento;
    };
    const auto separador = [this](const char* nombre) {
        QAction* elemento = mnuEdicion->addSeparator();
        elemento->setObjectName(QString::fromLatin1(nombre));
        return elemento;
    };
    mnuModificar = accion("mnuModificar", QStringLiteral("Abrir"));
    mnuNuevo = accion("mnuNuevo", QStringLiteral("Nuevo ..."));
    mnuBorrar = accion("mnuBorrar", QStringLiteral("Borrar"));
    mnuSep4 = separador("mnuSep4");
    mnuNombre = accion("mnuNombre", QStringLiteral("Cambiar nombre"));
    mnuSep2 = separador("mnuSep2");
    mnuPredet = accion("mnuPredet", QStringLiteral("Establecer como plantilla predeterminada"));
    mnuSep1 = separador("mnuSep1");
    mnuTodo = accion("mnuTodo", QStringLiteral("Seleccionar todo"));
    mnuTodo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    mnuInvertir = accion("mnuInvertir", QStringLiteral("Invertir selección"));
    mnuSep3 = separador("mnuSep3");
    addViewMenus(*mnuEdicion, *lvwVista);
    mnuEdicion->setDefaultAction(mnuModificar);

    connect(mnuModificar, &QAction::triggered, this, &Plantillas::AbrirPlantilla);
    connect(mnuNuevo, &QAction::triggered, this, &Plantillas::NuevaPlantilla);
    connect(mnuBorrar, &QAction::triggered, this, &Plantillas::BorrarPlantillas);
    connect(mnuNombre, &QAction::triggered, lvwVista, &RegisterList::renameCurrent);
    connect(mnuPredet, &QAction::triggered, this, &Plantillas::EstablecerPlantillaPredeterminada);
    connect(mnuTodo, &QAction::triggered, lvwVista, &RegisterList::selectAll);
    connect(mnuInvertir, &QAction::triggered, lvwVista, &RegisterList::invertSelection);
    // The menu is the context object, so the connection ends when the menu is destroyed.
    connect(lvwVista, &RegisterList::popupRequested, mnuEdicion,
            [this](const QPoint& donde) { mnuEdicion->popup(donde); });
}

// Must succeed before the window is used: the commands and the timer work through the connection
// taken here. On failure conexion_ is emptied again, which is the sign by which closeEvent lets
// the window go without questions.
bool Plantillas::Cargar() {
    conexion_.emplace(session_.pool);
    if (!conexion_->taken()) {
        conexion_.reset();
        return false;
    }
    // changeEvent sets the normal pointer back once the window becomes active.
    setBusyPointer();
    booEscritura = Consultas::PermisoEscritura(session_, QStringLiteral("FIC_PLA"));
    if (booEscritura) {
        lvwVista->setRenaming(
            [this](int posicion, const QString& texto) { return !CambiarNombrePlantilla(posicion, texto); });
    } else {
        for (QPushButton* boton : {BotBorrar, botNuevo, botPredet, botAbrir}) {
            boton->hide();
        }
        // With the other buttons hidden, the close button moves up to the first place in the
        // column.
        BotCancelar->move(botAbrir->pos());
        // The separators next to the hidden entries go with them, so the menu shows no empty
        // groups. "Abrir" stays visible but disabled.
        for (QAction* elemento : {mnuNuevo, mnuBorrar, mnuPredet, mnuSep1, mnuSep4, mnuNombre}) {
            elemento->setVisible(false);
        }
        mnuModificar->setEnabled(false);
        chkHabilitar->setEnabled(false);
    }
    CargarArbol();
    EstablecerPestanas({});
    CargarListaPlantillas();
    return true;
}

// Valid only between a successful Cargar and closeEvent; conexion_ must hold a value here.
db::Connection& Plantillas::conexion() {
    return conexion_->connection();
}

void Plantillas::ComprobarPlantillasEditadas() {
    {
        // Another workstation's write refuses a copy's save at once, silently: the next tick saves it.
        const db::NoBusyWait sinEspera(conexion());
        edicion_.Comprobar(conexion());
    }
    // Nothing left to watch, so the timer rests.
    if (edicion_.vacia()) {
        Timer1->stop();
    }
}

// Lets the window close without asking when it never loaded or no copy is being watched. Otherwise
// only a clear yes gives up the changes not yet stored.
bool Plantillas::mayAbandonEditedTemplates() {
    if (!conexion_ || edicion_.vacia()) {
        return true;
    }
    return Ficheros::Preguntar(
               this,
               QStringLiteral("Cierre las plantillas abiertas antes de salir de la pantalla para "
                              "grabar las modificaciones en la base de datos. Si continúa el "
                              "proceso no se grabarán las modificaciones. ¿Desea continuar?"),
               true) == Answer::Yes;
}

// The order matters. A refusal must leave copies, timer and connection untouched, so the window
// can go on working. After consent the copies are dropped, and the timer is stopped before the
// connection goes, because its slot reads that connection.
void Plantillas::closeEvent(QCloseEvent* evento) {
    if (!conexion_) {
        evento->accept();
        return;
    }
    if (!closingAllowed(*this)) {
        evento->ignore();
        return;
    }
    if (!edicion_.vacia()) {
        edicion_.Abandonar();
    }
    Timer1->stop();
    conexion_.reset();
    evento->accept();
}

void Plantillas::keyPressEvent(QKeyEvent* evento) {
    if (evento->key() == Qt::Key_Escape) {
        close();
    } else {
        // Every other key keeps its normal handling.
        QWidget::keyPressEvent(evento);
    }
}

void Plantillas::changeEvent(QEvent* evento) {
    if (evento->type() == QEvent::ActivationChange && isActiveWindow()) {
        setDefaultPointer();
    }
    QWidget::changeEvent(evento);
}

bool Plantillas::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == tvwFunc->viewport() && evento->type() == QEvent::MouseButtonPress) {
        // The press arrives before the tree changes its current item, so this is still the old
        // one. If node A is current and B is clicked, A is noted and itemClicked does nothing
        // more; if A is clicked again, both match and the node is refreshed.
        nodoAntesDePulsar_ = tvwFunc->currentItem();
    }
    // The event is only watched, so it is passed on and the tree still handles the click.
    return QWidget::eventFilter(objeto, evento);
}

// Space, Delete and Insert act only with write access and their button enabled; Ctrl+E selects every item.
bool Plantillas::teclaLista(QKeyCombination tecla) {
    const auto segun = [this](QPushButton* boton, void (Plantillas::*orden)()) {
        if (booEscritura && boton->isEnabled()) {
            (this->*orden)();
        }
        // Reported as handled even when the command did not run, so the list does not give these
        // keys a meaning of its own.
        return true;
    };
    switch (tecla.key()) {
    case Qt::Key_E:
        if (!(tecla.keyboardModifiers() & Qt::ControlModifier)) {
            // A plain E is left to the list.
            return false;
        }
        lvwVista->selectAll();
        return true;
    case Qt::Key_Space:
        return segun(botAbrir, &Plantillas::AbrirPlantilla);
    case Qt::Key_Delete:
        return segun(BotBorrar, &Plantillas::BorrarPlantillas);
    case Qt::Key_Insert:
        return segun(botNuevo, &Plantillas::NuevaPlantilla);
    default:
        return false;
    }
}

// The list opens a row only after a click on one since the last opening.
void Plantillas::dobleClicLista() {
    // Opening a template means editing it, so without write access a double click does nothing.
    if (booEscritura) {
        AbrirPlantilla();
    }
}

} // namespace dovra::reports
