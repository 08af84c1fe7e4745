#include <incidences/clases_incidencias.h>

#include <db/connection.h>
#include <db/recordset.h>
#include <foundation/consultas.h>
#include <foundation/ficheros.h>
#include <foundation/pointer.h>
#include <foundation/register_list.h>
#include <foundation/session.h>
#include <foundation/write_grant.h>
#include <incidences/datos_clases.h>
#include <incidences/exportacion_clases.h>
#include <incidences/hoja_clases.h>
#include <incidences/lista_clases.h>
#include <incidences/mensajes_clases.h>
#include <reports/estado_importar.h>
#include <reports/plantilla_ficheros.h>

#include <QLabel>

// The register's exchange with workbooks: the import of new classes from sheet "Hoja1", and the export
// through the template of point 11 or the plain sheet.
namespace dovra {
namespace {

// Every new class of the rows, in one transaction of the register's connection: the stored codes read
// once, and compared in memory as the database compares them.
db::Status importar(db::Connection& conexion, const std::vector<reports::FilaHoja>& filas,
                    std::vector<ClaseFila>& nuevas) {
    std::vector<ClaseFila> existentes;
    db::TransactionGuard transaccion(conexion);
    db::Status status = DatosClases::CargarClases(conexion, existentes);
    if (!status.ok()) {
        return status;
    }
    reports::CodeSet codigos;
    for (const ClaseFila& clase : existentes) {
        codigos.insert(clase.CIN1COD);
    }
    nuevas = HojaClases::ClasesNuevas(filas, codigos);
    for (const ClaseFila& clase : nuevas) {
        if (status = DatosClases::Insertar(conexion, clase); !status.ok()) {
            return status;
        }
    }
    return transaccion.commit();
}

} // namespace

void ClasesIncidencias::ImportarExcel() {
    if (!ConfirmarPermisoEscritura(this, writeGrantFor(session_, DatosClases::Funcionalidad()))) {
        return;
    }
    const QString ruta = Consultas::SeleccionarFichero(this, reports::FiltroLibrosExcel());
    if (ruta.isEmpty()) {
        lvwVista->focusList();
        return;
    }
    setBusyPointer();
    std::vector<ClaseFila> nuevas;
    ErrorInfo error;
    {
        reports::EstadoImportar progreso(this);
        progreso.imgTitulo->setPixmap(imgTitulo->pixmap());
        progreso.labTitulo->setText(labTitulo->text());
        progreso.labMensajes->setText(MensajesClases::ProgresoImportar());
        progreso.show();
        auto filas =
            reports::LeerHojaImportacion(ruta, HojaClases::kColumnas, [&progreso] { progreso.Incrementa(); });
        if (!filas.ok()) {
            error = reports::ErrorDeHoja(filas.status());
        } else if (db::Status status = importar(connection(), filas.value(), nuevas); !status.ok()) {
            error = status;
        }
    }
    setDefaultPointer();
    if (!error.ok()) {
        db::Recordset ninguno;
        Ficheros::MostrarErrorRegistro(this, ninguno, true, MensajesClases::ErrorImportar(), error);
        // Nothing of the sheet was stored: the list shows the database as it is now.
        CargarLista();
        return;
    }
    for (const ClaseFila& clase : nuevas) {
        lvwVista->model().append(ListaClases::Fila(clase));
    }
    lvwVista->focusList();
}

void ClasesIncidencias::ExportarExcel() {
    setBusyPointer();
    db::Status leido;
    ExportacionClases exportacion(*this, *lvwVista, session_.cnnConexion, leido);
    setDefaultPointer();
    if (!leido.ok()) {
        Ficheros::MostrarError(this, true, MensajesClases::ErrorExportarHoja(), leido);
        return;
    }
    reports::SeleccionarPlantillaExportacion(session_, exportacion);
}

} // namespace dovra
