#pragma once

#include <reports/record_sheet_export.h>

namespace dovra {

class Sugerencias;

// The entry window's export: the markers of export point 2, or the plain sheet that the import reads
// back, from what the window shows, saved or not.
class ExportacionAlta final : public reports::RecordSheetExport {
public:
    explicit ExportacionAlta(Sugerencias& ventana);

    qint32 puntoExportacion() const override { return 2; }
    QString grupoInterruptor() const override { return QStringLiteral("SUG"); }
    QString mensajeProgreso() const override;
    QString mensajeErrorHojaSimple() const override;
    QList<Marca> Marcas() const override;

private:
    QVariant Valor(qint32 paso) const override;

    Sugerencias& ventana_;
};

// The cells of the plain sheet, labels and values: the layout the import reads.
namespace HojaAlta {
inline constexpr const char* kFecha = "C2";
inline constexpr const char* kAutor = "E2";
inline constexpr const char* kDestinatario1 = "A5";
inline constexpr const char* kDestinatario2 = "A8";
inline constexpr const char* kDestinatario3 = "A11";
inline constexpr const char* kDescripcion = "A14";
} // namespace HojaAlta

} // namespace dovra
