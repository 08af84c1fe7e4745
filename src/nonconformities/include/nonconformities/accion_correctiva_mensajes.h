#pragma once

#include <QString>

// The messages of the corrective-action editor of its own; the date checks' are `acciones_fechas.h`'s.
namespace dovra::MensajesAccionCorrectiva {

QString ErrorImpresion();
QString ErrorAsignar();
QString ErrorDecisores();
// "Nueva acción" on a non-conformity that holds the most actions a new one may join.
QString MaximoAcciones();

} // namespace dovra::MensajesAccionCorrectiva
