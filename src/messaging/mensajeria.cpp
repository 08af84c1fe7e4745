#include <messaging/mensajeria.h>

#include <db/connection.h>
#include <db/recordset.h>

#include <QDateTime>

namespace dovra::Mensajeria {
namespace {

enum class Parte { Ninguna, Remitente, Destinatario };

// The user's part in the message; a failed read is the caller's failure.
db::Status LeerParte(db::Connection& connection, qint32 mensaje, const QString& usuario, Parte& parte) {
    db::Recordset filas;
    const db::Status status = filas.open(
        connection,
        QStringLiteral(
            "SELECT USU2COD, (SELECT COUNT(*) FROM MENMYU WHERE MEN3COD = MEN1COD AND USU3COD = ?) "
            "FROM MENMEN WHERE MEN1COD = ?"),
        {usuario, mensaje});
    parte = Parte::Ninguna;
    if (!status.ok() || filas.eof()) {
        return status;
    }
    // The sender counts as the sender, also when he wrote to himself.
    if (filas.value(0).toString() == usuario) {
        parte = Parte::Remitente;
    } else if (filas.value(1).toInt() > 0) {
        parte = Parte::Destinatario;
    }
    return status;
}

// The user's part written without reading it first, so a run over many messages in one transaction reads
// nothing: the sender's flag where he sent it (also when he wrote to himself), else his recipient row's.
db::Status MarcarParte(db::Connection& connection, qint32 mensaje, const QString& usuario,
                       const QString& remitente, const QString& destinatario, const QString& valor) {
    db::Status status = connection.execute(
        QStringLiteral("UPDATE MENMEN SET %1 = ? WHERE MEN1COD = ? AND USU2COD = ?").arg(remitente),
        {valor, mensaje, usuario});
    if (!status.ok()) {
        return status;
    }
    return connection.execute(
        QStringLiteral("UPDATE MENMYU SET %1 = ? WHERE MEN3COD = ? AND USU3COD = ? AND "
                       "NOT EXISTS (SELECT 1 FROM MENMEN WHERE MEN1COD = ? AND USU2COD = ?)")
            .arg(destinatario),
        {valor, mensaje, usuario, mensaje, usuario});
}

db::Status MarcarPapelera(db::Connection& connection, qint32 mensaje, const QString& usuario,
                          const QString& valor) {
    return MarcarParte(connection, mensaje, usuario, QStringLiteral("MENBBOR"), QStringLiteral("MYUBBOR"),
                       valor);
}

// Nobody keeps the message: its sender and every recipient deleted it for good. Read when the writes
// are applied, so it sees whatever another workstation committed before.
const QLatin1String
    kNadieLoGuarda("MENBBOF = 'T' AND NOT EXISTS (SELECT 1 FROM MENMYU WHERE MEN3COD = MEN1COD AND "
                   "(MYUBBOF IS NULL OR MYUBBOF <> 'T'))");

} // namespace

QString Sello() {
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

bool EsParte(db::Connection& connection, qint32 mensaje, const QString& usuario) {
    Parte parte = Parte::Ninguna;
    return LeerParte(connection, mensaje, usuario, parte).ok() && parte != Parte::Ninguna;
}

db::Status MarcarMensajeLeido(db::Connection& connection, qint32 mensaje, const QString& usuario) {
    return connection.execute(
        QStringLiteral("UPDATE MENMYU SET MYUDLEC = ? WHERE MEN3COD = ? AND USU3COD = ?"),
        {Sello(), mensaje, usuario});
}

db::Status BorrarMensaje(db::Connection& connection, qint32 mensaje, const QString& usuario) {
    return MarcarPapelera(connection, mensaje, usuario, QStringLiteral("T"));
}

db::Status RestaurarMensaje(db::Connection& connection, qint32 mensaje, const QString& usuario) {
    return MarcarPapelera(connection, mensaje, usuario, QStringLiteral("F"));
}

db::Status EliminarMensaje(db::Connection& connection, qint32 mensaje, const QString& usuario) {
    db::Status status = MarcarParte(connection, mensaje, usuario, QStringLiteral("MENBBOF"),
                                    QStringLiteral("MYUBBOF"), QStringLiteral("T"));
    if (!status.ok()) {
        return status;
    }
    // The recording, the message and its recipient rows, in that order.
    status = connection.execute(
        QStringLiteral(
            "DELETE FROM MENVOZ WHERE VOZ1COD IN (SELECT VOZ2COD FROM MENMEN WHERE MEN1COD = ? AND "
            "VOZ2COD > 0 AND %1)")
            .arg(kNadieLoGuarda),
        {mensaje});
    if (status.ok()) {
        status = connection.execute(
            QStringLiteral("DELETE FROM MENMEN WHERE MEN1COD = ? AND %1").arg(kNadieLoGuarda), {mensaje});
    }
    if (status.ok()) {
        status = connection.execute(QStringLiteral("DELETE FROM MENMYU WHERE MEN3COD = ? AND NOT EXISTS "
                                                   "(SELECT 1 FROM MENMEN WHERE MEN1COD = ?)"),
                                    {mensaje, mensaje});
    }
    return status;
}

db::Status MoverMensaje(db::Connection& connection, qint32 mensaje, qint32 carpeta, const QString& usuario) {
    // The folder column is the message's, shared by all its parties; a user who neither sent nor received
    // the message moves nothing, which the write itself checks, so a move over many messages reads none.
    const QLatin1String kParte("(USU2COD = ? OR EXISTS (SELECT 1 FROM MENMYU WHERE MEN3COD = MEN1COD AND "
                               "USU3COD = ?))");
    if (carpeta == 0) {
        return connection.execute(
            QStringLiteral("UPDATE MENMEN SET CAR2COD = NULL WHERE MEN1COD = ? AND %1").arg(kParte),
            {mensaje, usuario, usuario});
    }
    db::Recordset carpetas;
    db::Status status = carpetas.open(
        connection, QStringLiteral("SELECT CAR1COD FROM MENCAR WHERE CAR1COD = ? AND USU2COD = ?"),
        {carpeta, usuario});
    if (!status.ok()) {
        return status;
    }
    if (carpetas.eof()) {
        return db::Status(db::errors::kRowDeleted, QStringLiteral("La carpeta ya no existe."));
    }
    // Applied only while the folder is still there, should another workstation delete it meanwhile.
    return connection.execute(
        QStringLiteral("UPDATE MENMEN SET CAR2COD = ? WHERE MEN1COD = ? AND %1 AND EXISTS (SELECT 1 FROM "
                       "MENCAR WHERE CAR1COD = ? AND USU2COD = ?)")
            .arg(kParte),
        {carpeta, mensaje, usuario, usuario, carpeta, usuario});
}

} // namespace dovra::Mensajeria
