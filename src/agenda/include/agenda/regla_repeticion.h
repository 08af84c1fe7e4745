#pragma once

#include <agenda/wall_time.h>

#include <QDate>
#include <QtGlobal>

namespace dovra::Agenda {

// The recurrence rule of an annotation (the columns NOTNFRE to NOTBLAB and the start NOTTDAT), or of a
// planned pick-up, which carries the same rule.
struct ReglaRepeticion {
    qint16 intFrecuencia = 0;   // 1 daily, 2 weekly, 3 monthly, 4 yearly; anything else: no rule
    qint16 intOpcion = 0;       // daily: 0 every N days, other every working day; monthly, yearly: 0 by day
    qint16 intRepetir = 0;      // the interval in days, weeks or months; yearly: the month, 0 to 11
    qint16 intDiaOrdinal = 0;   // monthly by day: the day; by ordinal: 0 first to 3 fourth, 4 last
    qint32 lonDiaSemana = 0;    // weekly: product of the weekday primes (Monday 2 ... Sunday 17), 0 all;
                                // by ordinal: 0 any day, 1 Monday to 7 Sunday
    WallTime inicio;            // the first day of the rule and the time of day of daily and weekly ones
    QDate fin;                  // the last day of the rule, whole; invalid: no end date
    qint16 intIntervaloRep = 0; // repetitions after the first cycle; 0 or less: no count
    bool booLaborable = false;  // move occurrences off weekends and holidays

    static constexpr qint16 kNinguna = 0;
    static constexpr qint16 kDiaria = 1;
    static constexpr qint16 kSemanal = 2;
    static constexpr qint16 kMensual = 3;
    static constexpr qint16 kAnual = 4;
    // Every weekday chosen, and none.
    static constexpr qint32 kTodosLosDias = 510510;
    static constexpr qint32 kNingunDia = 1;
};

// The prime of a weekday, 1 Monday to 7 Sunday.
qint32 PrimoDelDia(int dayOfWeek);

} // namespace dovra::Agenda
