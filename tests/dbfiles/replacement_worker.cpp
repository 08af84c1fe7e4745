// A workstation that restores a backup over the database, as the backups window does, and can be stopped
// at any step of it for the test to kill it there.
//   copia DB ARCHIVE          backs DB up into ARCHIVE.
//   restaurar ARCHIVE DB N    restores ARCHIVE over DB. With N > 0 it stops before its Nth step on the file
//                             system inside the staging folder (a file or folder made, a file renamed,
//                             linked or removed), prints "etapa N" and waits there until it is killed
//                             or sent SIGUSR1. "hecho" once the restore is over and its staging folder
//                             gone.
//   restaurar ARCHIVE DB N lleno  restores ARCHIVE over DB on a disk that fills at its Nth step on the file
//                             system inside the staging folder; prints "hecho", or why the restore failed.
//   restaurar ARCHIVE DB N sin-entradas  the same on a disk whose free entries for files and folders run
//                             out at that step, each making of one a step of its own.
//   restaurar ARCHIVE DB N smb  as with N alone, on a share that renames no folder with a file open in it.
#include "staging_steps.h"

#include <db/presence.h>
#include <dbfiles/database_backup.h>
#include <dbfiles/database_replacement.h>
#include <dbfiles/database_restore.h>
#include <dovra/build_config.h>
#include <foundation/parametros.h>
#include <support/workstations.h>

#include <QTextStream>

using namespace dovra;

int dovra::test::worker(const QStringList& args, QTextStream& out) {
    if (args.size() < 4) {
        return 2;
    }
    presence::announceConnections();
    Parametros::strContrasenaBD = QString::fromLatin1(build::kDefaultDatabasePassword);
    const QString command = args.at(1);
    if (command == QLatin1String("copia")) {
        const auto copy = CopiarBaseDatos(args.at(2));
        return copy.ok() && ArchivarCopia(copy.value(), args.at(3), {}).ok() ? 0 : 1;
    }
    if (command != QLatin1String("restaurar") || args.size() < 5) {
        return 2;
    }
    const db::PasswordSource password(&Parametros::databasePassword);
    if (args.size() > 5 && args.at(5) == QLatin1String("lleno")) {
        test::fillDiskAtStagingStep(args.at(4).toInt());
    } else if (args.size() > 5 && args.at(5) == QLatin1String("sin-entradas")) {
        test::exhaustEntriesAtStagingStep(args.at(4).toInt());
    } else {
        test::stopAtStagingStep(args.at(4).toInt());
        test::refuseRenamesOfOpenFolders(args.size() > 5 && args.at(5) == QLatin1String("smb"));
    }
    {
        StagedDatabase staged(args.at(3));
        if (const zip::Status staging = stageBackup(args.at(2), staged, password); !staging.ok()) {
            out << staging.description() << Qt::endl;
            return 1;
        }
        if (const Replacement replaced = replaceDatabase(staged, password); !replaced.replaced()) {
            out << replaced.error.description() << Qt::endl;
            return 1;
        }
    }
    out << "hecho" << Qt::endl;
    return 0;
}
