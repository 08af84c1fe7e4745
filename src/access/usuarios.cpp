#include <access/usuarios.h>

#include <access/datos_usuarios.h>
#include <access/exportar_usuarios.h>
#include <access/ficha_empleado.h>
#include <access/imagenes_acceso.h>
#include <access/importar_usuarios.h>
#include <access/lista_usuarios.h>
#include <db/recordset.h>
#include <foundation/consultas.h>
#include <foundation/ficheros.h>
#include <foundation/permissions.h>
#include <foundation/pictures.h>
#include <foundation/pointer.h>
#include <foundation/register_commands.h>
#include <foundation/register_list.h>
#include <foundation/session.h>
#include <foundation/twips.h>
#include <foundation/write_grant.h>
#include <reports/estado_importar.h>
#include <reports/plantilla_ficheros.h>

#include <QKeyEvent>
#include <QLabel>
#include <array>
#include <memory>

namespace dovra {
namespace {

constexpr int kAncho = 12000;
constexpr int kAlto = 7800;
constexpr int kArribaLista = 840;
constexpr int kAltoLista = 5760;
constexpr int kIzquierdaBotones = 10440;

} // namespace

void Usuarios::Mostrar(Session& session) {
    showSingle<Usuarios>([&session]() -> Usuarios* {
        std::unique_ptr<Usuarios> ventana(new Usuarios(session));
        return ventana->Cargar() ? ventana.release() : nullptr;
    });
}

Usuarios* Usuarios::cargado() {
    return openWindow<Usuarios>();
}

Usuarios::Usuarios(Session& session)
    : WindowBase({.name = QStringLiteral("Usuarios"),
                  .caption = QStringLiteral("Usuarios"),
                  .flags = kFixedWindow,
                  .widthTwips = kAncho,
                  .heightTwips = kAlto,
                  .helpKey = QStringLiteral("PER_USU"),
                  .deleteOnClose = true}),
      session_(session) {
    addTitleBand(QStringLiteral("Listado de empleados"),
                 QPixmap(picturePath(QStringLiteral("access"), QStringLiteral("titulo_usuarios"))));

    lvwVista = new RegisterList(this, ListaUsuarios::Columnas(), true);
    lvwVista->setGeometry(twipsRect(600, kArribaLista, kIzquierdaBotones - 720, kAltoLista));
    lvwVista->model().setImages(ListaUsuarios::Imagenes());

    ListBehaviour comportamiento;
    comportamiento.commands = {
        ImagenesAcceso::Orden("mnuModificar", "Detalle ...", "botDetalle",
                              " Detalle del usuario seleccionado ", "detalle", false,
                              [this] { MostrarEmpleado(); }),
        ImagenesAcceso::Orden("mnuNuevo", "Nuevo ...", "botNuevo", " Nuevo elemento ", "nuevo", true,
                              [this] { NuevoEmpleado(); }),
        ImagenesAcceso::Orden("mnuBorrar", "Borrar", "BotBorrar", " Borrar elementos seleccionados ",
                              "borrar", true, [this] { BorrarEmpleados(); }),
        ImagenesAcceso::Orden("mnuBaja", "Dar de baja", "botBaja",
                              " Dar de baja/alta los elementos seleccionados ", "baja", true,
                              [this] { DarDeBaja(); }),
        ImagenesAcceso::Orden("mnuImportar", "Importar desde Excel ...", "BotImportar",
                              " Importar desde Excel ", "importar", true, [this] { ImportarExcel(); }),
        ImagenesAcceso::Orden("mnuExportar", "Exportar a Excel", "BotExportar", " Exportar a Excel ",
                              "exportar", false, [this] { ExportarExcel(); }),
        ImagenesAcceso::Orden("mnuExpVcard", "Exportar a vCard", "botExpVCard",
                              " Exportar elementos seleccionados a vCard ", "exportar_vcard", false,
                              [this] { ExportarUsuarios::VCard(this, *lvwVista); }),
        ListCommand::separator(QStringLiteral("mnuSep1")),
        ListCommand::selection(ListCommand::Kind::SelectAll, QStringLiteral("mnuTodo"),
                               QStringLiteral("Seleccionar todo")),
        ListCommand::selection(ListCommand::Kind::Invert, QStringLiteral("mnuInvertir"),
                               QStringLiteral("Invertir selección")),
        ListCommand::separator(QStringLiteral("mnuSep3")),
        ImagenesAcceso::Orden("", "", "BotCancelar", " Cerrar la ventana ", "cerrar", false,
                              [this] { close(); }),
    };
    const QString detalle = QStringLiteral("mnuModificar");
    comportamiento.keys = {{QKeyCombination(Qt::Key_Return), detalle},
                           {QKeyCombination(Qt::Key_Enter), detalle},
                           {QKeyCombination(Qt::Key_Space), detalle},
                           {QKeyCombination(Qt::Key_Insert), QStringLiteral("mnuNuevo")},
                           {QKeyCombination(Qt::Key_Delete), QStringLiteral("mnuBorrar")},
                           {QKeyCombination(Qt::ControlModifier, Qt::Key_E), QStringLiteral("mnuTodo")}};
    comportamiento.popupDefault = detalle;
    comportamiento.doubleClick = detalle;
    comportamiento.firstButton = QRect(kIzquierdaBotones, kArribaLista, 1335, 375);
    comportamiento.viewButtons = QPoint(120, kArribaLista);
    comandos_ = new RegisterCommands(*this, *lvwVista, std::move(comportamiento));

    addLegend();
    addHelpPicture();
}

Usuarios::~Usuarios() = default;

void Usuarios::addLegend() {
    constexpr int kArribaLeyenda = kArribaLista + kAltoLista + 240;
    const std::array<std::pair<const char*, const char*>, 3> leyenda{{
        {"EMPLEADO", "Empleado no usuario"},
        {"USUARIO", "Usuario de la aplicación"},
        {"BAJA", "Empleado dado de baja"},
    }};
    for (std::size_t i = 0; i < leyenda.size(); ++i) {
        const int izquierda = 600 + int(i) * 3000;
        auto* imagen = new QLabel(this);
        imagen->setObjectName(QStringLiteral("imgLeyenda(%1)").arg(i));
        imagen->setPixmap(QPixmap(picturePath(
            QStringLiteral("access"), QStringLiteral("filas/%1_16").arg(QLatin1String(leyenda[i].first)))));
        imagen->setGeometry(twipsRect(izquierda, kArribaLeyenda, 240, 240));
        auto* texto = new QLabel(QString::fromUtf8(leyenda[i].second), this);
        texto->setObjectName(QStringLiteral("labLeyenda(%1)").arg(i));
        texto->setGeometry(twipsRect(izquierda + 360, kArribaLeyenda, 2520, 240));
    }
}

bool Usuarios::Cargar() {
    conexion_.emplace(session_.pool);
    if (!conexion_->taken()) {
        conexion_.reset();
        return false;
    }
    setBusyPointer();
    booAccesoEscritura = Consultas::PermisoEscritura(session_, DatosUsuarios::Funcionalidad());
    comandos_->setWriteAccess(booAccesoEscritura);
    CargarEmpleados();
    return true;
}

void Usuarios::CargarEmpleados() {
    std::vector<ListRow> filas;
    const db::Status status = ListaUsuarios::CargarFilas(conexion_->connection(), filas);
    lvwVista->load(std::move(filas));
    if (!status.ok()) {
        Ficheros::MostrarError(
            this, true,
            QStringLiteral(
                "Error de base de datos. Se ha producido un error al intentar acceder a la tabla de "
                "usuarios. Compruebe que el formato de la tabla está correcto, o bien, que la "
                "conexión a la base de datos es posible."),
            status);
    }
}

void Usuarios::MostrarEmpleado() {
    const int elegido = lvwVista->current();
    if (lvwVista->count() == 0 || elegido < 0) {
        return;
    }
    setBusyPointer();
    if (FichaEmpleado* ficha =
            FichaEmpleado::Abrir(session_, nullptr, lvwVista->code(elegido), lvwVista->text(elegido, 1))) {
        ficha->show();
    }
    setDefaultPointer();
}

void Usuarios::NuevoEmpleado() {
    setBusyPointer();
    if (FichaEmpleado* ficha = FichaEmpleado::Abrir(session_, nullptr, QString())) {
        ficha->show();
    }
    setDefaultPointer();
}

void Usuarios::ImportarExcel() {
    if (!ConfirmarPermisoEscritura(this, writeGrantFor(session_, DatosUsuarios::Funcionalidad()))) {
        return;
    }
    const QString ruta = Consultas::SeleccionarFichero(this, reports::FiltroLibrosExcel());
    if (ruta.isEmpty()) {
        lvwVista->focusList();
        return;
    }
    setBusyPointer();
    std::vector<ImportacionEmpleados::Nuevo> nuevos;
    ErrorInfo error;
    {
        reports::EstadoImportar progreso(this);
        progreso.imgTitulo->setPixmap(imgTitulo->pixmap());
        progreso.labTitulo->setText(labTitulo->text());
        progreso.labMensajes->setText(QStringLiteral("Importando empleados desde Excel ..."));
        progreso.show();
        auto filas = reports::LeerHojaImportacion(ruta, ImportacionEmpleados::kColumnas,
                                                  [&progreso] { progreso.Incrementa(); });
        if (!filas.ok()) {
            error = reports::ErrorDeHoja(filas.status());
        } else if (db::Status status =
                       ImportacionEmpleados::Importar(conexion_->connection(), filas.value(), nuevos);
                   !status.ok()) {
            error = status;
        }
    }
    setDefaultPointer();
    if (!error.ok()) {
        db::Recordset ninguno;
        Ficheros::MostrarErrorRegistro(
            this, ninguno, true,
            QStringLiteral(
                "Error de importación. Se ha producido un error al importar los empleados desde Excel."),
            error);
        // Nothing of the sheet was stored: the list shows the database as it is now.
        CargarEmpleados();
        return;
    }
    for (const ImportacionEmpleados::Nuevo& nuevo : nuevos) {
        lvwVista->model().append(ListaUsuarios::Fila(nuevo.fila, nuevo.cargo, nuevo.perfil));
    }
    lvwVista->focusList();
}

void Usuarios::ExportarExcel() {
    ExportacionEmpleados exportacion(session_, *this, *lvwVista);
    reports::SeleccionarPlantillaExportacion(session_, exportacion);
    lvwVista->focusList();
}

void Usuarios::Actualizar(ListRow fila, bool booBorrar) {
    if (booBorrar) {
        lvwVista->removeRow(fila.code);
        return;
    }
    lvwVista->refreshRow(std::move(fila));
}

void Usuarios::keyPressEvent(QKeyEvent* evento) {
    if (evento->key() == Qt::Key_Escape) {
        close();
    } else {
        QWidget::keyPressEvent(evento);
    }
}

void Usuarios::changeEvent(QEvent* evento) {
    if (evento->type() == QEvent::ActivationChange && isActiveWindow()) {
        setDefaultPointer();
    }
    WindowBase::changeEvent(evento);
}

} // namespace dovra
