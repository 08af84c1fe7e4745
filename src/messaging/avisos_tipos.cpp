/*
 * Fills two kinds of alert, new message and pickup, from the key each Aviso carries. Both read the
 * row for the session's user, put its texts in with Presentar and then set what the buttons do. If
 * the row can't be read or isn't his, they return early and the alert keeps its blank labels.
 */
#include <messaging/avisos_tipos.h>

#include <messaging/avisos.h>
#include <messaging/datos_mensajes.h>
#include <messaging/detalle_mensaje.h>
#include <messaging/imagenes_mensajeria.h>
#include <messaging/respuestas.h>

#include <db/recordset.h>
#include <foundation/lookups.h>
#include <foundation/session.h>

namespace dovra::Mensajeria {

void RellenarAvisoMensaje(Avisos& ventana, Session& session, const Aviso& aviso) {
    DetalleLeido mensaje;
    if (!LeerMensaje(session.cnnConexion, aviso.clave.toInt(), session.strUsuario, mensaje).ok() ||
        !mensaje.encontrado) {
        return;
    }
    ventana.Presentar(ImagenesMensajeria::Fila(QStringLiteral("ICONO")).pixmap(32, 32),
                      QStringLiteral("Mensaje de ") + mensaje.nombreRemitente, mensaje.texto);
    QByteArray voz;
    // The alert comes from a poll, not from the user: one whose voice note cannot be read shows without it,
    // and the note is still heard from the window the alert opens, which reports its own failures.
    if (LeerVoz(session.cnnConexion, mensaje.voz, voz).ok()) {
        ventana.PrepararVoz(voz);
    }
    const qint32 codigo = mensaje.codigo;
    // The actions run later, on a click, so they copy code and sender from the local message. The
    // session is held by reference and must outlive the alert.
    ventana.EstablecerAcciones([&session, codigo] { DetalleMensaje::Abrir(session, codigo); },
                               [&session, remitente = mensaje.remitente, nombre = mensaje.nombreRemitente] {
                                   Responder(session, nullptr, remitente, nombre);
                               });
}

void RellenarAvisoRecogida(Avisos& ventana, Session& session, const Aviso& aviso) {
    db::Recordset fila;
    if (!fila.open(session.cnnConexion,
                   QStringLiteral("SELECT PDMCDES, CLI2COD FROM LABPDM WHERE PDM1COD = ? AND USU2COD = ?"),
                   {aviso.clave.toInt(), session.strUsuario})
             .ok() ||
        fila.eof()) {
        return;
    }
    ventana.Presentar(QPixmap(ImagenesMensajeria::Boton("recogida")),
                      QStringLiteral("Recogida ") + aviso.fecha.toString(QStringLiteral("dd/MM/yyyy HH:mm")),
                      Consultas::NombreCliente(session, fila.value(1).toString()) + QStringLiteral("\n\n") +
                          fila.value(0).toString());
    // No actions: the reply button is hidden and the detail button only closes the alert.
    ventana.EstablecerAcciones({}, {});
}

} // namespace dovra::Mensajeria
