#pragma once

#include <reports/record_sheet_export.h>

namespace dovra {

class Incidencias;

// The entry window's export: the markers of export point 1, or the plain sheet that the import reads back,
// from what the window shows, saved or not.
class ExportacionIncidencia final : public reports::RecordSheetExport {
public:
    explicit ExportacionIncidencia(Incidencias& ventana);

    qint32 puntoExportacion() const override { return 1; }
    QString grupoInterruptor() const override { return QStringLiteral("INC"); }
    QString mensajeProgreso() const override;
    QString mensajeErrorHojaSimple() const override;
    QList<Marca> Marcas() const override;

    ErrorInfo EscribirPaso(spreadsheet::Worksheet& hoja, qint32 paso) override;

private:
    QVariant Valor(qint32 paso) const override;

    Incidencias& ventana_;
};

// The cells of the plain sheet that the import reads.
namespace CeldasAltaIncidencia {
inline constexpr const char* kFecha = "C2";
inline constexpr const char* kDetector = "E2";
inline constexpr const char* kOrigen = "A5";
inline constexpr const char* kGravedad = "C5";
inline constexpr const char* kDescripcion = "A8";
inline constexpr const char* kSolucion = "A11";
// The first decider's row (from 1); the others follow, one a row, until an empty cell.
inline constexpr int kFilaDecisores = 14;
} // namespace CeldasAltaIncidencia

} // namespace dovra
