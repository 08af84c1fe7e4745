#pragma once

#include <foundation/key_counters.h>

#include <functional>

namespace dovra::NumeracionNoConformidad {

// The counter of the non-conformity numbers, which incidence and audit non-conformities share.
QString Contador();

// Where the next non-conformity number comes from: the counter "KALINC_NOC" itself, or a block of it
// taken beforehand.
using SiguienteNumero = std::function<Conexion::TakenKey()>;

// What NOC1NUM becomes when a quality responsible's valuation is written, or why no number could be taken
// (nothing may then be written).
using Numero = Conexion::TakenKey;

// The one rule by which an incidence becomes a non-conformity: a valuation above 3 on a row without a
// number takes the next number; a valuation of 3 or less takes the number away (0; it is never given
// again); any other case keeps the number the row has.
Numero Aplicar(int valoracionResponsable, qint32 numeroActual, const SiguienteNumero& siguiente);

} // namespace dovra::NumeracionNoConformidad
