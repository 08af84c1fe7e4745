#include <incidences/incidencias.h>

#include <incidences/datos_alta_incidencia.h>
#include <incidences/exportacion_incidencia.h>
#include <incidences/hoja_incidencias.h>
#include <incidences/lectura_alta_incidencia.h>
#include <incidences/mensajes_alta_incidencia.h>

#include <foundation/consultas.h>
#include <foundation/editing_controller.h>
#include <foundation/ficheros.h>
#include <foundation/pointer.h>
#include <foundation/session.h>
#include <reports/importar_hoja.h>
#include <reports/plantilla_ficheros.h>
#include <spreadsheet/workbook.h>

#include <QComboBox>
#include <QDateEdit>
#include <QListWidget>
#include <QPlainTextEdit>

namespace dovra {
namespace {

// Selects the entry whose text is the sheet's exactly; a text the list does not hold leaves it as it was.
void elegirTexto(QComboBox& combo, const QString& texto) {
    const int posicion = combo.findText(texto, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (posicion >= 0) {
        combo.setCurrentIndex(posicion);
    }
}

} // namespace

// The workbook is read whole before anything changes: one that cannot be read, or has no sheet "Hoja1",
// leaves the window as it was and says so.
void Incidencias::ImportarExcel() {
    if (!controller_->booAccesoEscritura() || cargaFallida_) {
        return;
    }
    const QString fichero = Consultas::SeleccionarFichero(this, reports::FiltroLibrosExcel());
    if (fichero.isEmpty()) {
        return;
    }
    setBusyPointer();
    auto libro = spreadsheet::Workbook::open(fichero);
    HojaIncidencias::NombresCodigos empleados;
    const db::Status leidos = DatosAltaIncidencia::CargarEmpleados(session_.cnnConexion, empleados);
    setDefaultPointer();
    if (!libro.ok()) {
        Ficheros::MostrarError(this, true, MensajesAltaIncidencia::ErrorLecturaLibro(),
                               reports::ErrorDeHoja(libro.status()));
        return;
    }
    const spreadsheet::Worksheet* hoja = libro->sheet(QStringLiteral("Hoja1"));
    if (!hoja) {
        Ficheros::MostrarError(this, false, MensajesAltaIncidencia::SinHoja1());
        return;
    }
    if (!leidos.ok()) {
        Ficheros::MostrarError(this, true, MensajesAltaIncidencia::ErrorCarga(), leidos);
        return;
    }
    const IncidenciaImportada leida = LeerHojaAltaIncidencia(*hoja);
    if (leida.fecha) {
        dtpFAlta->setDate(*leida.fecha);
    }
    elegirTexto(*TxtDetector, leida.detector);
    elegirTexto(*TxtOrigen, leida.origen);
    elegirTexto(*TxtGravedad, leida.gravedad);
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
