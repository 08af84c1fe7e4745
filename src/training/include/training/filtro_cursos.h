#pragma once

#include <training/curso.h>

#include <QDate>
#include <QSet>
#include <QString>

namespace dovra {

// The plan list's filter as its last search read it: what "Todos" or an unticked date leaves open is
// empty. Employees are codes.
struct FiltroCursos {
    QString estado; // a state letter; empty: every state
    enum class Formacion { Todas, Interna, Externa } formacion = Formacion::Todas;
    QDate previstaDesde, previstaHasta;
    QDate inicioDesde, inicioHasta;
    QDate finDesde, finHasta;
    bool alertaEvaluacion = false;
    QString recibido;  // attendee
    QString impartido; // teacher
    QString evaluado;  // evaluator

    // Whether the course passes on the given day: bounds are inclusive, and an active bound fails a course
    // without that date. The alert lists given courses ("R") whose days to evaluate after the end have run
    // out by then.
    bool Cumple(const Curso& curso, const QSet<QString>& profesores, const QSet<QString>& alumnos,
                const QSet<QString>& evaluadores, const QDate& hoy) const;
    // The part of Cumple that asks only the course's own values (state, kind, dates, the alert).
    bool CumpleCurso(const Curso& curso, const QDate& hoy) const;
};

} // namespace dovra
