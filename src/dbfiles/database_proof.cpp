#include <dbfiles/database_proof.h>

#include <db/connection.h>
#include <db/integrity_check.h>
#include <db/journal_decision.h>
#include <db/pragma_text.h>
#include <db/recordset.h>

#include <QSet>
#include <QStringList>

namespace dovra {

namespace {

// The tables every database of this program has held since the earliest format it converts: the parameter
// row, the key counters and the users with their profiles and rights, without which nobody logs in.
const QStringList kProgramTables{QStringLiteral("ACCPAR"), QStringLiteral("ACCCLT"),
                                 QStringLiteral("ACCUSU"), QStringLiteral("ACCPER"),
                                 QStringLiteral("ACCFUN"), QStringLiteral("ACCPYF")};

db::Status refusal(const QString& why) {
    return {db::errors::kUnspecified, why};
}

// The header's application field: the mark of a file once reached over the network, or nothing in files
// that have not been (the templates and every database made from them carry 0).
db::Status checkMark(db::Connection& connection) {
    const db::Result<QString> field = db::readPragma(connection, QStringLiteral("PRAGMA application_id"));
    if (!field.ok()) {
        return {
            field.status().number(),
            QStringLiteral("No se puede leer la cabecera del fichero: %1").arg(field.status().description())};
    }
    bool read = false;
    const int mark = field.value().toInt(&read);
    if (!read) {
        return refusal(QStringLiteral("No se puede leer la cabecera del fichero."));
    }
    if (mark != 0 && mark != db::kReachedOverNetwork) {
        return refusal(QStringLiteral("La cabecera del fichero lleva la marca de otro programa."));
    }
    return db::Status::success();
}

db::Status checkTables(db::Connection& connection) {
    db::Recordset tables;
    if (db::Status status = tables.open(
            connection, QStringLiteral("SELECT upper(name) FROM sqlite_master WHERE type = 'table'"));
        !status.ok()) {
        return status;
    }
    QSet<QString> present;
    while (!tables.eof()) {
        present.insert(tables.value(0).toString());
        if (db::Status status = tables.moveNext(); !status.ok()) {
            return status;
        }
    }
    QStringList missing;
    for (const QString& table : kProgramTables) {
        if (!present.contains(table)) {
            missing << table;
        }
    }
    if (missing.size() == kProgramTables.size()) {
        return refusal(QStringLiteral("El fichero no contiene ninguna tabla de Dovra."));
    }
    if (!missing.isEmpty()) {
        return refusal(QStringLiteral("Faltan tablas de Dovra: %1.").arg(missing.join(QStringLiteral(", "))));
    }
    return db::Status::success();
}

// The row the login reads the version and compatibility letter from.
db::Status checkVersionRow(db::Connection& connection) {
    db::Recordset parameters;
    if (const db::Status status =
            parameters.open(connection, QStringLiteral("SELECT PARCVBD, PARCNOM, PARCLEC FROM ACCPAR"));
        !status.ok()) {
        return refusal(
            QStringLiteral("No se puede leer la versión de la base de datos: %1").arg(status.description()));
    }
    if (parameters.eof()) {
        return refusal(
            QStringLiteral("La tabla ACCPAR no tiene la fila con la versión de la base de datos."));
    }
    return db::Status::success();
}

} // namespace

db::Status checkProgramDatabase(const QString& path, const db::PasswordSource& password) {
    db::Connection connection;
    if (const db::Status opened = openForCheck(connection, path, password); !opened.ok()) {
        // A share the file cannot be used on is told in its own words: the file itself was never read.
        if (db::isNetworkRefusal(opened)) {
            return opened;
        }
        return {
            opened.number(),
            QStringLiteral("El fichero no se puede abrir como base de datos de Dovra con la contraseña de "
                           "esta instalación: %1")
                .arg(opened.description())};
    }
    for (db::Status (*check)(db::Connection&) :
         {&checkMark, &checkTables, &checkVersionRow, &checkIntegrity}) {
        if (const db::Status status = check(connection); !status.ok()) {
            connection.closeRefused();
            return status;
        }
    }
    return db::Status::success();
}

} // namespace dovra
