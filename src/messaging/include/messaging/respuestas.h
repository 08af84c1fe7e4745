#pragma once

#include <QString>

class QWidget;

namespace dovra {
struct Session;
namespace db {
class Connection;
}
} // namespace dovra

// The reply and forward that the mailbox, the message detail and the alert window share.
namespace dovra::Mensajeria {

// A compose window addressed to the message's sender, by his code; refused with a message when the
// sender is the user himself or may not use the mail.
void Responder(Session& session, QWidget* ventana, const QString& remitente, const QString& nombre);

// A compose window with the message's text and voice note, read again through connection, and no
// recipient. Nothing opens for a message the user neither sent nor received. A message that cannot be read
// is reported in ventana and nothing opens; a voice note that cannot be read is reported and the text still
// goes.
void Reenviar(Session& session, QWidget* ventana, db::Connection& connection, qint32 mensaje);

} // namespace dovra::Mensajeria
