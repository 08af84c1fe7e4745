#pragma once

#include <db/status.h>

#include <QString>
#include <optional>

namespace dovra::db {
class Connection;
}

// The writes of the evaluation types catalogue, made inside the window's transaction on its pooled
// connection; the window commits them with "Grabar".
namespace dovra::DatosTipos {

// The name every new type starts with.
QString NombreNuevo();

// Adds a type under the key taken (already taken from the counter, never 0).
db::Status Crear(db::Connection& connection, qint32 codigo);
// Names the type again. The type must still hold the name the window shows: a type renamed by another
// workstation meanwhile is refused as a row changed since it was read, and so is a rename whose commit
// finds another name stored. Answers whether the type stood (false when it no longer exists).
db::Result<bool> Renombrar(db::Connection& connection, qint32 codigo, const QString& mostrado,
                           const QString& nombre);
// Whether a declared reference finds the type (a supplier has it), as this connection sees the file (its
// own pending writes included); nothing when the check cannot be made.
db::Result<bool> Referenciado(db::Connection& connection, qint32 codigo);
// Deletes the type, and adds to the transaction the check, run again under the write lock at its commit,
// that no supplier has been given the type meanwhile. Answers whether the type stood (false when it was
// already gone).
db::Result<bool> Borrar(db::Connection& connection, qint32 codigo);

} // namespace dovra::DatosTipos
