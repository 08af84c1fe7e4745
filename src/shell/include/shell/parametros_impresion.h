#pragma once

#include <db/status.h>

namespace dovra {
struct Session;
}
namespace dovra::reports {
class Imprimir;
}

namespace dovra::Parametros {

// Loads the header height and the bottom margin of every report from the parameter row into the report
// engine: 2800 and 1500 twips where the row holds none. A read that failed leaves those and is answered.
db::Status CargarParametrosImpresion(Session& session, reports::Imprimir& motor);

} // namespace dovra::Parametros
