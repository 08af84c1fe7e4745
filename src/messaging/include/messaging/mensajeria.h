#pragma once

#include <db/status.h>

#include <QString>

namespace dovra::db {
class Connection;
}

// The shared state changes of a message. Each writes through the connection it is given, inside whatever
// transaction its caller holds there (it begins, commits and rolls back nothing), and answers the
// failure, if any, for the caller to report and roll back. A message the user neither sent nor received
// is left alone, as if it did not exist.
namespace dovra::Mensajeria {

// The recipient's read time (MYUDLEC) becomes now; the sender, who has no recipient row, changes nothing.
db::Status MarcarMensajeLeido(db::Connection& connection, qint32 mensaje, const QString& usuario);

// Into or out of the user's bin: the sender's flag when he sent it, else his recipient row's flag.
db::Status BorrarMensaje(db::Connection& connection, qint32 mensaje, const QString& usuario);
db::Status RestaurarMensaje(db::Connection& connection, qint32 mensaje, const QString& usuario);

// Deletes the message for good for the user; once the sender and every recipient have, the message, its
// recording and its recipient rows leave the database. That last step is decided when the writes are
// applied, so two parties deleting together at two workstations still purge it.
db::Status EliminarMensaje(db::Connection& connection, qint32 mensaje, const QString& usuario);

// Files the message in one of the user's folders (the column is shared by every party), or back in no
// folder when carpeta is 0. A folder that is gone or another user's is refused with kRowDeleted.
db::Status MoverMensaje(db::Connection& connection, qint32 mensaje, qint32 carpeta, const QString& usuario);

// Whether the user sent or received the message.
bool EsParte(db::Connection& connection, qint32 mensaje, const QString& usuario);

// A moment as the message tables keep it: "YYYY-MM-DD HH:MM:SS".
QString Sello();

} // namespace dovra::Mensajeria
