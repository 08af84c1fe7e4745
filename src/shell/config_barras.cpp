/*
 * Builds the modal window in which a user chooses the functionalities of one toolbar, with a list
 * of available ones, a list of selected ones, and buttons and menus that act on both. Mostrar
 * creates the window on the stack; the constructor builds the controls, opens a transaction on a
 * pooled connection and loads the lists. The editing slots work inside that transaction, so their
 * writes last only once they are committed. Closing runs through done, which first asks
 * ConfirmarSalida.
 */
#include <shell/config_barras.h>

#include <foundation/closing_question.h>
#include <foundation/ficheros.h>
#include <foundation/picture_button.h>
#include <foundation/pictures.h>
#include <foundation/pointer.h>
#include <foundation/prompts.h>
#include <foundation/session.h>
#include <foundation/twips.h>

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>

namespace dovra {
namespace {

// The window's size and the coordinates given to twipsRect are in twips, not pixels.
constexpr int kAncho = 9690;
constexpr int kAlto = 4530;
const QString kTitulo = QStringLiteral("Personalizar barra de herramientas");

QLabel* addPicture(QWidget& window, const QString& name, const QString& picture, const QRect& geometry) {
    auto* label = new QLabel(&window);
    label->setObjectName(name);
    label->setGeometry(geometry);
    label->setScaledContents(true);
    label->setPixmap(QPixmap(picture));
    return label;
}

QLabel* addCaption(QWidget& window, const QString& name, const QString& text, const QRect& geometry) {
    auto* label = new QLabel(text, &window);
    label->setObjectName(name);
    label->setGeometry(geometry);
    return label;
}

QListWidget* addList(QWidget& window, const QString& name, const QRect& geometry) {
    auto* list = new QListWidget(&window);
    list->setObjectName(name);
    list->setGeometry(geometry);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setIconSize(QSize(16, 16));
    // The filter sits on two objects because Qt delivers mouse events to the viewport of a list
    // and key events to the list itself; eventFilter tells them apart by the watched object.
    list->viewport()->installEventFilter(&window);
    list->installEventFilter(&window);
    return list;
}

// Turns the selection of every item of the list the other way.
void invertirSeleccion(QListWidget* lista) {
    for (int fila = 0; fila < lista->count(); ++fila) {
        QListWidgetItem* item = lista->item(fila);
        item->setSelected(!item->isSelected());
    }
}

} // namespace

ConfigBarras::ConfigBarras(Session& session, int barra, QWidget* principal)
    : WindowBase({.name = QStringLiteral("ConfigBarras"),
                  .caption = kTitulo,
                  .widthTwips = kAncho,
                  .heightTwips = kAlto,
                  .helpKey = QStringLiteral("MPR"),
                  .modal = true},
                 principal),
      session_(session), cnn_(session.pool), intBarra(barra) {
    // The window hands over mayDropOrSaveChanges as its closing question; ConfirmarSalida later
    // consults closingAllowed for the window.
    declareClosingQuestion(*this, [this] { return mayDropOrSaveChanges(); });
    setBusyPointer();
    addTitleBand(kTitulo, QPixmap(picturePath(QStringLiteral("help"), QStringLiteral("titulo_barras"))));

    // The lists come first because ConstruirMenus connects actions directly to lvwDisp and
    // lvwSelec.
    ConstruirListas();
    ConstruirBotones();
    ConstruirMenus();
    addHelpPicture();

    // On this early return and the next one transaccion_ stays empty, and GrabarCambios and
    // Deshacer then return without doing anything.
    if (!cnn_.taken()) {
        setDefaultPointer();
        return;
    }
    if (!cnn_.connection().isOpen()) {
        Ficheros::MostrarError(
            this, true,
            QStringLiteral("Error de base de datos. Se ha producido un error al iniciar una "
                           "transacción en la base de datos. Compruebe la conexión con la base "
                           "de datos."),
            ErrorInfo(db::errors::kObjectClosed,
                      QStringLiteral("La conexión con la base de datos está cerrada."),
                      QStringLiteral("Dovra.ConfigBarras")));
        return;
    }
    // Opened before the first load, so that later edits already run inside it and can be rolled
    // back together.
    transaccion_.emplace(cnn_.connection());
    // This order matters: CargarSeleccionadas fills filasUsuario_, which CargarDisponibles uses to
    // leave out what the user already has on a toolbar.
    CargarSeleccionadas();
    CargarDisponibles();
}

// A window that goes without closing (the program ends under it) keeps nothing of what was not saved: its
// guard rolls back whatever is still open before the connection goes back to the pool.
ConfigBarras::~ConfigBarras() = default;

void ConfigBarras::ConstruirListas() {
    Image1 = addPicture(*this, QStringLiteral("Image1"),
                        QStringLiteral(":/dovra/help/barras/disponibles.png"), twipsRect(120, 735, 240, 240));
    Label1 = addCaption(*this, QStringLiteral("Label1"), QStringLiteral("Funcionalidades disponibles"),
                        twipsRect(420, 720, 3600, 255));
    lvwDisp = addList(*this, QStringLiteral("lvwDisp"), twipsRect(120, 1020, 3960, 3300));

    Image2 =
        addPicture(*this, QStringLiteral("Image2"), QStringLiteral(":/dovra/help/barras/seleccionadas.png"),
                   twipsRect(4800, 735, 240, 240));
    Label2 = addCaption(*this, QStringLiteral("Label2"), QStringLiteral("Funcionalidades seleccionadas"),
                        twipsRect(5100, 720, 3600, 255));
    lvwSelec = addList(*this, QStringLiteral("lvwSelec"), twipsRect(4800, 1020, 3960, 3300));

    // The slots take no argument, so Qt drops the clicked item: they act on the whole selection of
    // the list, just as the buttons do.
    connect(lvwDisp, &QListWidget::itemDoubleClicked, this, &ConfigBarras::AgregarFuncionalidades);
    connect(lvwSelec, &QListWidget::itemDoubleClicked, this, &ConfigBarras::QuitarFuncionalidades);
}

// Builds two columns: the five editing actions between the lists, and the save, restore and cancel
// buttons at the right edge.
void ConfigBarras::ConstruirBotones() {
    struct Accion {
        // Names the button and gives its slot in botAccion; it is independent of the place on
        // screen. The separator button has index 4 but is drawn second, at 1200 + 1 * 600 = 1800
        // twips.
        int indice;
        const char* imagen;
        const char* nombre;
        const char* consejo;
        void (ConfigBarras::*accion)();
    };
    // From the top: Agregar, Agregar separador, Quitar, Subir, Bajar.
    const Accion acciones[] = {
        {0, "agregar", "Agregar", " Agregar ", &ConfigBarras::AgregarFuncionalidades},
        {4, "separador", "Agregar separador", " Agregar separador ", &ConfigBarras::AgregarSeparador},
        {1, "quitar", "Quitar", " Quitar ", &ConfigBarras::QuitarFuncionalidades},
        {2, "subir", "Subir", " Subir ", &ConfigBarras::SubirFuncionalidad},
        {3, "bajar", "Bajar", " Bajar ", &ConfigBarras::BajarFuncionalidad},
    };
    int fila = 0;
    for (const Accion& accion : acciones) {
        QPushButton* boton =
            addPictureButton(*this, QStringLiteral("botAccion(%1)").arg(accion.indice),
                             QStringLiteral(":/dovra/help/barras/%1.png").arg(QLatin1String(accion.imagen)),
                             QString::fromUtf8(accion.nombre), twipsRect(4200, 1200 + fila * 600, 480, 420));
        boton->setToolTip(QString::fromUtf8(accion.consejo));
        connect(boton, &QPushButton::clicked, this, accion.accion);
        botAccion[accion.indice] = boton;
        ++fila;
    }

    // Restarts the count for the right-hand column. The lambda below shares this variable by
    // reference, so the order of its calls decides the places: botRestab, the third, lands at 1020
    // + 2 * 660 = 2340 twips.
    fila = 0;
    const auto boton = [this, &fila](const QString& nombre, const QString& imagen, const QString& accesible,
                                     const QString& consejo) {
        QPushButton* nuevo =
            addPictureButton(*this, nombre, imagen, accesible, twipsRect(8880, 1020 + fila * 660, 690, 540));
        nuevo->setToolTip(consejo);
        ++fila;
        return nuevo;
    };
    BotAceptar = boton(QStringLiteral("BotAceptar"), QStringLiteral(":/dovra/dialogos/aceptar.png"),
                       QStringLiteral("Aceptar"), QStringLiteral(" Grabar y salir "));
    BotGrabar = boton(QStringLiteral("BotGrabar"), QStringLiteral(":/dovra/help/barras/grabar.png"),
                      QStringLiteral("Grabar"), QStringLiteral(" Grabar las modificaciones "));
    botRestab =
        boton(QStringLiteral("botRestab"), QStringLiteral(":/dovra/reports/restablecer.png"),
              QStringLiteral("Restablecer"),
              QStringLiteral(" Restablecer la configuración inicial de todas las barras de herramientas "));
    BotCancelar = boton(QStringLiteral("BotCancelar"), QStringLiteral(":/dovra/dialogos/cancelar.png"),
                        QStringLiteral("Cancelar"), QStringLiteral(" Salir sin grabar "));
    BotAceptar->setDefault(true);
    connect(BotAceptar, &QPushButton::clicked, this, [this] {
        // Saving first clears booModificado, so mayDropOrSaveChanges has nothing to ask about when
        // accept() reaches done.
        GrabarCambios();
        accept();
    });
    connect(BotGrabar, &QPushButton::clicked, this, &ConfigBarras::GrabarCambios);
    connect(botRestab, &QPushButton::clicked, this, &ConfigBarras::RestablecerBarras);
    connect(BotCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

// A popup menu of a list: its items by name, "-" standing for a separator line named after it.
QMenu* ConfigBarras::CrearMenu(const QString& nombre, const QString& titulo,
                               std::initializer_list<std::pair<const char*, const char*>> elementos) {
    auto* menu = new QMenu(titulo, this);
    menu->setObjectName(nombre);
    for (const auto& [elemento, texto] : elementos) {
        // The test is on the text, so a separator can still have a name of its own in the first
        // field.
        if (QLatin1String(texto) == QLatin1String("-")) {
            menu->addSeparator()->setObjectName(QLatin1String(elemento));
        } else {
            // The texts contain accented letters and are read as UTF-8; the object names are plain
            // ASCII.
            menu->addAction(QString::fromUtf8(texto))->setObjectName(QLatin1String(elemento));
        }
    }
    return menu;
}

void ConfigBarras::ConstruirMenus() {
    mnuEdicion = CrearMenu(QStringLiteral("mnuEdicion"), QStringLiteral("Edición"),
                           {{"mnuAgregar", "Agregar"},
                            {"mnuSeparador", "Agregar separador"},
                            {"mnuSep1", "-"},
                            {"mnuTodo", "Seleccionar todo"},
                            {"mnuInvertir", "Invertir selección"},
                            {"mnuSep2", "-"},
                            {"mnuGrabar", "Grabar"},
                            {"mnuSep4", "-"},
                            {"mnuRestablecer", "Restablecer"}});
    mnuEdicion2 = CrearMenu(QStringLiteral("mnuEdicion2"), QStringLiteral("Edición2"),
                            {{"mnuQuitar", "Quitar"},
                             {"mnuSeparador2", "Agregar separador"},
                             {"mnuSep5", "-"},
                             {"mnuTodo2", "Seleccionar todo"},
                             {"mnuInvertir2", "Invertir selección"},
                             {"mnuSep6", "-"},
                             {"mnuSubir", "Subir"},
                             {"mnuBajar", "Bajar"},
                             {"mnuSep8", "-"},
                             {"mnuGrabar2", "Grabar"},
                             {"mnuSep7", "-"},
                             {"mnuRestablecer2", "Restablecer"}});
    // Actions are found by object name among the window's descendants, so both menus must exist by
    // now. A name used below has to match its entry in the menu tables exactly, and to be unique
    // in the window.
    const auto elemento = [this](const char* nombre) { return findChild<QAction*>(QLatin1String(nombre)); };
    // The default entry of each menu does the same as a double-click in its list.
    mnuEdicion->setDefaultAction(elemento("mnuAgregar"));
    mnuEdicion2->setDefaultAction(elemento("mnuQuitar"));

    const std::pair<const char*, void (ConfigBarras::*)()> acciones[] = {
        {"mnuAgregar", &ConfigBarras::AgregarFuncionalidades},
        {"mnuQuitar", &ConfigBarras::QuitarFuncionalidades},
        {"mnuSubir", &ConfigBarras::SubirFuncionalidad},
        {"mnuBajar", &ConfigBarras::BajarFuncionalidad},
        {"mnuSeparador", &ConfigBarras::AgregarSeparador},
        {"mnuSeparador2", &ConfigBarras::AgregarSeparador},
        {"mnuRestablecer", &ConfigBarras::RestablecerBarras},
        {"mnuRestablecer2", &ConfigBarras::RestablecerBarras},
    };
    for (const auto& [nombre, accion] : acciones) {
        connect(elemento(nombre), &QAction::triggered, this, accion);
    }
    // GrabarCambios returns bool and so does not fit the table of void methods above; a lambda
    // drops the result.
    for (const char* nombre : {"mnuGrabar", "mnuGrabar2"}) {
        connect(elemento(nombre), &QAction::triggered, this, [this] { GrabarCambios(); });
    }
    connect(elemento("mnuTodo"), &QAction::triggered, lvwDisp, &QListWidget::selectAll);
    connect(elemento("mnuTodo2"), &QAction::triggered, lvwSelec, &QListWidget::selectAll);
    connect(elemento("mnuInvertir"), &QAction::triggered, this, [this] { invertirSeleccion(lvwDisp); });
    connect(elemento("mnuInvertir2"), &QAction::triggered, this, [this] { invertirSeleccion(lvwSelec); });
}

// The window lives for the length of this call: showModal returns after it closes, and the
// destructor then releases the connection. A window that did not load is not shown.
void ConfigBarras::Mostrar(Session& session, int barra, QWidget* principal) {
    ConfigBarras ventana(session, barra, principal);
    if (ventana.cargada()) {
        showModal(ventana);
    }
}

// The item under the pointer joins the selection only when it was not in it already; over an empty part
// of the list the selection stays as it was.
void ConfigBarras::AbrirMenu(QListWidget* lista, QMenu* menu, const QPoint& posicion) {
    if (QListWidgetItem* item = lista->itemAt(posicion); item && !item->isSelected()) {
        lista->clearSelection();
        // In a list with extended selection, making the item current also selects it, so the menu
        // acts on the item that was clicked.
        lista->setCurrentItem(item);
    }
    // The position comes from an event of the viewport, so it is the viewport, not the list, that
    // has to map it to the screen.
    menu->popup(lista->viewport()->mapToGlobal(posicion));
}

// QDialog's accept and reject both end here, which makes this the one place to hold the window
// open. When ConfirmarSalida refuses, the base call is skipped and the dialog stays as it is.
void ConfigBarras::done(int result) {
    if (ConfirmarSalida()) {
        QDialog::done(result);
    }
}

bool ConfigBarras::eventFilter(QObject* watched, QEvent* event) {
    for (auto [lista, menu] : {std::pair{lvwDisp, mnuEdicion}, std::pair{lvwSelec, mnuEdicion2}}) {
        // addList installs this filter before its result is stored in the member, so events may
        // come while a list is still null. lvwSelec is built after lvwDisp, so stopping at the
        // first null skips nothing that exists.
        if (!lista) {
            break;
        }
        if (watched == lista && event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // Ctrl+E selects the whole list. The modifiers are compared for equality, so
            // Ctrl+Shift+E goes on to the list.
            if (key->key() == Qt::Key_E && key->modifiers() == Qt::ControlModifier) {
                lista->selectAll();
                return true;
            }
        }
        if (watched == lista->viewport() && event->type() == QEvent::MouseButtonRelease) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::RightButton) {
                // The menu opens on release of the right button, after the press has been handled
                // by the list. Returning true keeps the release from the list.
                AbrirMenu(lista, menu, mouse->position().toPoint());
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace dovra
