/*
 * Decides whether a suggestion passes the filter: an empty author and missing limits let
 * everything through, limits include their own day, and a row without a date fails once either of
 * its limits is set.
 */
#include <suggestions/filtro_sugerencias.h>

namespace dovra {
namespace {

bool dentro(const QDate& dia, const std::optional<QDate>& desde, const std::optional<QDate>& hasta) {
    if ((desde || hasta) && !dia.isValid()) {
        return false;
    }
    return (!desde || dia >= *desde) && (!hasta || dia <= *hasta);
}

} // namespace

bool FiltroSugerencias::Cumple(const SugerenciaFila& fila) const {
    return (autor.isEmpty() || fila.autor == autor) && dentro(fila.fecha, desde, hasta) &&
           dentro(fila.fechaContestacion, desdeC, hastaC) && dentro(fila.fechaEntrega, desdeE, hastaE);
}

} // namespace dovra
