/*
 * Makes messaging reachable from the rest of the application by registering its windows under
 * function codes, together with a poll and the fillers for two notice types. Nothing is opened
 * here; the registered callbacks do that when they are invoked.
 */
#include <messaging/funcionalidades_mensajeria.h>

#include <messaging/avisos.h>
#include <messaging/avisos_tipos.h>
#include <messaging/mensajes.h>
#include <messaging/mensajes_predefinidos.h>
#include <messaging/nuevo_mensaje.h>
#include <messaging/secuencia_avisos.h>

#include <foundation/funcionalidades.h>

namespace dovra::Mensajeria {

void registrarMensajeria() {
    declararReferenciasMensajeria();
    registrarFuncionalidad(QStringLiteral("MEN_NUE"), [](Session& session) { NuevoMensaje::Abrir(session); });
    for (const auto& [codigo, carpeta] : {std::pair{"MEN_REC", kRecibidos}, std::pair{"MEN_ENV", kEnviados},
                                          std::pair{"MEN_BOR", kBorrados}}) {
        // The three codes open the same window on different folders. Each callback owns its folder
        // key as a QString, because it outlives the loop variables.
        registrarFuncionalidad(QString::fromLatin1(codigo),
                               [carpeta = QString::fromLatin1(carpeta)](Session& session) {
                                   Mensajes::Mostrar(session, carpeta);
                               });
    }
    registrarFuncionalidad(QStringLiteral("MEN_PRE"),
                           [](Session& session) { MensajesPredefinidos::Mostrar(session); });
    registrarSondeo(Sondeo::Mensajes, SondeoMensajes);
    registrarTipoAviso(QStringLiteral("M"), RellenarAvisoMensaje);
    registrarTipoAviso(QStringLiteral("P"), RellenarAvisoRecogida);
}

} // namespace dovra::Mensajeria
