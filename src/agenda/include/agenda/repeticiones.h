#pragma once

#include <agenda/festivos.h>
#include <agenda/regla_repeticion.h>
#include <agenda/wall_time.h>

#include <QList>
#include <optional>

namespace dovra::Agenda {

// Every occurrence of the rule from desde to hasta (both included), in the order the rule gives them.
// The walk runs from the rule's start, so a count counts the cycles before the window too. An end date
// includes its whole day. A rule that cannot give an occurrence (no rule, no weekday chosen, a day,
// day type or month out of range, an interval that does not move on) gives nothing.
QList<WallTime> CalcularRepeticiones(const WallTime& desde, const WallTime& hasta,
                                     const ReglaRepeticion& regla, const Holidays& festivos);

// The first occurrence on or after desde (the rule's start when absent) and not after hasta (1 January
// 9999 when absent); nothing when there is none or the rule has no valid start.
std::optional<WallTime> SiguienteRepeticion(const ReglaRepeticion& regla,
                                            const std::optional<WallTime>& desde,
                                            const std::optional<WallTime>& hasta, const Holidays& festivos);

// The first working day on or after the moment, same time of day.
WallTime SiguienteDiaLaborable(const WallTime& fecha, const Holidays& festivos);

// Day dia of the month, or the month's last day when dia is beyond it; invalid for a month out of range.
QDate FechaDiaDelMes(int dia, int mes, int ano);

// fecha1 minus fecha2 in days, rounded to the nearest whole day (halves to the even one); 0 when the
// difference does not fit 16 bits.
qint16 DiferenciaDias(const WallTime& fecha1, const WallTime& fecha2);

// The Monday on or before the day.
QDate LunesDeLaSemana(const QDate& fecha);
// The days of month mes (1 to 12) of year ano; 0 for a month out of range.
int DiasDelMes(int mes, int ano);

} // namespace dovra::Agenda
