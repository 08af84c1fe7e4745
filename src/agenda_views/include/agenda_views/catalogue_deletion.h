#pragma once

#include <db/status.h>
#include <foundation/write_grant.h>

#include <QString>
#include <functional>

namespace dovra {

class RegisterWindow;
struct Session;

// What one agenda catalogue does in deleting its selected rows.
struct CatalogueDeletion {
    WriteGrant grant; // asked again before anything is deleted
    QString table;    // the table whose references BorradoFisicoPermitido looks for
    // Deletes one row, by code, shown with its name; answers whether it still stood.
    std::function<db::Result<bool>(const QString& codigo, const QString& nombre)> remove;
    // Tells a failed delete; the walk stops there.
    std::function<void(const db::Status&)> failed;
    // After a row left the database or was found deleted elsewhere, before it leaves the list.
    std::function<void(const QString& codigo, bool encontrado)> removed;
};

// Deletes the catalogue window's selected rows one by one, with no question: the deletions stay in the
// window's transaction. A referenced row is told and kept, and the walk goes on; a failure stops it. The
// row after the last one deleted becomes the current one.
void deleteSelectedRows(RegisterWindow& window, Session& session, const CatalogueDeletion& deletion);

} // namespace dovra
