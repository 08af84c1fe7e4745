#include <reports/libro_ficha.h>

#include <foundation/consultas.h>
#include <foundation/ficheros.h>
#include <foundation/pointer.h>
#include <reports/exportar_plantilla.h>
#include <reports/plantilla_ficheros.h>
#include <spreadsheet/cell_address.h>
#include <spreadsheet/worksheet.h>

#include <QComboBox>

namespace dovra::reports {
namespace {

spreadsheet::CellPosition celda(const char* direccion) {
    return *spreadsheet::CellPosition::parse(QLatin1String(direccion));
}

} // namespace

ErrorInfo EscribirParFicha(spreadsheet::Worksheet& hoja, const char* celdaEtiqueta, const QString& etiqueta,
                           const char* celdaValor, const QVariant& valor) {
    if (ErrorInfo error = ErrorDeHoja(hoja.setText(celda(celdaEtiqueta), etiqueta)); !error.ok()) {
        return error;
    }
    return ErrorDeHoja(valor.typeId() == QMetaType::QDate
                           ? hoja.setDate(celda(celdaValor), valor.toDate())
                           : hoja.setText(celda(celdaValor), valor.toString()));
}

ErrorInfo FormatearHojaFicha(spreadsheet::Worksheet& hoja, const QStringList& celdasEtiqueta) {
    for (const spreadsheet::Status& paso :
         {hoja.autoFitColumns(QStringLiteral("A:E")), hoja.autoFitRows(QStringLiteral("A:E")),
          hoja.setColumnWidth(QStringLiteral("A:A"), 30)}) {
        if (!paso.ok()) {
            return ErrorDeHoja(paso);
        }
    }
    for (const QString& direccion : celdasEtiqueta) {
        if (ErrorInfo error = ErrorDeHoja(hoja.setFillColorIndex(direccion, 37)); !error.ok()) {
            return error;
        }
    }
    return {};
}

std::optional<spreadsheet::Workbook> ElegirLibroFicha(QWidget* ventana) {
    const QString ruta = Consultas::SeleccionarFichero(ventana, FiltroLibrosExcel());
    if (ruta.isEmpty()) {
        return std::nullopt;
    }
    setBusyPointer();
    auto libro = spreadsheet::Workbook::open(ruta);
    setDefaultPointer();
    if (!libro.ok()) {
        Ficheros::MostrarError(ventana, true, ErrorLecturaLibro(), ErrorDeHoja(libro.status()));
        return std::nullopt;
    }
    if (!libro->sheet(QStringLiteral("Hoja1"))) {
        Ficheros::MostrarError(ventana, false, SinHoja1());
        return std::nullopt;
    }
    return std::move(libro.value());
}

void ElegirEntradaHoja(QComboBox& combo, const QString& texto) {
    const int posicion = combo.findText(texto, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (posicion >= 0) {
        combo.setCurrentIndex(posicion);
    }
}

QString ErrorLecturaLibro() {
    return QStringLiteral("Error de importación. No ha sido posible leer el libro de Excel seleccionado. "
                          "Compruebe que el fichero es un libro de Excel y que no está dañado.");
}

QString SinHoja1() {
    return QStringLiteral("Error de importación. El libro seleccionado no tiene ninguna hoja llamada "
                          "\"Hoja1\". No se ha importado nada.");
}

} // namespace dovra::reports
