/*
 * Finds markers in a template sheet and puts values in their place. BuscarMarca starts a search
 * and keeps marker, range and last hit in the HojaExcel, from where BuscarSiguienteMarca goes on;
 * LocalizarCamposPlantilla uses the pair to measure the band of fields. The replacing functions
 * leave that state alone: they collect the cells through celdasConMarca first and write
 * afterwards. Numbers and dates are written with their type where possible, so that the sheet can
 * calculate with them.
 */
#include <reports/exportar_marcas.h>

#include <spreadsheet/cell_address.h>
#include <spreadsheet/value_text.h>

#include <QList>

namespace dovra::reports {

using spreadsheet::CellPosition;

namespace {

// Follow-on searches per marker: ends a search that keeps taking the cells it finds for new ones.
constexpr int kBusquedasSiguientes = 100;

// Every cell of rango that holds the marker, each once, in search order.
spreadsheet::Result<QList<CellPosition>> celdasConMarca(spreadsheet::Worksheet& hoja, const QString& marca,
                                                        const QString& rango) {
    const auto area = spreadsheet::CellRange::parse(rango);
    if (!area) {
        return spreadsheet::Status::failure(QStringLiteral("El rango «%1» no es válido.").arg(rango));
    }
    QList<CellPosition> celdas;
    CellPosition despues = area->last; // the search starts behind it, so the first cell comes first
    while (true) {
        const auto encontrada = hoja.find(marca, rango, despues);
        if (!encontrada.ok()) {
            return encontrada.status();
        }
        // The search wraps round, so meeting the first hit again means that all have been seen:
        // B2, C5 and then B2 again give a list of two. No hit at all gives an empty list, which is
        // not a failure.
        if (!encontrada.value() || (!celdas.isEmpty() && *encontrada.value() == celdas.first())) {
            return celdas;
        }
        celdas.append(*encontrada.value());
        despues = celdas.last();
    }
}

// Goes by the type held, not by the content: a QString "12" is no number and will be written as
// text.
bool esNumero(const QVariant& valor) {
    switch (valor.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

bool tieneTipo(const QVariant& valor) {
    return esNumero(valor) || valor.typeId() == QMetaType::QDate;
}

// A value as it reads inside a text: dates in the short form, numbers with a decimal comma.
QString textoDe(const QVariant& valor) {
    if (valor.typeId() == QMetaType::QDate) {
        return valor.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    }
    if (esNumero(valor)) {
        return spreadsheet::numberText(valor.toDouble());
    }
    return valor.toString();
}

spreadsheet::Status escribirConTipo(spreadsheet::Worksheet& hoja, const CellPosition& celda,
                                    const QVariant& valor) {
    return valor.typeId() == QMetaType::QDate ? hoja.setDate(celda, valor.toDate())
                                              : hoja.setNumber(celda, valor.toDouble());
}

// Widens the column span with each cell, while the row stays that of the first one: D7, B7 and F9
// give columns B to F and row 7. Noting a cell twice changes nothing.
void anotarCelda(const CellPosition& celda, bool& primera, QString& columnaPrimera, QString& columnaUltima,
                 qint32& filaBanda) {
    const QString columna = LetraColumna(celda.column);
    if (primera) {
        primera = false;
        columnaPrimera = columna;
        columnaUltima = columna;
        filaBanda = celda.row;
        return;
    }
    if (ColumnaMenor(columna, columnaPrimera)) {
        columnaPrimera = columna;
    }
    if (ColumnaMayor(columna, columnaUltima)) {
        columnaUltima = columna;
    }
}

} // namespace

// Resets range, active cell and marker before searching, so each call starts afresh and drops the
// previous search. A failed read counts as not found, and then the active cell stays at A1.
bool BuscarMarca(HojaExcel& hoja, const QString& marca) {
    hoja.seleccion = kAreaBusqueda;
    hoja.celdaActiva = CellPosition{1, 1};
    hoja.ultimaMarca = marca;
    const auto encontrada = hoja.hoja().find(marca, hoja.seleccion, hoja.celdaActiva);
    if (!encontrada.ok() || !encontrada.value()) {
        return false;
    }
    hoja.celdaActiva = *encontrada.value();
    return true;
}

// Needs a BuscarMarca before it, whose marker and range it reuses, and moves the active cell only
// when it accepts a hit.
bool BuscarSiguienteMarca(HojaExcel& hoja) {
    const auto encontrada = hoja.hoja().find(hoja.ultimaMarca, hoja.seleccion, hoja.celdaActiva);
    if (!encontrada.ok() || !encontrada.value()) {
        return false;
    }
    const CellPosition celda = *encontrada.value();
    // A hit counts as new when it is lower or further right than the last one. Markers at D2 and
    // B5 would therefore keep finding each other, which is why the caller limits the number of
    // searches.
    if (celda.row > hoja.celdaActiva.row || celda.column > hoja.celdaActiva.column) {
        hoja.celdaActiva = celda;
        return true;
    }
    return false;
}

// Without any hit the columns stay empty and the row 0, which no real cell has. The row comes from
// the first marker found in the order of strMarcas, not from the topmost one.
void LocalizarCamposPlantilla(HojaExcel& hoja, const QStringList& strMarcas, QString& columnaPrimera,
                              QString& columnaUltima, qint32& filaBanda) {
    filaBanda = 0;
    columnaPrimera.clear();
    columnaUltima.clear();
    bool primera = true;
    for (const QString& marca : strMarcas) {
        bool encontrada = BuscarMarca(hoja, marca);
        if (encontrada) {
            anotarCelda(hoja.celdaActiva, primera, columnaPrimera, columnaUltima, filaBanda);
        }
        for (int busquedas = 0; encontrada && busquedas < kBusquedasSiguientes; ++busquedas) {
            encontrada = BuscarSiguienteMarca(hoja);
            if (encontrada) {
                anotarCelda(hoja.celdaActiva, primera, columnaPrimera, columnaUltima, filaBanda);
            }
        }
    }
}

QString LetraColumna(int columna) {
    return spreadsheet::columnName(columna);
}

// Compares by number because letters alone mislead: as text "AA" comes before "B", but it is
// column 27 against 2.
bool ColumnaMenor(const QString& a, const QString& b) {
    return spreadsheet::columnNumber(a) < spreadsheet::columnNumber(b);
}

bool ColumnaMayor(const QString& a, const QString& b) {
    return spreadsheet::columnNumber(a) > spreadsheet::columnNumber(b);
}

spreadsheet::Status ReemplazarMarca(HojaExcel& hoja, const QString& marca, const QVariant& valor) {
    return ReemplazarMarcaEnRango(hoja, marca, valor, kAreaReemplazo);
}

spreadsheet::Status ReemplazarMarcaEnRango(HojaExcel& hoja, const QString& marca, const QVariant& valor,
                                           const QString& rango) {
    // The cells are listed before anything is written, so a value that contains the marker itself
    // is not found and replaced again.
    const auto celdas = celdasConMarca(hoja.hoja(), marca, rango);
    if (!celdas.ok()) {
        return celdas.status();
    }
    const QString textoValor = textoDe(valor);
    for (const CellPosition& celda : celdas.value()) {
        QString texto = hoja.hoja().text(celda);
        // Only a cell with nothing but the marker can take a typed value. With 12.5, "[X]" becomes
        // a number, while "Total: [X]" becomes the text "Total: 12,5".
        const bool soloMarca = texto.compare(marca, Qt::CaseInsensitive) == 0;
        texto.replace(marca, textoValor, Qt::CaseInsensitive);
        const spreadsheet::Status escrita = soloMarca && tieneTipo(valor)
                                                ? escribirConTipo(hoja.hoja(), celda, valor)
                                                : hoja.hoja().setText(celda, texto);
        // Stops at the first failed cell; those before it keep their new content.
        if (!escrita.ok()) {
            return escrita;
        }
    }
    return spreadsheet::Status::success();
}

spreadsheet::Status EstablecerFormulaMarca(HojaExcel& hoja, const QString& marca, const QVariant& valor) {
    return EstablecerFormulaMarcaEnRango(hoja, marca, valor, kAreaReemplazo);
}

// Unlike ReemplazarMarcaEnRango, a number or date takes over the whole cell, even when other text
// stands beside the marker. Other values go to replaceCells as text.
spreadsheet::Status EstablecerFormulaMarcaEnRango(HojaExcel& hoja, const QString& marca,
                                                  const QVariant& valor, const QString& rango) {
    if (!tieneTipo(valor)) {
        return hoja.hoja().replaceCells(marca, valor.toString(), rango);
    }
    const auto celdas = celdasConMarca(hoja.hoja(), marca, rango);
    if (!celdas.ok()) {
        return celdas.status();
    }
    for (const CellPosition& celda : celdas.value()) {
        if (const spreadsheet::Status escrita = escribirConTipo(hoja.hoja(), celda, valor); !escrita.ok()) {
            return escrita;
        }
    }
    return spreadsheet::Status::success();
}

} // namespace dovra::reports
