/*
 * Binds the audit functionality key to a handler that calls NoConformidadesA::Abrir with the
 * session it receives and deliberately discards the result.
 */
#include <nonconformities/funcionalidades_auditoria.h>

#include <nonconformities/datos_auditoria.h>
#include <nonconformities/no_conformidades_a.h>

#include <foundation/funcionalidades.h>

namespace dovra::nonconformities {

void registrarNoConformidadesAuditoria() {
    registrarFuncionalidad(DatosAuditoria::Funcionalidad(),
                           [](Session& session) { static_cast<void>(NoConformidadesA::Abrir(session)); });
}

} // namespace dovra::nonconformities
