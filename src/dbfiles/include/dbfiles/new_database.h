#pragma once

#include <QString>

namespace dovra {

// Where the connection assistant creates a new database for the path typed: among the user's files
// (program::userFile), named after the program, when nothing was typed; the path itself when it ends in
// ".dat" or ".mdb" (in any case); otherwise the path is a folder and the file is named after the program
// inside it.
struct NewDatabasePath {
    QString file;
    QString folderToCreate; // empty when the file's folder is taken as it is
};

NewDatabasePath rutaNuevaBaseDatos(const QString& typed);

} // namespace dovra
