// Builds an encrypted database file from SQL scripts: the templates every database file is copied from.
#include "db/connection.h"
#include "db/recordset.h"
#include "foundation/password_digest.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

namespace {

using dovra::db::Status;

// The scripts write a user's password after "plain:"; the file keeps its Argon2id hash instead. Any other
// stored value but an Argon2id hash (the old digest can be turned back into the password) is refused.
Status hashUserPasswords(dovra::db::Connection& connection) {
    // The first query only asks whether the scripts created ACCUSU. A database without that table
    // has no passwords to hash, and the status handed back is then the successful one of the
    // query.
    dovra::db::Recordset users;
    if (Status status = users.open(connection, QStringLiteral("SELECT name FROM sqlite_master WHERE type = "
                                                              "'table' AND name = 'ACCUSU'"));
        !status.ok() || users.eof()) {
        return status;
    }
    // Users with a NULL password are left out here and keep the NULL.
    if (Status status = users.open(connection, QStringLiteral("SELECT USU1COD, USUCCON FROM ACCUSU WHERE "
                                                              "USUCCON IS NOT NULL"));
        !status.ok()) {
        return status;
    }
    const QString plain = QStringLiteral("plain:");
    while (!users.eof()) {
        const QString code = users.value(0).toString();
        const QString stored = users.value(1).toString();
        // A value that is already an Argon2id hash stays as the script wrote it.
        if (!stored.startsWith(QLatin1String("$argon2id$"))) {
            if (!stored.startsWith(plain)) {
                return {dovra::db::errors::kInvalidArgument,
                        QStringLiteral("the password of %1 is not written as plain:<password>").arg(code)};
            }
            // Only the text after the prefix is hashed: "plain:abc" stores the hash of "abc".
            const QString hash = dovra::Parametros::hashPassword(stored.mid(plain.size()));
            // An empty hash counts as a failure, so that no user is stored with an empty password
            // in its place.
            if (hash.isEmpty()) {
                return {dovra::db::errors::kUnspecified,
                        QStringLiteral("cannot hash the password of %1").arg(code)};
            }
            if (Status status = connection.execute(
                    QStringLiteral("UPDATE ACCUSU SET USUCCON = ? WHERE USU1COD = ?"), {hash, code});
                !status.ok()) {
                return status;
            }
        }
        if (Status status = users.moveNext(); !status.ok()) {
            return status;
        }
    }
    return Status::success();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream err(stderr);
    // The program name counts as an argument, so four means output, password and at least one
    // script. Wrong usage exits with 2, the later failures with 1.
    if (args.size() < 4) {
        err << "usage: " << args.value(0) << " OUTPUT PASSWORD SCRIPT...\n";
        return 2;
    }
    const QString output = args.at(1);
    // The database is built under a second name, so a failing script leaves an existing OUTPUT as
    // it was. What an earlier failed run left under that name is removed first, or the scripts
    // would run over its tables.
    const QString partial = output + QStringLiteral(".partial");
    QFile::remove(partial);

    dovra::db::Connection connection;
    dovra::db::ConnectionOptions options;
    options.path = partial;
    options.password = args.at(2);
    options.createIfMissing = true;
    // With a rollback journal SQLite needs no write-ahead log beside the file, so the one file can
    // be renamed and copied alone.
    options.journalMode = dovra::db::JournalMode::Delete;
    if (auto status = connection.open(options); !status.ok()) {
        err << "cannot create " << partial << ": " << status.description() << "\n";
        return 1;
    }
    // The scripts run in the order given, so a later one can use the tables of an earlier one.
    for (qsizetype i = 3; i < args.size(); ++i) {
        QFile script(args.at(i));
        if (!script.open(QIODevice::ReadOnly)) {
            err << "cannot read " << args.at(i) << "\n";
            return 1;
        }
        if (auto status = connection.executeScript(QString::fromUtf8(script.readAll())); !status.ok()) {
            err << args.at(i) << ": " << status.description() << "\n";
            return 1;
        }
    }
    // Hashing waits for the last script, because any of them may insert users.
    if (auto status = hashUserPasswords(connection); !status.ok()) {
        err << "users' passwords: " << status.description() << "\n";
        return 1;
    }
    // The connection must be closed before the rename, since Windows does not rename a file that
    // is held open. QFile::rename does not overwrite either, hence the removal of the old output.
    connection.close();
    QFile::remove(output);
    if (!QFile::rename(partial, output)) {
        err << "cannot write " << output << "\n";
        return 1;
    }
    return 0;
}
