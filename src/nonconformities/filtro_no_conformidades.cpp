/*
 * Tests one row of the list against the applied filter, one criterion after another; the first
 * that fails rejects the row, so a default filter accepts every row.
 */
#include <nonconformities/filtro_no_conformidades.h>

namespace dovra {
namespace {

constexpr qint16 kAuditorias = 4;

bool cumpleTipo(qint16 tipo, const NoConformidadListada& fila) {
    if (tipo == kAuditorias) {
        return fila.esAuditoria();
    }
    // With tipo 2, an incidence of kind 2 passes and an audit fails; zero or less accepts both.
    return tipo <= 0 || (!fila.esAuditoria() && fila.tipo == tipo);
}

} // namespace

bool FiltroNoConformidades::Cumple(const NoConformidadListada& fila, const QDate& hoy) const {
    if (!cumpleTipo(tipo, fila)) {
        return false;
    }
    if ((desde && (!fila.fecha.isValid() || fila.fecha < *desde)) ||
        (hasta && (!fila.fecha.isValid() || fila.fecha > *hasta))) {
        return false;
    }
    if (valoracion != 0 && fila.valoracionResponsable != valoracion) {
        return false;
    }
    if ((tratamiento == Tratamiento::Cumplimentada && fila.acciones == 0) ||
        (tratamiento == Tratamiento::SinCumplimentar && fila.acciones > 0)) {
        return false;
    }
    // Validity is tested first because a null QDate sorts before every valid date and would
    // otherwise count as due.
    return !alertaCierre || (fila.vencimiento.isValid() && fila.vencimiento <= hoy);
}

} // namespace dovra
