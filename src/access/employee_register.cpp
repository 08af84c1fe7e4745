#include <access/employee_register.h>

#include <access/exportar_usuarios.h>
#include <access/imagenes_acceso.h>
#include <access/importar_usuarios.h>
#include <access/lista_usuarios.h>
#include <db/recordset.h>
#include <foundation/consultas.h>
#include <foundation/ficheros.h>
#include <foundation/permissions.h>
#include <foundation/pointer.h>
#include <foundation/register_commands.h>
#include <foundation/register_list.h>
#include <foundation/session.h>
#include <foundation/twips.h>
#include <foundation/write_grant.h>
#include <reports/estado_importar.h>
#include <reports/plantilla_ficheros.h>

#include <QApplication>
#include <QKeyEvent>

namespace dovra {

EmployeeRegister::EmployeeRegister(Session& session, EmployeeRegisterSetup setup)
    : WindowBase(setup.window), session_(session), setup_(std::move(setup)) {
    addTitleBand(QStringLiteral("Listado de empleados"), setup_.titlePicture);

    lvwVista = new RegisterList(this, ListaUsuarios::Columnas(), true);
    lvwVista->setGeometry(
        twipsRect(setup_.list.left(), setup_.list.top(), setup_.list.width(), setup_.list.height()));
    lvwVista->model().setImages(setup_.pictures);

    ListBehaviour comportamiento;
    comportamiento.commands = {
        ImagenesAcceso::Orden("mnuModificar", "Detalle ...", "botDetalle", setup_.detailToolTip, "detalle",
                              false, [this] { MostrarDetalle(); }),
        ImagenesAcceso::Orden("mnuNuevo", "Nuevo ...", "botNuevo", " Nuevo elemento ", "nuevo", true,
                              [this] { NuevoRegistro(); }),
        ImagenesAcceso::Orden("mnuBorrar", "Borrar", "BotBorrar", " Borrar elementos seleccionados ",
                              "borrar", true, [this] { BorrarEmpleados(); }),
        ImagenesAcceso::Orden("mnuBaja", "Dar de baja", "botBaja",
                              " Dar de baja/alta los elementos seleccionados ", "baja", true,
                              [this] { DarDeBaja(); }),
    };
    if (setup_.separatedPopup) {
        comportamiento.commands << ListCommand::separator(QStringLiteral("mnuSep2"));
    }
    comportamiento.commands << ImagenesAcceso::Orden("mnuImportar", "Importar desde Excel ...", "BotImportar",
                                                     " Importar desde Excel ", "importar", true,
                                                     [this] { ImportarExcel(); })
                            << ImagenesAcceso::Orden("mnuExportar", "Exportar a Excel", "BotExportar",
                                                     " Exportar a Excel ", "exportar", false,
                                                     [this] { ExportarExcel(); });
    if (setup_.separatedPopup) {
        comportamiento.commands << ListCommand::separator(QStringLiteral("mnuSep4"));
    }
    comportamiento.commands << ImagenesAcceso::Orden("mnuExpVcard", "Exportar a vCard", "botExpVCard",
                                                     " Exportar elementos seleccionados a vCard ",
                                                     "exportar_vcard", false,
                                                     [this] { ExportarUsuarios::VCard(this, *lvwVista); })
                            << ListCommand::separator(QStringLiteral("mnuSep1"))
                            << ListCommand::selection(ListCommand::Kind::SelectAll, QStringLiteral("mnuTodo"),
                                                      QStringLiteral("Seleccionar todo"))
                            << ListCommand::selection(ListCommand::Kind::Invert,
                                                      QStringLiteral("mnuInvertir"),
                                                      QStringLiteral("Invertir selección"))
                            << ListCommand::separator(QStringLiteral("mnuSep3"))
                            << ImagenesAcceso::Orden("", "", "BotCancelar", " Cerrar la ventana ", "cerrar",
                                                     false, [this] { close(); });
    const QString detalle = QStringLiteral("mnuModificar");
    comportamiento.keys = {{QKeyCombination(Qt::Key_Return), detalle},
                           {QKeyCombination(Qt::Key_Enter), detalle},
                           {QKeyCombination(Qt::Key_Space), detalle},
                           {QKeyCombination(Qt::Key_Insert), QStringLiteral("mnuNuevo")},
                           {QKeyCombination(Qt::Key_Delete), QStringLiteral("mnuBorrar")},
                           {QKeyCombination(Qt::ControlModifier, Qt::Key_E), QStringLiteral("mnuTodo")}};
    comportamiento.popupDefault = detalle;
    comportamiento.doubleClick = detalle;
    comportamiento.firstButton = QRect(setup_.buttonsLeft, setup_.list.top(), 1335, 375);
    comportamiento.viewButtons = QPoint(120, setup_.list.top());
    comandos_ = new RegisterCommands(*this, *lvwVista, std::move(comportamiento));
}

EmployeeRegister::~EmployeeRegister() = default;

bool EmployeeRegister::Cargar() {
    conexion_.emplace(session_.pool);
    if (!conexion_->taken()) {
        conexion_.reset();
        return false;
    }
    setBusyPointer();
    booAccesoEscritura = Consultas::PermisoEscritura(session_, setup_.functionality);
    comandos_->setWriteAccess(booAccesoEscritura);
    CargarEmpleados();
    return true;
}

ListRow EmployeeRegister::mostrada(ListRow fila) const {
    if (setup_.picture) {
        fila.image = setup_.picture(fila.image);
    }
    return fila;
}

void EmployeeRegister::CargarEmpleados() {
    std::vector<ListRow> filas;
    const db::Status status = ListaUsuarios::CargarFilas(conexion_->connection(), filas);
    for (ListRow& fila : filas) {
        fila = mostrada(std::move(fila));
    }
    lvwVista->load(std::move(filas));
    if (!status.ok()) {
        Ficheros::MostrarError(this, true, setup_.loadFailure, status);
    }
}

void EmployeeRegister::Recargar(bool fallido) {
    if (fallido) {
        CargarEmpleados();
    }
}

void EmployeeRegister::MostrarDetalle() {
    const int elegido = lvwVista->current();
    if (lvwVista->count() == 0 || elegido < 0) {
        return;
    }
    setBusyPointer();
    if (QWidget* detalle = setup_.openDetail(session_, lvwVista->code(elegido), lvwVista->text(elegido, 1))) {
        detalle->show();
    }
    setDefaultPointer();
}

void EmployeeRegister::NuevoRegistro() {
    setBusyPointer();
    if (QWidget* detalle = setup_.openDetail(session_, QString(), QString())) {
        detalle->show();
    }
    setDefaultPointer();
}

void EmployeeRegister::ImportarExcel() {
    if (!ConfirmarPermisoEscritura(this, writeGrantFor(session_, setup_.functionality))) {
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
        Recargar(true);
        return;
    }
    for (const ImportacionEmpleados::Nuevo& nuevo : nuevos) {
        lvwVista->model().append(mostrada(ListaUsuarios::Fila(nuevo.fila, nuevo.cargo, nuevo.perfil)));
    }
    lvwVista->focusList();
}

void EmployeeRegister::ExportarExcel() {
    ExportacionEmpleados exportacion(session_, *this, *lvwVista);
    reports::SeleccionarPlantillaExportacion(session_, exportacion);
    lvwVista->focusList();
}

void EmployeeRegister::Actualizar(ListRow fila, bool booBorrar) {
    if (booBorrar) {
        lvwVista->removeRow(fila.code);
        return;
    }
    lvwVista->refreshRow(mostrada(std::move(fila)));
}

void EmployeeRegister::ActualizarAbiertos(const ListRow& fila, bool booBorrar) {
    for (QWidget* ventana : QApplication::topLevelWidgets()) {
        if (auto* registro = qobject_cast<EmployeeRegister*>(ventana)) {
            registro->Actualizar(fila, booBorrar);
        }
    }
}

void EmployeeRegister::keyPressEvent(QKeyEvent* evento) {
    if (evento->key() == Qt::Key_Escape) {
        close();
    } else {
        QWidget::keyPressEvent(evento);
    }
}

void EmployeeRegister::changeEvent(QEvent* evento) {
    if (evento->type() == QEvent::ActivationChange && isActiveWindow()) {
        setDefaultPointer();
    }
    WindowBase::changeEvent(evento);
}

} // namespace dovra
