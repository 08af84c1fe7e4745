/*
 * Turns the rows of a class sheet into new classes, keeping those whose code is not yet in the
 * caller's set, and supplies the sheet's headers.
 */
#include <incidences/hoja_clases.h>

#include <foundation/lookups.h>

namespace dovra::HojaClases {

const QStringList& Cabeceras() {
    // "Descrpción" is the header the sheets have always carried; the import does not read row 1.
    static const QStringList cabeceras{QStringLiteral("Código"), QStringLiteral("Descrpción"),
                                       QStringLiteral("Tipo")};
    return cabeceras;
}

std::vector<ClaseFila> ClasesNuevas(const std::vector<reports::FilaHoja>& filas, reports::CodeSet& codigos) {
    std::vector<ClaseFila> nuevas;
    for (const reports::FilaHoja& fila : filas) {
        ClaseFila clase;
        clase.CIN1COD = reports::TextoDeCelda(fila, 0, LongitudClase::kCodigo);
        // insert both tests and records the code, so a code repeated in the sheet is taken from
        // its first row, and the caller's set also holds the new codes afterwards.
        if (clase.CIN1COD.isEmpty() || !codigos.insert(clase.CIN1COD).second) {
            continue;
        }
        clase.CINCDES = reports::TextoDeCelda(fila, 1, LongitudClase::kDescripcion);
        clase.CINNTIP = Consultas::TipoIncidenciaDeNombre(fila.celdas.value(2).text);
        nuevas.push_back(std::move(clase));
    }
    return nuevas;
}

} // namespace dovra::HojaClases
