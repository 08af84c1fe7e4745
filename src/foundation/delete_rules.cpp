/*
 * Decides whether a record may be deleted for good by looking for rows that refer to it. Tables
 * and reference queries are declared beforehand into two hashes shared by the whole program;
 * referencesTo() binds the key in the table's declared kind and runs the queries in turn.
 * BorradoFisicoPermitido() says yes only when that check succeeded and found nothing, so a failure
 * also forbids the deletion.
 */
#include <foundation/delete_rules.h>

#include <db/row_reader.h>
#include <foundation/session.h>

#include <QHash>
#include <QStringList>

namespace dovra {
namespace {

// The tables whose records may be deleted for good, with their keys' kind.
QHash<QString, KeyKind>& deletables() {
    static QHash<QString, KeyKind> tables;
    return tables;
}

// The queries that find the rows referring to a table's record, every ? taking its key. References may be
// declared before the table they refer to, by a register that registers first.
QHash<QString, QStringList>& references() {
    static QHash<QString, QStringList> all;
    return all;
}

db::Status uncheckable(const QString& table) {
    return {db::errors::kUnspecified,
            QStringLiteral("No se pueden comprobar las referencias a un registro de %1.").arg(table)};
}

} // namespace

void declareDeletable(const QString& table, KeyKind key) {
    deletables().insert(table, key);
}

void declareReference(const QString& table, const QString& sql) {
    QStringList& list = references()[table];
    // A query declared again is kept once, so that it does not run twice per check.
    if (!list.contains(sql)) {
        list << sql;
    }
}

// An empty result means that the lookup failed, not that the table is missing.
std::optional<bool> ExisteTabla(db::Connection& connection, const QString& table) {
    const db::Result<bool> found = db::anyRow(
        connection, QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?"), {table});
    return found.ok() ? std::optional<bool>(found.value()) : std::nullopt;
}

db::Result<bool> referencesTo(db::Connection& connection, const QString& key, const QString& table) {
    const auto deletable = deletables().constFind(table);
    // An undeclared table is an error and not "no references", which would permit the deletion.
    if (deletable == deletables().constEnd()) {
        return uncheckable(table);
    }
    const QStringList declared = references().value(table);
    // With nothing declared the answer comes without reading the key or the database.
    if (declared.isEmpty()) {
        return false;
    }
    QVariant bound(key);
    // SQLite may hold the text '12' and the number 12 to be different, so a numeric key is bound
    // as a number. A key such as "12a" cannot be checked and gives an error.
    if (*deletable == KeyKind::Number) {
        bool isNumber = false;
        const qlonglong number = key.trimmed().toLongLong(&isNumber);
        if (!isNumber) {
            return uncheckable(table);
        }
        bound = number;
    }
    for (const QString& sql : declared) {
        const db::Result<bool> found =
            db::anyRow(connection, sql, QVariantList(sql.count(QLatin1Char('?')), bound));
        // The first reference found or the first failure settles the result, and later queries are
        // not run.
        if (!found.ok() || found.value()) {
            return found;
        }
    }
    return false;
}

bool BorradoFisicoPermitido(Session& session, const QString& strCodigo, const QString& strTabla) {
    return BorradoFisicoPermitido(session.cnnConexion, strCodigo, strTabla);
}

bool BorradoFisicoPermitido(db::Connection& connection, const QString& strCodigo, const QString& strTabla) {
    const db::Result<bool> referred = referencesTo(connection, strCodigo, strTabla);
    return referred.ok() && !referred.value();
}

} // namespace dovra
