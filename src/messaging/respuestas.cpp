/*
 * Opens the new message window to answer a sender or to forward a stored message. Both functions
 * first read what they need from the database, report a failure over the calling window and then
 * hand the data to NuevoMensaje::Abrir.
 */
#include <messaging/respuestas.h>

#include <messaging/datos_mensajes.h>
#include <messaging/nuevo_mensaje.h>

#include <foundation/database_texts.h>
#include <foundation/ficheros.h>
#include <foundation/permissions.h>
#include <foundation/session.h>

namespace dovra::Mensajeria {

void Responder(Session& session, QWidget* ventana, const QString& remitente, const QString& nombre) {
    // One's own messages cannot be answered: the result is false without a query, and the refusal
    // below is shown. Case is ignored, so ana equals ANA.
    const bool propio = remitente.compare(session.strUsuario, Qt::CaseInsensitive) == 0;
    const db::Result<bool> puede =
        propio ? db::Result<bool>(false) : Consultas::LeerPuedeUsarMensajeria(session, remitente);
    if (!puede.ok()) {
        Ficheros::MostrarError(ventana, true, FalloEnvio(), puede.status());
        return;
    }
    if (!puede.value()) {
        Ficheros::MostrarError(
            ventana, false,
            QStringLiteral("No es posible enviar mensajes al usuario emisor del mensaje. Es "
                           "posible que el usuario esté dado de baja, no sea usuario de la "
                           "aplicación, o bien, no tenga privilegios de acceso a la mensajería."));
        return;
    }
    NuevoMensaje::Abrir(session, {{remitente, nombre, {}}}, QString());
}

void Reenviar(Session& session, QWidget* ventana, db::Connection& connection, qint32 mensaje) {
    DetalleLeido detalle;
    if (const db::Status status = LeerMensaje(connection, mensaje, session.strUsuario, detalle);
        !status.ok()) {
        Ficheros::MostrarError(ventana, true, DatabaseTexts::tableAccessFailure(), status);
        return;
    }
    // A message that is not found opens nothing and shows nothing.
    if (!detalle.encontrado) {
        return;
    }
    QByteArray voz;
    // A failed voice read is reported, but the window still opens with the text.
    if (const db::Status status = LeerVoz(connection, detalle.voz, voz); !status.ok()) {
        Ficheros::MostrarError(ventana, true, DatabaseTexts::tableAccessFailure(), status);
    }
    NuevoMensaje::Abrir(session, {}, detalle.texto, voz);
}

} // namespace dovra::Mensajeria
