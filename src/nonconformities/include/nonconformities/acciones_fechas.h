#pragma once

#include <nonconformities/datos_accion.h>

#include <QDate>
#include <QList>
#include <QString>

namespace dovra::AccionesCorrectivas {

// The date checks of a save, action after action: the non-conformity's date <= the action's date <= each
// planned end date <= its verification date, and a closing date equal to the latest verification date of
// the action's realisations that have a planned end date. Answers the message of the first date that
// fails, and the action it belongs to (from 0); an empty message when every date passes. An action without
// a date fails the first check.
struct FalloFechas {
    QString mensaje;
    qsizetype accion = -1;
};
FalloFechas ComprobarFechas(const QDate& alta, const QList<DatosAccion>& acciones);

} // namespace dovra::AccionesCorrectivas
