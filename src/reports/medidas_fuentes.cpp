/*
 * Caches fonts and text widths for report drawing. De finds or builds the entry of a font, and
 * AnchoLinea on that entry answers from its table of widths, shaping a text only when it is not
 * there. Forgetting the widths keeps the fonts, so references handed out by De still hold.
 */
#include "medidas_fuentes.h"

namespace dovra::reports {

namespace {
// A font keeps at most this many widths; past it, it starts again (a long free text measures each of
// its growing lines).
constexpr qsizetype kMaximoAnchosGuardados = 50000;
} // namespace

MedidasFuente::MedidasFuente(const DatosFuente& datos)
    : fuente_(FuenteEnUnidades(datos)), metricas_(fuente_) {}

qreal MedidasFuente::AnchoLinea(const QString& linea) {
    if (const auto guardado = anchos_.constFind(linea); guardado != anchos_.cend()) {
        return *guardado;
    }
    if (anchos_.size() >= kMaximoAnchosGuardados) {
        anchos_.clear();
    }
    const qreal ancho = metricas_.horizontalAdvance(linea);
    anchos_.insert(linea, ancho);
    return ancho;
}

std::size_t MedidasFuentes::Dispersion::operator()(const DatosFuente& datos) const {
    // One bit for each style: bold and underlined gives 1 | 4 = 5, so styles of the same name and
    // size hash apart.
    const unsigned estilo = unsigned(datos.negrita) | unsigned(datos.cursiva) << 1 |
                            unsigned(datos.subrayado) << 2 | unsigned(datos.tachado) << 3;
    return qHashMulti(0, datos.nombre, datos.tamano, estilo);
}

MedidasFuente& MedidasFuentes::De(const DatosFuente& datos) {
    auto encontrada = fuentes_.find(datos);
    if (encontrada == fuentes_.end()) {
        // The first datos is the key; the second builds the MedidasFuente in place.
        encontrada = fuentes_.try_emplace(datos, datos).first;
    }
    return encontrada->second;
}

void MedidasFuentes::OlvidarAnchos() {
    for (auto& [datos, medidas] : fuentes_) {
        medidas.OlvidarAnchos();
    }
}

} // namespace dovra::reports
