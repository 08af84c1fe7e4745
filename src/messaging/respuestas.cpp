#include <messaging/respuestas.h>

#include <messaging/datos_mensajes.h>
#include <messaging/nuevo_mensaje.h>

#include <foundation/ficheros.h>
#include <foundation/permissions.h>
#include <foundation/session.h>

namespace dovra::Mensajeria {

void Responder(Session& session, QWidget* ventana, const QString& remitente, const QString& nombre) {
    if (remitente.compare(session.strUsuario, Qt::CaseInsensitive) == 0 ||
        !Consultas::PuedeUsarMensajeria(session, remitente)) {
        Ficheros::MostrarError(
            ventana, false,
            QStringLiteral("No es posible enviar mensajes al usuario emisor del mensaje. Es "
                           "posible que el usuario esté dado de baja, no sea usuario de la "
                           "aplicación, o bien, no tenga privilegios de acceso a la mensajería."));
        return;
    }
    NuevoMensaje::Abrir(session, {{remitente, nombre, {}}}, QString());
}

void Reenviar(Session& session, db::Connection& connection, qint32 mensaje) {
    DetalleLeido detalle;
    if (!LeerMensaje(connection, mensaje, session.strUsuario, detalle).ok() || !detalle.encontrado) {
        return;
    }
    QByteArray voz;
    // A note that cannot be read leaves the forward without it; the text still goes.
    static_cast<void>(LeerVoz(connection, detalle.voz, voz));
    NuevoMensaje::Abrir(session, {}, detalle.texto, voz);
}

} // namespace dovra::Mensajeria
