#include <nonconformities/no_conformidades_a.h>

#include <nonconformities/hoja_auditoria_exportacion.h>
#include <nonconformities/hoja_auditoria_lectura.h>

#include <foundation/editing_controller.h>
#include <reports/libro_ficha.h>
#include <spreadsheet/workbook.h>

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace dovra {

// The workbook is read whole before anything changes: one that cannot be read, or has no sheet "Hoja1",
// leaves the window as it was and says so. A list takes only a text that is one of its entries.
void NoConformidadesA::ImportarExcel() {
    if (!controller_->booAccesoEscritura()) {
        return;
    }
    std::optional<spreadsheet::Workbook> libro = reports::ElegirLibroFicha(this);
    if (!libro) {
        return;
    }
    const NoConformidadLeida leida = LeerHojaAuditoria(*libro->sheet(QStringLiteral("Hoja1")));
    if (leida.fecha) {
        dtpFAlta->setDate(*leida.fecha);
    }
    TxtDetector->setText(leida.detector);
    reports::ElegirEntradaHoja(*TxtOrigen, leida.origen);
    reports::ElegirEntradaHoja(*TxtGravedad, leida.gravedad);
    TxtDescripcion->setPlainText(leida.descripcion);
}

void NoConformidadesA::ExportarExcel() {
    ExportacionAuditoria origen(*this);
    reports::SeleccionarPlantillaExportacion(session_, origen);
}

} // namespace dovra
