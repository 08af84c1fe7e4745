#include <nonconformities/accion_correctiva.h>

namespace dovra {

void AccionCorrectiva::Abrir(Session&, qint32) {}

} // namespace dovra
