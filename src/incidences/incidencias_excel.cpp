#include <incidences/incidencias.h>

#include <incidences/datos_alta_incidencia.h>
#include <incidences/exportacion_incidencia.h>
#include <incidences/hoja_incidencias.h>
#include <incidences/lectura_alta_incidencia.h>
#include <incidences/mensajes_alta_incidencia.h>

#include <foundation/editing_controller.h>
#include <foundation/ficheros.h>
#include <foundation/session.h>
#include <reports/libro_ficha.h>
#include <spreadsheet/workbook.h>

#include <QComboBox>
#include <QDateEdit>
#include <QListWidget>
#include <QPlainTextEdit>

namespace dovra {

// The workbook is read whole before anything changes: one that cannot be read, or has no sheet "Hoja1",
// leaves the window as it was and says so.
void Incidencias::ImportarExcel() {
    if (!controller_->booAccesoEscritura() || loadFailed_) {
        return;
    }
    std::optional<spreadsheet::Workbook> libro = reports::ElegirLibroFicha(this);
    if (!libro) {
        return;
    }
    HojaIncidencias::NombresCodigos empleados;
    const db::Status leidos = DatosAltaIncidencia::CargarEmpleados(session_.cnnConexion, empleados);
    if (!leidos.ok()) {
        Ficheros::MostrarError(this, true, MensajesAltaIncidencia::ErrorCarga(), leidos);
        return;
    }
    const spreadsheet::Worksheet& hoja = *libro->sheet(QStringLiteral("Hoja1"));
    const IncidenciaImportada leida = LeerHojaAltaIncidencia(hoja);
    if (leida.fecha) {
        dtpFAlta->setDate(*leida.fecha);
    }
    reports::ElegirEntradaHoja(*TxtDetector, leida.detector);
    reports::ElegirEntradaHoja(*TxtOrigen, leida.origen);
    reports::ElegirEntradaHoja(*TxtGravedad, leida.gravedad);
    TxtDescripcion->setPlainText(leida.descripcion);
    TxtSolucion->setPlainText(leida.solucion);
    // Deciders by name, any employee's; a name of no employee, or of several, is passed over.
    const QStringList antes = CodigosDecisores();
    lvwDecisores->clear();
    for (const QString& nombre : leida.decisores) {
        if (const QString codigo = empleados.Codigo(nombre); !codigo.isEmpty()) {
            AnadirDecisor(codigo, nombre);
        }
    }
    if (CodigosDecisores() != antes) {
        controller_->setModified();
    }
}

void Incidencias::ExportarExcel() {
    ExportacionIncidencia origen(*this);
    reports::SeleccionarPlantillaExportacion(session_, origen);
}

} // namespace dovra
