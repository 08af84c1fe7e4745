/*
 * Decides whether an incidence passes the filter of the evaluation list. Cumple runs its tests in
 * turn and returns false at the first that fails; a criterion at its neutral value, such as kind 0
 * or an empty optional, rejects nothing.
 */
#include <evaluation/filtro_valoracion.h>

namespace dovra {
namespace {

// A rating of 0 counts as unrated: 3 passes Calificadas and 0 passes NoCalificadas.
bool cumpleCalificacion(FiltroValoracion::Calificacion calificacion, qint16 valoracion) {
    switch (calificacion) {
    case FiltroValoracion::Calificacion::Calificadas:
        return valoracion > 0;
    case FiltroValoracion::Calificacion::NoCalificadas:
        return valoracion == 0;
    case FiltroValoracion::Calificacion::Todas:
        break;
    }
    return true;
}

bool mismoCodigo(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

bool FiltroValoracion::Cumple(const IncidenciaValorada& incidencia) const {
    if (tipo >= 1 && incidencia.tipo != tipo) {
        return false;
    }
    // An incidence without a valid date fails as soon as either bound is set.
    if (desde && (!incidencia.fecha.isValid() || incidencia.fecha < *desde)) {
        return false;
    }
    if (hasta && (!incidencia.fecha.isValid() || incidencia.fecha > *hasta)) {
        return false;
    }
    if ((compara == QLatin1String("=") && incidencia.gravedad != gravedad) ||
        (compara == QLatin1String(">=") && incidencia.gravedad < gravedad) ||
        (compara == QLatin1String("<=") && incidencia.gravedad > gravedad)) {
        return false;
    }
    if (!cumpleCalificacion(responsable, incidencia.valoracionResponsable) ||
        !cumpleCalificacion(gerente, incidencia.valoracionGerente)) {
        return false;
    }
    if (clase && (incidencia.claseCodigo.isEmpty() || !mismoCodigo(incidencia.claseCodigo, *clase))) {
        return false;
    }
    // Kinds outside 1 to 3 skip this test, so they pass even with an origin set.
    if (origen && incidencia.tipo >= 1 && incidencia.tipo <= 3 &&
        !mismoCodigo(incidencia.origenCodigo, *origen)) {
        return false;
    }
    return true;
}

} // namespace dovra
