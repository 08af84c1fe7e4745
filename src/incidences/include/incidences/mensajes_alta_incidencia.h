#pragma once

#include <QString>

// The messages of the incidence entry window.
namespace dovra::MensajesAltaIncidencia {

QString FechaFutura();
QString SinOrigen();
QString SinGravedad();
QString SinDescripcion();
QString SinSolucion();
QString ErrorCarga();
QString ErrorDetectores();
QString ErrorOrigenes();
QString ErrorGrabar();
QString ErrorCodigoOrigen();
QString ErrorImpresion();
// The plain sheet's failure, which the audit non-conformity's export shows too.
QString ErrorExportar();

} // namespace dovra::MensajesAltaIncidencia
