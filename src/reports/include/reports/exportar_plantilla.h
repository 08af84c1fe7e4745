#pragma once

#include <foundation/error_info.h>
#include <reports/exportar_marcas.h>
#include <result/result.h>
#include <spreadsheet/status.h>

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <utility>

class QWidget;

namespace dovra {
struct Session;
}

namespace dovra::spreadsheet {
class SheetStream;
class Worksheet;
} // namespace dovra::spreadsheet

// The export of a window to a new workbook: through the export template of the window's export point
// when template export is switched on for it and templates exist, or as a plain sheet. An exporting
// window supplies what differs (an OrigenLista or an OrigenFicha) and calls SeleccionarPlantillaExportacion.
namespace dovra::reports {

class ProgresoExportacion;

// What every exporting window supplies.
class OrigenExportacion {
public:
    virtual ~OrigenExportacion() = default;

    // The exporting window: messages and the progress take its title band, and the chooser shows over it.
    virtual QWidget* ventana() const = 0;
    // Its export point (PLAFUP.FUP1COD).
    virtual qint32 puntoExportacion() const = 0;
    // The menu group whose placement of the point holds the switch; empty: the first placement found.
    virtual QString grupoInterruptor() const { return {}; }
    virtual QString mensajeProgreso() const = 0;
    virtual QString mensajeProgresoHojaSimple() const { return mensajeProgreso(); }
    virtual QString mensajeErrorHojaSimple() const = 0;
    // The name of the new workbook's file: by default the window's title.
    virtual QString nombreLibro() const;

    // Filling a template: the progress steps it counts before the last one, and the filling itself.
    // insertar is false when the template holds "[NO INSERTAR]".
    virtual qint32 pasosPlantilla() = 0;
    virtual ErrorInfo RellenarPlantilla(HojaExcel& hoja, bool insertar, ProgresoExportacion& progreso) = 0;

    // The plain sheet, when no template serves: the steps it counts (each followed by a progress step),
    // and the export through it, which writes the steps and shows the sheet as far as they got (how the
    // sheet is written: OrigenLista, OrigenFicha).
    virtual qint32 pasosHojaSimple() = 0;
    virtual void ExportarHojaSimple() = 0;
};

// A list row's values for the template's markers, none when its record is gone, or the failure that kept
// them from being read.
using RowValues = result::Result<std::optional<QVariantList>, ShownFailures>;

// A list window: every row of its list fills one band of the template.
class OrigenLista : public OrigenExportacion {
public:
    struct Marca {
        QString texto;
        bool celdaCompleta = false; // the cell takes the whole value instead of the marker's place in it
    };
    virtual QList<Marca> Marcas() const = 0;
    virtual qint32 filas() = 0;
    // The values of the markers for list row fila (from 0), in the order of Marcas(); none when the row's
    // record no longer exists, and the row is then left out. A number or a QDate from a
    // numeric or date column fills a cell that holds only its marker as a number or date (see
    // exportar_marcas.h); texts, codes among them, stay texts.
    virtual RowValues ValoresFila(qint32 fila) = 0;

    qint32 pasosPlantilla() override { return filas() + 1; }
    ErrorInfo RellenarPlantilla(HojaExcel& hoja, bool insertar, ProgresoExportacion& progreso) override;
    // The plain sheet goes to its file row by row as it is written, never held whole, so its layout is
    // declared before its rows: the header's texts in row 1 from column A, filled with colour 37
    // (#99CCFF); the header's columns as wide as their widest texts, but for those given a width here,
    // and every row as high as its tallest text.
    struct FormatoHoja {
        QStringList cabeceras;
        QList<std::pair<QString, double>> anchos; // a range of columns ("B:B") and its width
    };
    virtual FormatoHoja formatoHoja() const = 0;
    // Writes step paso (from 0) into sheet row paso + 2, texts always as texts; the steps come in order.
    virtual ErrorInfo EscribirPaso(spreadsheet::SheetStream& hoja, qint32 paso) = 0;

    qint32 pasosHojaSimple() override { return filas(); }
    void ExportarHojaSimple() final;
};

// A record window: the markers of the one record it shows are replaced anywhere in the sheet.
class OrigenFicha : public OrigenExportacion {
public:
    struct Marca {
        QString texto;
        QVariant valor; // as in OrigenLista::ValoresFila
        bool celdaCompleta = false;
    };
    virtual QList<Marca> Marcas() const = 0;

    qint32 pasosPlantilla() override { return qint32(Marcas().size()) + 1; }
    ErrorInfo RellenarPlantilla(HojaExcel& hoja, bool insertar, ProgresoExportacion& progreso) override;

    // The plain sheet is held whole until shown, as its labels and values go back and forth between
    // cells: the header, one step per exported piece, then the formats.
    virtual ErrorInfo EscribirCabecera(spreadsheet::Worksheet& hoja) = 0;
    virtual ErrorInfo EscribirPaso(spreadsheet::Worksheet& hoja, qint32 paso) = 0;
    virtual ErrorInfo FormatearHoja(spreadsheet::Worksheet& hoja) = 0;
    void ExportarHojaSimple() final;
};

// Decides between template and plain sheet and runs the export: the point's switch row, then its Excel
// templates: the default one, or the one the user chooses in PlantillasSel (cancelling exports nothing).
void SeleccionarPlantillaExportacion(Session& session, OrigenExportacion& origen);

// A failure of the spreadsheet layer, as the error dialogs show it.
ErrorInfo ErrorDeHoja(const spreadsheet::Status& estado);

} // namespace dovra::reports
