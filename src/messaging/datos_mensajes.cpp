/*
 * Database side of the internal mail: loads a user's mailbox, offers contacts, expands them into
 * people, reads one message with its recording, and sends. A message is one MENMEN row plus one
 * MENMYU row for each recipient, and its recording, if it has one, is a MENVOZ row named by
 * VOZ2COD. To send, the chosen contacts go through ExpandirContactos, which removes repeated
 * people, before EnviarMensaje writes all the rows in one transaction.
 */
#include <messaging/datos_mensajes.h>

#include <messaging/mensajeria.h>
#include <messaging/nota_voz.h>

#include <db/connection.h>
#include <db/recordset.h>
#include <foundation/key_counters.h>
#include <foundation/permissions.h>
#include <foundation/session.h>

#include <QSet>

namespace dovra::Mensajeria {
namespace {

// A user who may use the internal mail: active, an application user, his profile granting one of the
// four messaging functionalities.
const QLatin1String kPuedeUsarMensajeria(
    "ACCUSU.USUDBAJ IS NULL AND ACCUSU.USUBUSU = 'T' AND EXISTS (SELECT 1 FROM ACCPYF WHERE "
    "ACCPYF.PER3COD = ACCUSU.PER2COD AND ACCPYF.FUN3COD IN ('MEN_NUE', 'MEN_BOR', 'MEN_ENV', 'MEN_REC'))");

// One row for each pair of message and recipient, so a message sent to three people comes three
// times. The left join keeps messages whose sender is no longer in ACCUSU. LeerFila reads these
// columns by position, and CargarBuzon orders by the fifth and the first: moving a column means
// changing both.
const QLatin1String kColumnasBuzon(
    "SELECT MEN1COD, MENMEN.USU2COD, ACCUSU.USUCNOM, MENCDES, MENDENV, VOZ2COD, MENBBOR, MENBBOF, "
    "MENMEN.CAR2COD, "
    "USU3COD, MYUBBOR, MYUBBOF, MYUDLEC FROM MENMEN JOIN MENMYU ON MEN3COD = MEN1COD LEFT JOIN ACCUSU ON "
    "ACCUSU.USU1COD = MENMEN.USU2COD");

FilaMensaje LeerFila(const db::Recordset& filas) {
    FilaMensaje fila;
    fila.codigo = filas.value(0).toInt();
    fila.remitente = filas.value(1).toString();
    fila.nombreRemitente = filas.value(2).toString();
    fila.texto = filas.value(3).toString();
    fila.enviado = filas.value(4).toString();
    fila.voz = filas.value(5).toInt();
    fila.papeleraRemitente = filas.value(6).toString();
    fila.eliminadoRemitente = filas.value(7).toString();
    fila.carpeta = filas.value(8).toInt();
    fila.destinatario = filas.value(9).toString();
    fila.papeleraDestinatario = filas.value(10).toString();
    fila.eliminadoDestinatario = filas.value(11).toString();
    fila.leido = filas.value(12).toString();
    return fila;
}

// Codes are compared without case, so "ABC" and "abc" are one person, and the first to arrive
// keeps the place and the name.
void AnadirPersona(QList<Persona>& personas, QSet<QString>& vistos, const QString& codigo,
                   const QString& nombre) {
    if (!vistos.contains(codigo.toCaseFolded())) {
        vistos.insert(codigo.toCaseFolded());
        personas.append({codigo, nombre, {}});
    }
}

} // namespace

// Fills filas with what the user sent and received, newest first, and destinatarios with the
// people each of those messages went to. If a query fails, buzon may be partly filled and only the
// status tells.
db::Status CargarBuzon(db::Connection& connection, const QString& usuario, Buzon& buzon) {
    buzon = {};
    db::Recordset filas;
    // Two halves, each on its own index: the messages he sent, then those he received from others.
    db::Status status = filas.open(
        connection,
        QStringLiteral("%1 WHERE MENMEN.USU2COD = ? UNION ALL %1 WHERE USU3COD = ? AND MENMEN.USU2COD <> ? "
                       "ORDER BY 5 DESC, 1 DESC")
            .arg(kColumnasBuzon),
        {usuario, usuario, usuario});
    if (!status.ok()) {
        return status;
    }
    buzon.filas.reserve(static_cast<size_t>(filas.recordCount()));
    for (; !filas.eof(); status = filas.moveNext()) {
        buzon.filas.push_back(LeerFila(filas));
    }
    if (!status.ok()) {
        return status;
    }
    db::Recordset destinatarios;
    // Takes every recipient of his messages, not only himself, so a received message also shows
    // who else got it.
    status = destinatarios.open(
        connection,
        QStringLiteral(
            "SELECT MEN3COD, USU3COD, USUCNOM, MYUDLEC FROM MENMYU LEFT JOIN ACCUSU ON USU1COD = USU3COD "
            "WHERE MEN3COD IN (SELECT MEN1COD FROM MENMEN WHERE USU2COD = ? UNION SELECT MEN3COD FROM "
            "MENMYU WHERE USU3COD = ?) ORDER BY MEN3COD, MENMYU.ROWID"),
        {usuario, usuario});
    for (; status.ok() && !destinatarios.eof(); status = destinatarios.moveNext()) {
        buzon.destinatarios[destinatarios.value(0).toInt()].append({destinatarios.value(1).toString(),
                                                                    destinatarios.value(2).toString(),
                                                                    destinatarios.value(3).toString()});
    }
    return status;
}

// Users come first, as type C, without the one who asks; then groups, type G, and last
// departments, type D. The CASE in the second query puts departments behind groups whatever their
// names.
db::Status CargarContactos(db::Connection& connection, const QString& usuario, QList<Contacto>& contactos) {
    contactos.clear();
    db::Recordset usuarios;
    db::Status status = usuarios.open(
        connection,
        QStringLiteral(
            "SELECT USU1COD, USUCNOM, USUBCON FROM ACCUSU WHERE %1 AND USU1COD <> ? ORDER BY USUCNOM")
            .arg(kPuedeUsarMensajeria),
        {usuario});
    for (; status.ok() && !usuarios.eof(); status = usuarios.moveNext()) {
        contactos.append({QLatin1Char('C'), usuarios.value(0).toString(), usuarios.value(1).toString(),
                          usuarios.value(2).toString() == QLatin1String("T")});
    }
    if (!status.ok()) {
        return status;
    }
    db::Recordset grupos;
    status = grupos.open(connection, QStringLiteral("SELECT GRU1COD, GRUCDES, GRUBDEP FROM ACCGRU ORDER BY "
                                                    "CASE WHEN GRUBDEP = 'T' THEN 1 ELSE 0 END, GRUCDES"));
    for (; status.ok() && !grupos.eof(); status = grupos.moveNext()) {
        const bool departamento = grupos.value(2).toString() == QLatin1String("T");
        contactos.append({departamento ? QLatin1Char('D') : QLatin1Char('G'), grupos.value(0).toString(),
                          grupos.value(1).toString(), false});
    }
    return status;
}

// Turns the chosen contacts into single people, each once. If a group of A and B is chosen and
// then B himself, the result is B, A. A group that can't be read doesn't stop the others: personas
// keeps all that was found and the first failure is returned, so the caller must look at both.
db::Status ExpandirContactos(db::Connection& connection, const QString& usuario,
                             const QList<Contacto>& elegidos, QList<Persona>& personas) {
    personas.clear();
    QSet<QString> vistos;
    // A user chosen himself keeps his own place, ahead of the groups that also reach him.
    for (const Contacto& contacto : elegidos) {
        if (contacto.tipo == QLatin1Char('C')) {
            AnadirPersona(personas, vistos, contacto.codigo, contacto.nombre);
        }
    }
    db::Status primerFallo;
    for (const Contacto& contacto : elegidos) {
        if (contacto.tipo == QLatin1Char('C')) {
            continue;
        }
        // A group finds its members through the ACCUYG rows; a department through the ACCCAR row
        // that each user names in CAR2COD. Both leave out the sender and those who may not use the
        // mail, and take the same two values in the same order.
        const QString miembros =
            contacto.tipo == QLatin1Char('G')
                ? QStringLiteral("SELECT USU1COD, USUCNOM FROM ACCUSU JOIN ACCUYG ON USU3COD = USU1COD WHERE "
                                 "GRU3COD = ? AND %1 AND USU1COD <> ? ORDER BY USUCNOM")
                : QStringLiteral(
                      "SELECT USU1COD, USUCNOM FROM ACCUSU JOIN ACCCAR ON ACCCAR.CAR1COD = ACCUSU.CAR2COD "
                      "WHERE ACCCAR.GRU2COD = ? AND %1 AND USU1COD <> ? ORDER BY USUCNOM");
        db::Recordset filas;
        db::Status status =
            filas.open(connection, miembros.arg(kPuedeUsarMensajeria), {contacto.codigo.toInt(), usuario});
        for (; status.ok() && !filas.eof(); status = filas.moveNext()) {
            AnadirPersona(personas, vistos, filas.value(0).toString(), filas.value(1).toString());
        }
        if (!status.ok() && primerFallo.ok()) {
            primerFallo = status;
        }
    }
    return primerFallo;
}

// Only the sender or a recipient can read the message. For anyone else, as for a message that
// doesn't exist, the status is ok and encontrado stays false, so checking the status is not
// enough.
db::Status LeerMensaje(db::Connection& connection, qint32 mensaje, const QString& usuario,
                       DetalleLeido& detalle) {
    detalle = {};
    db::Recordset fila;
    db::Status status = fila.open(
        connection,
        QStringLiteral(
            "SELECT MEN1COD, MENMEN.USU2COD, USUCNOM, MENCDES, MENDENV, VOZ2COD FROM MENMEN LEFT JOIN "
            "ACCUSU ON USU1COD = MENMEN.USU2COD WHERE MEN1COD = ? AND (MENMEN.USU2COD = ? OR EXISTS "
            "(SELECT 1 FROM MENMYU WHERE MEN3COD = MEN1COD AND USU3COD = ?))"),
        {mensaje, usuario, usuario});
    if (!status.ok() || fila.eof()) {
        return status;
    }
    detalle.encontrado = true;
    detalle.codigo = fila.value(0).toInt();
    detalle.remitente = fila.value(1).toString();
    detalle.nombreRemitente = fila.value(2).toString();
    detalle.texto = fila.value(3).toString();
    detalle.enviado = fila.value(4).toString();
    detalle.voz = fila.value(5).toInt();
    db::Recordset destinatarios;
    status =
        destinatarios.open(connection,
                           QStringLiteral("SELECT USU3COD, USUCNOM, MYUDLEC FROM MENMYU LEFT JOIN ACCUSU ON "
                                          "USU1COD = USU3COD WHERE MEN3COD = ? ORDER BY MENMYU.ROWID"),
                           {mensaje});
    for (; status.ok() && !destinatarios.eof(); status = destinatarios.moveNext()) {
        detalle.destinatarios.append({destinatarios.value(0).toString(), destinatarios.value(1).toString(),
                                      destinatarios.value(2).toString()});
    }
    return status;
}

// No recording, a row that is gone and bytes that NotaVozValida rejects against the stored length
// all end the same way: status ok and bytes empty. Only a failed query gives an error.
db::Status LeerVoz(db::Connection& connection, qint32 voz, QByteArray& bytes) {
    bytes.clear();
    if (voz <= 0) {
        return {};
    }
    db::Recordset fila;
    const db::Status status =
        fila.open(connection, QStringLiteral("SELECT VOZCDES, VOZNLON FROM MENVOZ WHERE VOZ1COD = ?"), {voz});
    if (status.ok() && !fila.eof()) {
        const QByteArray leidos = fila.value(0).toByteArray();
        if (NotaVozValida(leidos, fila.value(1).toLongLong())) {
            bytes = leidos;
        }
    }
    return status;
}

// Deletes and inserts as two statements. EnviarMensaje wraps them in its transaction; another
// caller needs one too, or a failed insert would lose the earlier recording.
db::Status GrabarVoz(db::Connection& connection, const QByteArray& bytes, qint32 voz) {
    // Checked in debug builds only: Q_ASSERT_X disappears from release ones.
    Q_ASSERT_X(voz > 0, "GrabarVoz", "a recording is written over a row whose key was taken");
    // The row is written again whole: over the one it replaces, or where none is left.
    db::Status status = connection.execute(QStringLiteral("DELETE FROM MENVOZ WHERE VOZ1COD = ?"), {voz});
    if (status.ok()) {
        status = connection.execute(
            QStringLiteral("INSERT INTO MENVOZ (VOZ1COD, VOZCDES, VOZNLON) VALUES (?, ?, ?)"),
            {voz, bytes, static_cast<qint64>(bytes.size())});
    }
    return status;
}

// Three outcomes: the code of the new message, a rejection with its own text when the user lacks
// permission, or a failure with the database status. It neither removes repeated recipients nor
// refuses an empty list; a message without recipients would have no MENMYU row and CargarBuzon,
// which joins that table, would not list it.
ResultadoCon<qint32> EnviarMensaje(Session& session, db::Connection& connection, const EnvioMensaje& envio) {
    const db::Result<bool> permiso = Consultas::LeerPuedeUsarMensajeria(session, session.strUsuario);
    if (!permiso.ok()) {
        return Resultado::fallo(permiso.status());
    }
    if (!permiso.value()) {
        return Resultado::rechazo(QStringLiteral("Acceso denegado. No tiene permiso para enviar mensajes. "
                                                 "Consulte con el administrador del sistema."));
    }
    // Everything written from here on waits for the commit at the end; each earlier return leaves
    // without it.
    db::TransactionGuard transaccion(connection);
    qint32 voz = 0;
    if (!envio.voz.isEmpty()) {
        const Conexion::TakenKey clave =
            Conexion::ObtenerClaveTecnica(session.cnnConexion, QStringLiteral("MENVOZ"));
        if (!clave.ok()) {
            return Resultado::fallo(clave.status(), Conexion::MensajeSinClave(clave.status()));
        }
        voz = clave.value();
        // The recording goes in before the message, which needs its key for VOZ2COD.
        if (db::Status status = GrabarVoz(connection, envio.voz, voz); !status.ok()) {
            return Resultado::fallo(status);
        }
    }
    // Keys are asked for through session.cnnConexion, while the rows are written through
    // connection.
    const Conexion::TakenKey clave =
        Conexion::ObtenerClaveTecnica(session.cnnConexion, QStringLiteral("MENMEN"));
    if (!clave.ok()) {
        return Resultado::fallo(clave.status(), Conexion::MensajeSinClave(clave.status()));
    }
    // A message without recording leaves VOZ2COD to its default 0.
    db::Status status =
        voz > 0 ? connection.execute(QStringLiteral("INSERT INTO MENMEN (MEN1COD, USU2COD, MENCDES, MENDENV, "
                                                    "MENBBOR, VOZ2COD) VALUES (?, ?, ?, ?, 'F', ?)"),
                                     {clave.value(), session.strUsuario, envio.texto, Sello(), voz})
                : connection.execute(QStringLiteral("INSERT INTO MENMEN (MEN1COD, USU2COD, MENCDES, MENDENV, "
                                                    "MENBBOR) VALUES (?, ?, ?, ?, 'F')"),
                                     {clave.value(), session.strUsuario, envio.texto, Sello()});
    // The first check also covers the insert of the message itself: if that failed, no recipient
    // is written.
    for (const QString& destinatario : envio.destinatarios) {
        if (!status.ok()) {
            break;
        }
        status = connection.execute(
            QStringLiteral("INSERT INTO MENMYU (MEN3COD, USU3COD, MYUBBOR) VALUES (?, ?, 'F')"),
            {clave.value(), destinatario});
    }
    if (status.ok()) {
        // A failed commit is reported like a failed insert, so a code is given back only for a
        // message that was stored.
        status = transaccion.commit();
    }
    if (!status.ok()) {
        return Resultado::fallo(status);
    }
    return clave.value();
}

// General text for a send that fails. When a key can't be taken, EnviarMensaje supplies a more
// exact one from MensajeSinClave.
QString FalloEnvio() {
    return QStringLiteral("Error de base de datos. Se ha producido un error al intentar enviar el mensaje.");
}

} // namespace dovra::Mensajeria
