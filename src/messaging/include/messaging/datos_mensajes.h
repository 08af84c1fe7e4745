#pragma once

#include <messaging/fila_mensaje.h>

#include <db/status.h>
#include <foundation/resultado.h>

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <vector>

namespace dovra {
struct Session;
namespace db {
class Connection;
}
} // namespace dovra

// Every SQL of the mailbox, the composer and the message detail. Values are bound; codes travel as keys.
namespace dovra::Mensajeria {

// A user as the recipient lists show him: "C" and his code, his name.
struct Persona {
    QString codigo;
    QString nombre;
    QString leido; // a recipient's read time, empty while unread (only where a message's recipients are read)
};

// A contact of the mailbox: a user ("C"), a group ("G") or a department ("D") and its code.
struct Contacto {
    QChar tipo;
    QString codigo;
    QString nombre;
    bool conectado = false;
};

struct Buzon {
    std::vector<FilaMensaje> filas;              // newest first
    QHash<qint32, QList<Persona>> destinatarios; // of each message listed, in the order they were written
};

// The user's mailbox rows and every listed message's recipients, in two queries.
db::Status CargarBuzon(db::Connection& connection, const QString& usuario, Buzon& buzon);

// The other users who may use the internal mail, by name, then the groups and then the departments.
db::Status CargarContactos(db::Connection& connection, const QString& usuario, QList<Contacto>& contactos);

// The users the chosen contacts reach, each once, in the order met: a user himself, a group's and a
// department's members who may use the mail, never the user who writes. A group or department that cannot
// be read adds nobody and the rest are still expanded; the first such failure is answered.
db::Status ExpandirContactos(db::Connection& connection, const QString& usuario,
                             const QList<Contacto>& elegidos, QList<Persona>& personas);

// A message and its recipients, read only when the user sent or received it (found false otherwise).
struct DetalleLeido {
    bool encontrado = false;
    qint32 codigo = 0;
    QString remitente;
    QString nombreRemitente;
    QString texto;
    QString enviado;
    qint32 voz = 0;
    QList<Persona> destinatarios;
};
db::Status LeerMensaje(db::Connection& connection, qint32 mensaje, const QString& usuario,
                       DetalleLeido& detalle);

// The bytes of a stored recording; empty when it is missing or fails the checks of a voice note.
db::Status LeerVoz(db::Connection& connection, qint32 voz, QByteArray& bytes);

// Stores a recording through connection, in its caller's transaction, over the row voz (above 0), added
// again should that row have gone.
db::Status GrabarVoz(db::Connection& connection, const QByteArray& bytes, qint32 voz);

// What a send writes: the text, the recipients' codes in list order, and the recording's bytes (empty
// for none).
struct EnvioMensaje {
    QString texto;
    QStringList destinatarios;
    QByteArray voz;
};

// Sends in one transaction on connection: the recording, the message and one row per recipient; answers
// the code of the message sent. Refused, with nothing written, when the user may not use the mail any
// more. Keys come from the counters of the session's main connection: a counter's own failure comes with
// its message (Conexion::MensajeSinClave); any other failure (the user's grant that cannot be read, a lock,
// a counter below 0, a write, the commit) comes without, for the caller to word with FalloEnvio. Nothing is
// left written after a failure.
ResultadoCon<qint32> EnviarMensaje(Session& session, db::Connection& connection, const EnvioMensaje& envio);

// What a send, or the reply that leads to one, that failed on the database tells, given to the error routine
// with the failure (which tells another workstation's write as the lock).
QString FalloEnvio();

} // namespace dovra::Mensajeria
