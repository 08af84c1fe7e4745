#pragma once

#include <QString>

// The messages of the audit non-conformity entry of its own; those it shares with the incidence entry
// (a future date, the load's failure) are that window's.
namespace dovra::MensajesAuditoria {

QString SinDetector();
QString SinOrigen();
QString SinGravedad();
QString SinDescripcion();
QString ErrorGrabar();
QString ErrorImpresion();
QString AccesoDenegado();

} // namespace dovra::MensajesAuditoria
