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
QString ErrorLecturaLibro();
QString SinHoja1();

} // namespace dovra::MensajesAltaIncidencia
