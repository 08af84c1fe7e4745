// How a template is filled: a band per list row, or the markers of one record anywhere in the sheet.
#include <reports/exportar_plantilla.h>
#include <reports/exportar_progreso.h>

namespace dovra::reports {

namespace {

QString direccion(const QString& columna, qint32 fila) {
    return columna + QString::number(fila);
}

} // namespace

ErrorInfo OrigenLista::RellenarPlantilla(HojaExcel& hoja, bool insertar, ProgresoExportacion& progreso) {
    const QList<Marca> marcas = Marcas();
    QStringList strMarcas;
    for (const Marca& marca : marcas) {
        strMarcas << marca.texto;
    }
    QString primera;
    QString ultima;
    qint32 filaBanda = 0;
    LocalizarCamposPlantilla(hoja, strMarcas, primera, ultima, filaBanda);

    // Each row first copies its band, raw markers and all, to the row below, where it becomes the band of
    // the next list row; the last row is filled in place.
    qint32 fila = filaBanda;
    const qint32 total = filas();
    for (qint32 posicion = 0; posicion < total; ++posicion) {
        progreso.Incrementa();
        const RowValues leidos = ValoresFila(posicion);
        if (!leidos.ok()) {
            return leidos.status();
        }
        if (!leidos.value()) {
            continue;
        }
        const QVariantList& valores = *leidos.value();
        const QString banda = direccion(primera, fila) + u':' + direccion(ultima, fila);
        if (posicion < total - 1) {
            const spreadsheet::Status copiada =
                hoja.hoja().copyBand(banda, direccion(primera, fila + 1),
                                     insertar ? spreadsheet::BandMode::Insert : spreadsheet::BandMode::Paste);
            if (!copiada.ok()) {
                return ErrorDeHoja(copiada);
            }
        }
        for (qsizetype indice = 0; indice < marcas.size(); ++indice) {
            const Marca& marca = marcas.at(indice);
            const QVariant valor = valores.value(indice);
            const spreadsheet::Status escrita =
                marca.celdaCompleta ? EstablecerFormulaMarcaEnRango(hoja, marca.texto, valor, banda)
                                    : ReemplazarMarcaEnRango(hoja, marca.texto, valor, banda);
            if (!escrita.ok()) {
                return ErrorDeHoja(escrita);
            }
        }
        ++fila;
    }
    return {};
}

ErrorInfo OrigenFicha::RellenarPlantilla(HojaExcel& hoja, bool, ProgresoExportacion& progreso) {
    for (const Marca& marca : Marcas()) {
        const spreadsheet::Status escrita = marca.celdaCompleta
                                                ? EstablecerFormulaMarca(hoja, marca.texto, marca.valor)
                                                : ReemplazarMarca(hoja, marca.texto, marca.valor);
        if (!escrita.ok()) {
            return ErrorDeHoja(escrita);
        }
        progreso.Incrementa();
    }
    return {};
}

} // namespace dovra::reports
