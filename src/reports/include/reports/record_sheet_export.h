#pragma once

#include <reports/exportar_plantilla.h>

#include <span>

// The export of a window that shows one record, whose plain sheet puts each label above its value.
namespace dovra::reports {

// A record window's export: each step of the plain sheet writes one pair, its label as text and its value
// below or beside it (a QDate as a date, anything else as text, never as a formula); the sheet then has
// columns A to E and their rows fitted, column A 30 wide and the label cells filled with colour index 37.
// The window supplies the pairs, the values and the template's markers.
class RecordSheetExport : public OrigenFicha {
public:
    struct Pair {
        const char* label;
        const char* labelCell;
        // Null: the step writes only the label, and the window's EscribirPaso writes the rest.
        const char* valueCell;
    };

    RecordSheetExport(QWidget& window, std::span<const Pair> pairs) : window_(window), pairs_(pairs) {}

    QWidget* ventana() const override { return &window_; }
    qint32 pasosHojaSimple() override { return qint32(pairs_.size()); }
    ErrorInfo EscribirCabecera(spreadsheet::Worksheet&) override { return {}; }
    ErrorInfo EscribirPaso(spreadsheet::Worksheet& hoja, qint32 paso) override;
    ErrorInfo FormatearHoja(spreadsheet::Worksheet& hoja) override;

protected:
    const Pair& pair(qint32 paso) const { return pairs_[std::size_t(paso)]; }
    // The value of step paso, as the window shows it.
    virtual QVariant Valor(qint32 paso) const = 0;

private:
    QWidget& window_;
    std::span<const Pair> pairs_;
};

} // namespace dovra::reports
