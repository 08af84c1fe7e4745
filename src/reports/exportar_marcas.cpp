#include <reports/exportar_marcas.h>

#include <spreadsheet/cell_address.h>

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
        if (!encontrada.value() || (!celdas.isEmpty() && *encontrada.value() == celdas.first())) {
            return celdas;
        }
        celdas.append(*encontrada.value());
        despues = celdas.last();
    }
}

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

bool BuscarSiguienteMarca(HojaExcel& hoja) {
    const auto encontrada = hoja.hoja().find(hoja.ultimaMarca, hoja.seleccion, hoja.celdaActiva);
    if (!encontrada.ok() || !encontrada.value()) {
        return false;
    }
    const CellPosition celda = *encontrada.value();
    if (celda.row > hoja.celdaActiva.row || celda.column > hoja.celdaActiva.column) {
        hoja.celdaActiva = celda;
        return true;
    }
    return false;
}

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

bool ColumnaMenor(const QString& a, const QString& b) {
    return spreadsheet::columnNumber(a) < spreadsheet::columnNumber(b);
}

bool ColumnaMayor(const QString& a, const QString& b) {
    return spreadsheet::columnNumber(a) > spreadsheet::columnNumber(b);
}

spreadsheet::Status ReemplazarMarca(HojaExcel& hoja, const QString& marca, const QString& valor) {
    return ReemplazarMarcaEnRango(hoja, marca, valor, kAreaReemplazo);
}

spreadsheet::Status ReemplazarMarcaEnRango(HojaExcel& hoja, const QString& marca, const QString& valor,
                                           const QString& rango) {
    const auto celdas = celdasConMarca(hoja.hoja(), marca, rango);
    if (!celdas.ok()) {
        return celdas.status();
    }
    for (const CellPosition& celda : celdas.value()) {
        QString texto = hoja.hoja().text(celda);
        texto.replace(marca, valor, Qt::CaseInsensitive);
        const spreadsheet::Status escrita = hoja.hoja().setText(celda, texto);
        if (!escrita.ok()) {
            return escrita;
        }
    }
    return spreadsheet::Status::success();
}

spreadsheet::Status EstablecerFormulaMarca(HojaExcel& hoja, const QString& marca, const QString& texto) {
    return EstablecerFormulaMarcaEnRango(hoja, marca, texto, kAreaReemplazo);
}

spreadsheet::Status EstablecerFormulaMarcaEnRango(HojaExcel& hoja, const QString& marca, const QString& texto,
                                                  const QString& rango) {
    return hoja.hoja().replaceCells(marca, texto, rango);
}

} // namespace dovra::reports
