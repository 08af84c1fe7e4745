/*
 * Builds the window that edits one profile's name and grants, and ties it to an editing
 * controller. Abrir sets the key, loads the controller and hands back the window; the controller
 * works through hooks, with LeerPerfil filling the window, GrabarPerfil storing it and grabado
 * refreshing the title and the register. A click in the tree fills the list, and a tick in the
 * list writes a grant at once into the controller's transaction, in the mode elegirModo last set.
 * The flag listo_ keeps changes the code itself makes to the list from being taken for the user's.
 */
#include <access/funcionalidades_sel.h>

#include <access/imagenes_acceso.h>
#include <access/perfiles.h>
#include <db/connection.h>
#include <db/recordset.h>
#include <foundation/editing_controller.h>
#include <foundation/ficheros.h>
#include <foundation/picture_button.h>
#include <foundation/pictures.h>
#include <foundation/register_commands.h>
#include <foundation/session.h>
#include <foundation/twips.h>

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <memory>

namespace dovra {
namespace {

// Positions and sizes in twips, as twipsRect takes them. The columns stand side by side: the list
// ends at 3600 + 4200 = 7800, the view buttons run from 7860 to 8190, and the button column runs
// from 8340 to 9675, inside the width of 9840.
constexpr int kAncho = 9840;
constexpr int kAlto = 7440;
constexpr int kArribaListas = 1320;
constexpr int kAltoListas = 3600;
constexpr int kBotones = 8340;

} // namespace

// Returns null when the controller cannot load, so callers must test the result. A window that is
// returned was created with deleteOnClose and goes away when closed; the caller does not delete
// it.
FuncionalidadesSel* FuncionalidadesSel::Abrir(Session& session, qint32 lonCodigo, const QString& nombre) {
    // Owned here until loading has succeeded, so the early return destroys the window; release
    // then leaves its lifetime to deleteOnClose.
    std::unique_ptr<FuncionalidadesSel> ventana(new FuncionalidadesSel(session, lonCodigo));
    // Zero stands for a new profile: no key is set, and the title further down ignores the name
    // passed in. The key has to be set before load.
    if (lonCodigo != 0) {
        ventana->controlador_->setKey(lonCodigo);
    }
    if (!ventana->controlador_->load()) {
        return nullptr;
    }
    ventana->setWindowTitle(lonCodigo == 0 ? QStringLiteral("Perfil - Nuevo")
                                           : QStringLiteral("Perfil - ") + nombre);
    return ventana.release();
}

FuncionalidadesSel::FuncionalidadesSel(Session& session, qint32 lonCodigo)
    : WindowBase({.name = QStringLiteral("FuncionalidadesSel"),
                  .caption = QStringLiteral("Perfil"),
                  .widthTwips = kAncho,
                  .heightTwips = kAlto,
                  .helpKey = DatosPerfiles::Funcionalidad(),
                  .deleteOnClose = true}),
      session_(session), lonCodigo_(lonCodigo) {
    addTitleBand(QStringLiteral("Selección de funcionalidades para el perfil"),
                 QPixmap(ImagenesAcceso::Imagen(QStringLiteral("titulo_perfiles"))));
    // Controls and buttons come before the setup, which copies the pointers to the box, list and
    // check box and finds the three buttons by object name. Built later, those pointers would not
    // be valid.
    crearControles();
    crearBotones();
    addHelpPicture();

    // The profile the user holds is never his to change, nor the administrator's: asked at each change.
    permiso_ = [this] { return puedeEditar(); };

    EditingSetup setup;
    // The column order matters: LeerPerfil takes the profile's name from position 1, PERCDES.
    setup.recordSql = QStringLiteral("SELECT PER1COD, PERCDES FROM ACCPER WHERE PER1COD = ?");
    // The controller and aplicar hold the same test, so a change to puedeEditar reaches both.
    setup.grant = permiso_;
    // cmbEspecial is left out because CargarPrivilegiosEspeciales enables it itself: it needs
    // write access and also a functionality that has options.
    setup.dataControls = {txtPerfil, lvwFunc, chkTodos};
    setup.buttonColumn = {findChild<QPushButton*>(QStringLiteral("BotAceptar")),
                          findChild<QPushButton*>(QStringLiteral("BotGrabar")),
                          findChild<QPushButton*>(QStringLiteral("BotCancelar"))};
    setup.readFailure = QStringLiteral("Error inesperado. Se ha producido un error al cargar el componente. "
                                       "Compruebe la conexión con la base de datos.");
    EditingHooks hooks;
    hooks.read = [this](const db::Recordset& registro, bool encontrado) { LeerPerfil(registro, encontrado); };
    hooks.newKey = [this] { return QVariant(lonCodigo_); };
    // The key and the flag are dropped: GrabarPerfil works from lonCodigo_ and tells a profile
    // never saved by nombreLeido_ being empty.
    hooks.saveRecord = [this](db::Connection& connection, const QVariant&, bool) {
        return GrabarPerfil(connection);
    };
    hooks.saved = [this] { grabado(); };
    controlador_ = new EditingController(*this, session_, std::move(setup), std::move(hooks));
}

FuncionalidadesSel::~FuncionalidadesSel() = default;

bool FuncionalidadesSel::puedeEditar() {
    return DatosPerfiles::PuedeEditarPermisos(session_, lonCodigo_);
}

void FuncionalidadesSel::crearControles() {
    auto* etiqueta = new QLabel(QStringLiteral("Perfil seleccionado"), this);
    etiqueta->setObjectName(QStringLiteral("Label1"));
    etiqueta->setGeometry(twipsRect(240, 870, 1830, 255));
    txtPerfil = new QLineEdit(this);
    txtPerfil->setObjectName(QStringLiteral("txtPerfil"));
    txtPerfil->setGeometry(twipsRect(2100, 840, 5700, 315));

    tvwVista = new QTreeWidget(this);
    tvwVista->setObjectName(QStringLiteral("tvwVista"));
    tvwVista->setHeaderHidden(true);
    tvwVista->setGeometry(twipsRect(240, kArribaListas, 3240, kAltoListas + 660));
    connect(tvwVista, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* nodo) { CargarFuncionalidades(nodo); });

    lvwFunc = new QTreeWidget(this);
    lvwFunc->setObjectName(QStringLiteral("lvwFunc"));
    lvwFunc->setHeaderLabels({QStringLiteral("Funcionalidades")});
    lvwFunc->setRootIsDecorated(false);
    lvwFunc->setSelectionMode(QAbstractItemView::SingleSelection);
    lvwFunc->setGeometry(twipsRect(3600, kArribaListas, 4200, kAltoListas));
    lvwFunc->header()->setSectionsClickable(true);
    connect(lvwFunc->header(), &QHeaderView::sectionClicked, this, [this] {
        // The first click finds no indicator and sorts ascending, the second finds ascending and
        // sorts descending, the third goes back to ascending. The order is worked out before
        // sorting, since it is read from the indicator.
        const bool ascendente = !lvwFunc->header()->isSortIndicatorShown() ||
                                lvwFunc->header()->sortIndicatorOrder() == Qt::DescendingOrder;
        const Qt::SortOrder orden = ascendente ? Qt::AscendingOrder : Qt::DescendingOrder;
        lvwFunc->sortItems(0, orden);
        lvwFunc->header()->setSortIndicatorShown(true);
        lvwFunc->header()->setSortIndicator(0, orden);
    });
    connect(lvwFunc, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* elemento) {
        // Filling the list and moving the current row from code also raise this signal; those
        // callers load the options themselves, once the row is ready.
        if (listo_) {
            CargarPrivilegiosEspeciales(elemento);
        }
    });
    connect(lvwFunc, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* elemento) {
        // itemChanged comes for a new icon as well as for a tick, so without this test each
        // repaint by mostrarPermiso would be handled as a click and write grants.
        if (listo_) {
            casillaCambiada(elemento);
        }
    });

    labEspecial = new QLabel(QStringLiteral("Privilegios especiales"), this);
    labEspecial->setObjectName(QStringLiteral("labEspecial"));
    labEspecial->setGeometry(twipsRect(3600, kArribaListas + kAltoListas + 120, 4200, 255));
    cmbEspecial = new QComboBox(this);
    cmbEspecial->setObjectName(QStringLiteral("cmbEspecial"));
    cmbEspecial->setGeometry(twipsRect(3600, kArribaListas + kAltoListas + 400, 4200, 315));
    // activated comes from the user's choice and not from setCurrentIndex, so showing a grant's
    // option writes nothing. The clicked signal of chkTodos below is likewise not raised by
    // setChecked.
    connect(cmbEspecial, &QComboBox::activated, this, [this] { especialElegido(); });

    chkTodos = new QCheckBox(QStringLiteral("Seleccionar todas las funcionalidades del árbol"), this);
    chkTodos->setObjectName(QStringLiteral("chkTodos"));
    chkTodos->setGeometry(twipsRect(240, 6120, 5400, 255));
    connect(chkTodos, &QCheckBox::clicked, this, [this] { SeleccionarTodas(); });
}

void FuncionalidadesSel::crearBotones() {
    struct Boton {
        const char* nombre;
        const char* texto;
        const char* dibujo;
    };
    const Boton botones[] = {
        {"BotAceptar", " Grabar y salir ", "aceptar"},
        {"BotGrabar", " Grabar las modificaciones ", "grabar"},
        {"BotCancelar", " Salir sin grabar ", "cancelar"},
    };
    // The three buttons go down the column at 1320, 1800 and 2280; each is 375 high, which leaves
    // a gap of 105.
    int arriba = kArribaListas;
    for (const Boton& boton : botones) {
        addPictureButton(*this, QString::fromLatin1(boton.nombre),
                         ImagenesAcceso::Boton(QLatin1String(boton.dibujo)), QString::fromUtf8(boton.texto),
                         twipsRect(kBotones, arriba, 1335, 375));
        arriba += 480;
    }
    findChild<QPushButton*>(QStringLiteral("BotAceptar"))->setDefault(true);

    // The order is tied to the click handler below, which takes index 0 for write access and the
    // other for read only. Swapping the rows would swap the pictures but not the modes.
    const std::pair<const char*, const char*> modos[] = {
        {"ESC", " Cursor de selección para acceso de escritura "},
        {"LEC", " Cursor de selección para acceso de solo lectura "},
    };
    for (int indice = 0; indice < 2; ++indice) {
        QPushButton* boton = addPictureButton(
            *this, QStringLiteral("botSel(%1)").arg(indice),
            ImagenesAcceso::Imagen(QStringLiteral("permisos/%1_16").arg(QLatin1String(modos[indice].first))),
            QString::fromUtf8(modos[indice].second), twipsRect(240 + indice * 420, 6480, 375, 375));
        connect(boton, &QPushButton::clicked, this, [this, indice] {
            elegirModo(indice == 0 ? ReglasPermisos::Modo::Escritura : ReglasPermisos::Modo::Lectura);
        });
    }

    for (int indice = 0; indice < int(kViewButtons.size()); ++indice) {
        QPushButton* boton = addPictureButton(
            *this, QStringLiteral("botVista(%1)").arg(indice),
            picturePath(QStringLiteral("lista"), QLatin1String(kViewButtons[std::size_t(indice)].picture)),
            QString::fromUtf8(kViewButtons[std::size_t(indice)].toolTip),
            twipsRect(7860, kArribaListas + indice * 360, 330, 330));
        connect(boton, &QPushButton::clicked, this, [this, indice] {
            // One column: report and list differ only in the header; the icon views in the pictures' size.
            lvwFunc->setHeaderHidden(indice != 0 && indice < 4);
            // Only the first four buttons change the icon size: index 1 gives 32 pixels, while 0,
            // 2 and 3 give 16. A later one leaves the size as it is.
            if (indice < 4) {
                const int lado = indice == 1 ? 32 : 16;
                lvwFunc->setIconSize(QSize(lado, lado));
            }
            lvwFunc->setFocus();
        });
    }
}

void FuncionalidadesSel::showEvent(QShowEvent* evento) {
    WindowBase::showEvent(evento);
    // The controller reads the record once the first show has been handled, in the step it queued as the
    // show began, before this one: a read that failed leaves nothing to edit.
    if (!comprobado_) {
        // Set before the step is queued, so that showing the window again does not queue a second
        // check.
        comprobado_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                // leido_ tells that LeerPerfil was called, not that all went well in it: when the
                // profile's row cannot be created, LeerPerfil queues the close itself.
                if (!leido_) {
                    close();
                }
            },
            Qt::QueuedConnection);
    }
}

void FuncionalidadesSel::elegirModo(ReglasPermisos::Modo modo) {
    // Changes no existing grant. The mode is used by the next tick in the list and by the next use
    // of chkTodos to grant everything, which is why both get the cursor.
    modo_ = modo;
    const QString clave =
        modo == ReglasPermisos::Modo::Escritura ? QStringLiteral("ESC") : QStringLiteral("LEC");
    const QCursor cursor(QPixmap(ImagenesAcceso::Imagen(QStringLiteral("permisos/cursor_") + clave)), 0, 0);
    lvwFunc->setCursor(cursor);
    chkTodos->setCursor(cursor);
    lvwFunc->setFocus();
}

void FuncionalidadesSel::grabado() {
    setWindowTitle(QStringLiteral("Perfil - ") + txtPerfil->text());
    // The register is refreshed only if cargado gives one; with none, there is nothing to update.
    if (Perfiles* registro = Perfiles::cargado()) {
        registro->Actualizar(QString::number(lonCodigo_), txtPerfil->text(), false);
    }
}

} // namespace dovra
