/*
 * The window that lists the employees and starts the commands on them. Its setup supplies what
 * differs from one register to another: the frame, the permission key, the picture of a row and
 * the function that opens a detail. Cargar must succeed first, because it takes the connection
 * that loading, importing and the row commands use. Rows pass through mostrada on their way to the
 * list, and ActualizarAbiertos carries a changed row to the open registers.
 */
#include <access/employee_register.h>

#include <access/exportar_usuarios.h>
#include <access/imagenes_acceso.h>
#include <access/importar_usuarios.h>
#include <access/lista_usuarios.h>
#include <foundation/permissions.h>
#include <foundation/pointer.h>
#include <foundation/register_commands.h>
#include <foundation/register_list.h>
#include <foundation/session.h>
#include <foundation/twips.h>
#include <foundation/write_grant.h>
#include <reports/plantilla_ficheros.h>
#include <reports/register_import.h>

#include <QApplication>
#include <QKeyEvent>

namespace dovra {

namespace {

RegisterFrame employeeFrame(const EmployeeRegisterSetup& setup) {
    return {.window = setup.window,
            .folder = QStringLiteral("access"),
            .title = QStringLiteral("Listado de empleados"),
            .titlePicture = setup.titlePicture,
            .columns = ListaUsuarios::Columnas(),
            .list = setup.list,
            .buttonsLeft = setup.buttonsLeft,
            .pictures = setup.pictures};
}

} // namespace

// The base class is initialised before setup_, so employeeFrame reads the setup while it is still
// whole. After the move only setup_ may be used, as the command table does.
EmployeeRegister::EmployeeRegister(Session& session, EmployeeRegisterSetup setup)
    : RegisterWindow(session, employeeFrame(setup)), setup_(std::move(setup)) {
    setCommands(commandTable()
                    .detail(setup_.detailToolTip, [this] { MostrarDetalle(); })
                    .detailOnEnter()
                    .create([this] { NuevoRegistro(); })
                    .remove([this] { BorrarEmpleados(); })
                    .retire([this] { DarDeBaja(); })
                    .separator("mnuSep2")
                    .importWorkbook([this] { ImportarExcel(); })
                    .exportWorkbook([this] { ExportarExcel(); })
                    .separator("mnuSep4")
                    .exportVCard("Exportar a vCard", [this] { ExportarUsuarios::VCard(this, *lvwVista); })
                    .separator("mnuSep1")
                    .selection()
                    .separator("mnuSep3")
                    .closeButton());
}

EmployeeRegister::~EmployeeRegister() = default;

bool EmployeeRegister::Cargar() {
    // Without the connection nothing is loaded, and the caller learns it from the false.
    if (!takeConnection(setup_.functionality)) {
        return false;
    }
    CargarEmpleados();
    return true;
}

// Lets the setup replace the row's picture. A row put in the list without this step would show the
// general picture among the register's own.
ListRow EmployeeRegister::mostrada(ListRow fila) const {
    if (setup_.picture) {
        fila.image = setup_.picture(fila.image);
    }
    return fila;
}

void EmployeeRegister::CargarEmpleados() {
    std::vector<ListRow> filas;
    const db::Status status = ListaUsuarios::CargarFilas(connection(), filas);
    for (ListRow& fila : filas) {
        fila = mostrada(std::move(fila));
    }
    // The rows go with the status of the query, so showRows gets the failure text even when
    // nothing was read.
    showRows(std::move(filas), status, setup_.loadFailure);
}

// Reads the whole list again only after a failure; callers pass the condition, so a refusal keeps
// the list as it stands.
void EmployeeRegister::Recargar(bool fallido) {
    if (fallido) {
        CargarEmpleados();
    }
}

void EmployeeRegister::MostrarDetalle() {
    // Both an empty list and a negative current row mean that there is no employee to open.
    const int elegido = lvwVista->current();
    if (lvwVista->count() == 0 || elegido < 0) {
        return;
    }
    setBusyPointer();
    // Column 1 holds the name. A null window means that there is nothing to show, but the pointer
    // still has to be restored below.
    if (QWidget* detalle = setup_.openDetail(session_, lvwVista->code(elegido), lvwVista->text(elegido, 1))) {
        showOver(*detalle, this);
    }
    setDefaultPointer();
}

void EmployeeRegister::NuevoRegistro() {
    setBusyPointer();
    // The empty code and name ask for a new employee's detail.
    if (QWidget* detalle = setup_.openDetail(session_, QString(), QString())) {
        showOver(*detalle, this);
    }
    setDefaultPointer();
}

void EmployeeRegister::ImportarExcel() {
    // The store callback fills this vector and the shown callback reads it, both by reference, so
    // neither may run after this method has returned.
    std::vector<ImportacionEmpleados::Nuevo> nuevos;
    reports::importRegisterWorkbook(
        *this, {.grant = writeGrantFor(session_, setup_.functionality),
                .columns = ImportacionEmpleados::kColumnas,
                .progress = QStringLiteral("Importando empleados desde Excel ..."),
                .failure = QStringLiteral(
                    "Error de importación. Se ha producido un error al importar los empleados desde Excel."),
                .store =
                    [this, &nuevos](const std::vector<reports::FilaHoja>& filas) {
                        return ImportacionEmpleados::Importar(connection(), filas, nuevos);
                    },
                .shown =
                    [this, &nuevos] {
                        for (const ImportacionEmpleados::Nuevo& nuevo : nuevos) {
                            // The imported rows are appended one by one from what the import
                            // handed back, without reading the list again.
                            lvwVista->model().append(
                                mostrada(ListaUsuarios::Fila(nuevo.fila, nuevo.cargo, nuevo.perfil)));
                        }
                    },
                .reload = [this] { Recargar(true); }});
}

void EmployeeRegister::ExportarExcel() {
    ExportacionEmpleados exportacion(session_, *this, *lvwVista);
    reports::SeleccionarPlantillaExportacion(session_, exportacion);
    lvwVista->focusList();
}

// A removal needs only the row's code; a refresh also needs its texts and picture.
void EmployeeRegister::Actualizar(ListRow fila, bool booBorrar) {
    if (booBorrar) {
        lvwVista->removeRow(fila.code);
        return;
    }
    lvwVista->refreshRow(mostrada(std::move(fila)));
}

// Walks the application's top-level windows, and the cast leaves out those that are not employee
// registers. Each register works on its own copy of the row, because its setup may choose another
// picture for it.
void EmployeeRegister::ActualizarAbiertos(const ListRow& fila, bool booBorrar) {
    for (QWidget* ventana : QApplication::topLevelWidgets()) {
        if (auto* registro = qobject_cast<EmployeeRegister*>(ventana)) {
            registro->Actualizar(fila, booBorrar);
        }
    }
}

} // namespace dovra
