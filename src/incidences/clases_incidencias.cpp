#include <incidences/clases_incidencias.h>

#include <foundation/ficheros.h>
#include <foundation/permissions.h>
#include <foundation/pictures.h>
#include <foundation/pointer.h>
#include <foundation/register_commands.h>
#include <foundation/register_list.h>
#include <foundation/session.h>
#include <foundation/twips.h>
#include <incidences/datos_clases.h>
#include <incidences/ficha_clase_incidencia.h>
#include <incidences/lista_clases.h>

#include <foundation/database_texts.h>

#include <QKeyEvent>
#include <QLabel>

namespace dovra {
namespace {

constexpr int kAncho = 10710;
constexpr int kAlto = 6300;
constexpr int kArribaLista = 840;
constexpr int kAltoLista = 4695;
constexpr int kIzquierdaBotones = 9120;

ListCommand orden(const char* nombre, const char* titulo, const char* boton, const char* ayuda,
                  const char* dibujo, bool cambia, std::function<void()> ejecutar) {
    return ListCommand::command(ListaClases::Carpeta(), nombre, titulo, boton, ayuda, dibujo, cambia,
                                std::move(ejecutar));
}

} // namespace

const QString ClasesIncidencias::kTitulo = QStringLiteral("Clases de incidencias");

void ClasesIncidencias::Mostrar(Session& session) {
    showSingleLoaded<ClasesIncidencias>(session);
}

ClasesIncidencias* ClasesIncidencias::cargado() {
    return openWindow<ClasesIncidencias>();
}

ClasesIncidencias::ClasesIncidencias(Session& session)
    : WindowBase({.name = QStringLiteral("ClasesIncidencias"),
                  .caption = kTitulo,
                  .flags = kFixedWindow,
                  .widthTwips = kAncho,
                  .heightTwips = kAlto,
                  .helpKey = DatosClases::Funcionalidad(),
                  .deleteOnClose = true}),
      session_(session) {
    addTitleBand(QStringLiteral("Listado de clases de incidencias"),
                 QPixmap(picturePath(ListaClases::Carpeta(), QStringLiteral("titulo_clases"))));

    lvwVista = new RegisterList(this, ListaClases::Columnas(), true);
    lvwVista->setGeometry(twipsRect(600, kArribaLista, kIzquierdaBotones - 720, kAltoLista));
    lvwVista->model().setImages(ListaClases::Imagenes());

    ListBehaviour comportamiento;
    comportamiento.commands = {
        orden("mnuModificar", "Detalle ...", "botDetalle", " Detalle de la clase de incidencia ", "detalle",
              false, [this] { DetalleClase(); }),
        orden("mnuNuevo", "Nuevo ...", "botNuevo", " Nuevo elemento ", "nuevo", true,
              [this] { NuevaClase(); }),
        orden("mnuBorrar", "Borrar", "BotBorrar", " Borrar elementos seleccionados ", "borrar", true,
              [this] { BorrarClases(); }),
        orden("mnuImportar", "Importar desde Excel ...", "BotImportar", " Importar desde Excel ", "importar",
              true, [this] { ImportarExcel(); }),
        orden("mnuExportar", "Exportar a Excel", "BotExportar", " Exportar a Excel ", "exportar", false,
              [this] { ExportarExcel(); }),
        ListCommand::separator(QStringLiteral("mnuSep1")),
        ListCommand::selection(ListCommand::Kind::SelectAll, QStringLiteral("mnuTodo"),
                               QStringLiteral("Seleccionar todo")),
        ListCommand::selection(ListCommand::Kind::Invert, QStringLiteral("mnuInvertir"),
                               QStringLiteral("Invertir selección")),
        ListCommand::separator(QStringLiteral("mnuSep2")),
        orden("", "", "BotCancelar", " Cerrar la ventana ", "cerrar", false, [this] { close(); }),
    };
    comportamiento.keys = {{QKeyCombination(Qt::Key_Delete), QStringLiteral("mnuBorrar")},
                           {QKeyCombination(Qt::Key_Insert), QStringLiteral("mnuNuevo")},
                           {QKeyCombination(Qt::Key_Space), QStringLiteral("mnuModificar")},
                           {QKeyCombination(Qt::ControlModifier, Qt::Key_E), QStringLiteral("mnuTodo")}};
    comportamiento.popupDefault = QStringLiteral("mnuModificar");
    comportamiento.doubleClick = QStringLiteral("mnuModificar");
    comportamiento.firstButton = QRect(kIzquierdaBotones, kArribaLista, 1335, 375);
    comportamiento.buttonStep = 600;
    comportamiento.viewButtons = QPoint(120, kArribaLista);
    comandos_ = new RegisterCommands(*this, *lvwVista, std::move(comportamiento));

    auto* pista =
        new QLabel(QStringLiteral("Haga doble clic sobre el elemento para acceder al detalle"), this);
    pista->setObjectName(QStringLiteral("Label1"));
    pista->setGeometry(twipsRect(960, kArribaLista + kAltoLista + 240, 7200, 255));
    auto* imagen = new QLabel(this);
    imagen->setObjectName(QStringLiteral("Image1"));
    imagen->setPixmap(QPixmap(picturePath(QStringLiteral("dialogos"), QStringLiteral("informacion"))));
    imagen->setGeometry(twipsRect(600, kArribaLista + kAltoLista + 240, 240, 240));
    imagen->setScaledContents(true);
    addHelpPicture();
}

ClasesIncidencias::~ClasesIncidencias() = default;

bool ClasesIncidencias::Cargar() {
    conexion_.emplace(session_.pool);
    if (!conexion_->taken()) {
        conexion_.reset();
        return false;
    }
    setBusyPointer();
    booAccesoEscritura_ = Consultas::PermisoEscritura(session_, DatosClases::Funcionalidad());
    comandos_->setWriteAccess(booAccesoEscritura_);
    CargarLista();
    return true;
}

// Reads every class again: after the load, and after a command whose transaction was rolled back, so that
// the list shows what the file holds.
void ClasesIncidencias::CargarLista() {
    std::vector<ClaseFila> clases;
    const db::Status status = DatosClases::CargarClases(conexion_->connection(), clases);
    std::vector<ListRow> filas;
    filas.reserve(clases.size());
    for (const ClaseFila& clase : clases) {
        filas.push_back(ListaClases::Fila(clase));
    }
    lvwVista->load(std::move(filas));
    if (lvwVista->count() > 0) {
        lvwVista->select(0);
    }
    if (!status.ok()) {
        Ficheros::MostrarError(this, true, DatabaseTexts::tableAccessFailure(), status);
    }
}

void ClasesIncidencias::Actualizar(const ListRow& fila, bool booBorrar) {
    if (booBorrar) {
        lvwVista->removeRow(fila.code);
    } else {
        lvwVista->refreshRow(fila);
    }
}

void ClasesIncidencias::NuevaClase() {
    FichaClaseIncidencia::Abrir(session_, QString(), QString(), this);
}

void ClasesIncidencias::DetalleClase() {
    const int actual = lvwVista->current();
    if (actual < 0) {
        return;
    }
    FichaClaseIncidencia::Abrir(session_, lvwVista->code(actual),
                                lvwVista->text(actual, ListaClases::kDescripcion), this);
}

void ClasesIncidencias::keyPressEvent(QKeyEvent* evento) {
    if (evento->key() == Qt::Key_Escape) {
        close();
    } else {
        QWidget::keyPressEvent(evento);
    }
}

void ClasesIncidencias::changeEvent(QEvent* evento) {
    if (evento->type() == QEvent::ActivationChange && isActiveWindow()) {
        setDefaultPointer();
    }
    WindowBase::changeEvent(evento);
}

} // namespace dovra
