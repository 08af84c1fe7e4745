#pragma once

#include <reports/record_sheet_export.h>

namespace dovra {

class NoConformidadesA;

// The audit entry's export: the markers of export point 5, or the plain sheet that its import reads back,
// from what the window shows, saved or not.
class ExportacionAuditoria final : public reports::RecordSheetExport {
public:
    explicit ExportacionAuditoria(NoConformidadesA& ventana);

    qint32 puntoExportacion() const override { return 5; }
    QString mensajeProgreso() const override;
    QString mensajeErrorHojaSimple() const override;
    QList<Marca> Marcas() const override;

private:
    QVariant Valor(qint32 paso) const override;

    NoConformidadesA& ventana_;
};

// The cells of the plain sheet that the import reads.
namespace CeldasAuditoria {
inline constexpr const char* kFecha = "C2";
inline constexpr const char* kDetector = "E2";
inline constexpr const char* kOrigen = "A5";
inline constexpr const char* kGravedad = "C5";
inline constexpr const char* kDescripcion = "A8";
} // namespace CeldasAuditoria

} // namespace dovra
