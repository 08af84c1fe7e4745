/*
 * Decides whether a course passes the filter. A criterion left empty does not restrict, and those
 * filled in must all hold. Cumple first tests the course's own fields through CumpleCurso and then
 * looks up the chosen people by code in the sets it receives.
 */
#include <training/filtro_cursos.h>

#include <cmath>

namespace dovra {
namespace {

// Both limits are inclusive and either may be missing. With only desde = 1 March, 1 March passes
// and 28 February does not; a course without the date fails once there is a limit.
bool enRango(const QDate& dia, const QDate& desde, const QDate& hasta) {
    if ((desde.isValid() || hasta.isValid()) && !dia.isValid()) {
        return false;
    }
    return (!desde.isValid() || desde <= dia) && (!hasta.isValid() || dia <= hasta);
}

// Applies to courses in state R with an end date and a positive number of days. An end on 10 March
// with 2.5 days rounds up to 3, so the result is true from 13 March on.
bool plazoVencido(const Curso& curso, const QDate& hoy) {
    if (curso.estado != QLatin1String("R") || !curso.fin.isValid() || !(curso.dias > 0)) {
        return false;
    }
    // A part of a day counts as the whole day: the deadline falls on the day it runs out.
    return hoy >= curso.fin.addDays(qint64(std::ceil(curso.dias)));
}

} // namespace

bool FiltroCursos::Cumple(const Curso& curso, const QSet<QString>& profesores, const QSet<QString>& alumnos,
                          const QSet<QString>& evaluadores, const QDate& hoy) const {
    return CumpleCurso(curso, hoy) && (recibido.isEmpty() || alumnos.contains(recibido)) &&
           (impartido.isEmpty() || profesores.contains(impartido)) &&
           (evaluado.isEmpty() || evaluadores.contains(evaluado));
}

bool FiltroCursos::CumpleCurso(const Curso& curso, const QDate& hoy) const {
    if (!estado.isEmpty() && curso.estado != estado) {
        return false;
    }
    if ((formacion == Formacion::Interna && !curso.interna) ||
        (formacion == Formacion::Externa && !curso.externa)) {
        return false;
    }
    if (!enRango(curso.prevista, previstaDesde, previstaHasta) ||
        !enRango(curso.inicio, inicioDesde, inicioHasta) || !enRango(curso.fin, finDesde, finHasta)) {
        return false;
    }
    // The deadline matters only when the alert is requested.
    return !alertaEvaluacion || plazoVencido(curso, hoy);
}

} // namespace dovra
