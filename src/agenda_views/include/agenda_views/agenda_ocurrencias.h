#pragma once

#include <agenda/anotacion.h>
#include <agenda/festivos.h>

#include <QDate>
#include <optional>
#include <vector>

namespace dovra::Agenda {

// One place where an annotation falls in a period: the annotation (its index in the list given), the day
// and the minute of the day (seconds left out).
struct Occurrence {
    std::size_t annotation;
    QDate day;
    int minute;
};

// The annotation as a view must show it after the editor's last report about it.
struct Reported {
    Anotacion anotacion;
    bool borrada = false;
};

// Every occurrence from the first day to the last one (both whole days), each annotation's in date order,
// the annotations in the order given: a single annotation on its own day, a recurring one on each day its
// rule gives. Nothing outside the period is returned. The calculator runs once per annotation.
std::vector<Occurrence> Ocurrencias(const std::vector<Anotacion>& anotaciones, const QDate& primero,
                                    const QDate& ultimo, const Holidays& festivos);

// The annotations a view shows after a report: the reported one in place of its row (left out when it
// was deleted), or after the rows when they do not hold it and shows is true. met tells whether the rows
// held it.
std::vector<Anotacion> ConReportada(std::vector<Anotacion> anotaciones, const Reported& reportada, bool shows,
                                    bool& met);

} // namespace dovra::Agenda
