/*
 * Derives text keys for an imported row: one for its kind, and one for its state from whether it
 * is complete and was read without error.
 */
#include <incidences/fila_importada.h>

namespace dovra::FilasImportadas {

// Any kind other than 1, 2 or 3, negatives included, gets "DES".
QString ClaveTipo(qint16 tipo) {
    switch (tipo) {
    case 1:
        return QStringLiteral("CLI");
    case 2:
        return QStringLiteral("PRO");
    case 3:
        return QStringLiteral("INT");
    default:
        return QStringLiteral("DES");
    }
}

// A severity of 0 or less counts as missing.
bool Completa(const FilaImportada& f) {
    return f.fecha.isValid() && !f.descripcion.isEmpty() && !f.solucion.isEmpty() &&
           !f.detectorCodigo.isEmpty() && !f.origen.isEmpty() && f.gravedad > 0;
}

// A complete row without a reading error has an empty state; completeness also separates "ERR"
// from "NER" when there was one.
QString EstadoLeido(const FilaImportada& f) {
    const bool completa = Completa(f);
    if (f.errorLectura) {
        return completa ? QStringLiteral("ERR") : QStringLiteral("NER");
    }
    return completa ? QString() : QStringLiteral("NVA");
}

} // namespace dovra::FilasImportadas
