/*
 * Turns the typed text into the new database's path: blank gives the user's default file, a .dat
 * or .mdb ending is kept as typed, anything else is a folder.
 */
#include <dbfiles/new_database.h>

#include <foundation/program.h>

#include <QDir>

namespace dovra {

NewDatabasePath rutaNuevaBaseDatos(const QString& typed) {
    const QString fileName = program::name() + QStringLiteral(".dat");
    if (typed.trimmed().isEmpty()) {
        return {program::userFile(fileName), {}};
    }
    const QString ending = typed.right(4).toUpper();
    if (ending == QLatin1String(".DAT") || ending == QLatin1String(".MDB")) {
        return {typed, {}};
    }
    QString folder = typed;
    // "/datos//" becomes "/datos"; a lone "/" stays.
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/'))) {
        folder.chop(1);
    }
    return {QDir(folder).filePath(fileName), folder};
}

} // namespace dovra
