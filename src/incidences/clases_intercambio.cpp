/*
 * Moves incidence classes between the register and workbooks. The import hands a shared routine
 * the steps it needs: one stores the new classes in a single transaction, one appends them to the
 * list, one reads the list again. The export first gathers its data under the busy pointer and
 * goes on to the choice of template only if that reading succeeded.
 */
#include <incidences/clases_incidencias.h>

#include <db/connection.h>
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
#include <reports/register_import.h>

// The register's exchange with workbooks: the import of new classes from sheet "Hoja1", and the export
// through the template of point 11 or the plain sheet.
namespace dovra {
namespace {

// Every new class of the rows, in one transaction of the register's connection: the stored codes read
// once, and compared in memory as the database compares them.
db::Status importar(db::Connection& conexion, const std::vector<reports::FilaHoja>& filas,
                    std::vector<ClaseFila>& nuevas) {
    std::vector<ClaseFila> existentes;
    // Opened before the codes are read, so the reading and the inserts share one transaction. The
    // early returns below leave without a commit, and the guard then rolls back what was inserted.
    db::TransactionGuard transaccion(conexion);
    db::Status status = DatosClases::CargarClases(conexion, existentes);
    if (!status.ok()) {
        return status;
    }
    reports::CodeSet codigos;
    for (const ClaseFila& clase : existentes) {
        codigos.insert(clase.CIN1COD);
    }
    // Filled before the first insert, so nuevas names stored classes only once this function has
    // returned success.
    nuevas = HojaClases::ClasesNuevas(filas, codigos);
    for (const ClaseFila& clase : nuevas) {
        // The first failed insert ends the run: either all the new classes are stored or none.
        if (status = DatosClases::Insertar(conexion, clase); !status.ok()) {
            return status;
        }
    }
    return transaccion.commit();
}

} // namespace

void ClasesIncidencias::ImportarExcel() {
    // Links two of the steps below: store fills it and shown reads it. Both hold it by reference,
    // so they must run before this method returns.
    std::vector<ClaseFila> nuevas;
    reports::importRegisterWorkbook(*this, {.grant = writeGrantFor(session_, DatosClases::Funcionalidad()),
                                            .columns = HojaClases::kColumnas,
                                            .progress = MensajesClases::ProgresoImportar(),
                                            .failure = MensajesClases::ErrorImportar(),
                                            .store =
                                                [this, &nuevas](const std::vector<reports::FilaHoja>& filas) {
                                                    return importar(connection(), filas, nuevas);
                                                },
                                            .shown =
                                                [this, &nuevas] {
                                                    // Appends just the new rows, which spares a second
                                                    // reading of the table.
                                                    for (const ClaseFila& clase : nuevas) {
                                                        lvwVista->model().append(ListaClases::Fila(clase));
                                                    }
                                                },
                                            .reload = [this] { CargarLista(); }});
}

void ClasesIncidencias::ExportarExcel() {
    setBusyPointer();
    // Receives the outcome of the reading done while exportacion is built, so it is declared first
    // and tested after.
    db::Status leido;
    ExportacionClases exportacion(*this, *lvwVista, session_.cnnConexion, leido);
    // Restored before the test, so that neither the error message nor the template choice appears
    // under a busy pointer.
    setDefaultPointer();
    if (!leido.ok()) {
        Ficheros::MostrarError(this, true, MensajesClases::ErrorExportarHoja(), leido);
        return;
    }
    reports::SeleccionarPlantillaExportacion(session_, exportacion);
}

} // namespace dovra
