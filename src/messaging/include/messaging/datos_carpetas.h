#pragma once

#include <db/status.h>

#include <QString>
#include <vector>

class QTreeWidgetItem;

namespace dovra {
struct Session;
namespace db {
class Connection;
}
} // namespace dovra

// A user's own mail folders (MENCAR): only their owner sees them; they nest to any depth.
namespace dovra::Mensajeria {

// A folder name is cut to this many characters.
inline constexpr int kLongitudNombreCarpeta = 50;

struct Carpeta {
    qint32 codigo = 0;
    QString nombre;
    qint32 padre = 0; // 0 at the top level
};

// The user's folders, each after its parent (by parent, then by key).
db::Status CargarCarpetas(db::Connection& connection, const QString& usuario, std::vector<Carpeta>& carpetas);

// Adds one node per folder under raiz, keyed "C" and the code in Qt::UserRole, nested by parent; a
// folder whose parent is not among them stands at the top level.
void AnadirCarpetas(QTreeWidgetItem* raiz, const std::vector<Carpeta>& carpetas);

// A new folder "Sin nombre" under padre (0 for the top level); a key counter that gives no key writes nothing
// and answers a failure already told.
db::Status CrearCarpeta(Session& session, db::Connection& connection, qint32 padre, Carpeta& creada);

// Renames a folder of the user; refused as changed (kRowChanged) when its name is no longer the one read,
// as deleted (kRowDeleted) when it is gone.
db::Status RenombrarCarpeta(db::Connection& connection, const QString& usuario, qint32 codigo,
                            const QString& nombreLeido, const QString& nombreNuevo);

// Deletes the folder and every folder below it, children first, after putting their messages in the
// user's bin. Writes through the caller's transaction.
db::Status EliminarCarpeta(db::Connection& connection, const QString& usuario, qint32 codigo,
                           const std::vector<Carpeta>& carpetas);

} // namespace dovra::Mensajeria
