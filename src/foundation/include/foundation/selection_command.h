#pragma once

#include <db/status.h>
#include <foundation/register_model.h>
#include <foundation/write_grant.h>

#include <QList>
#include <QString>
#include <functional>
#include <utility>

class QWidget;

namespace dovra::db {
class Connection;
}

namespace dovra {

class RegisterList;

// What a command over the selected rows does to one row of the list: the row stays, leaves or shows new
// contents, with a message for the user when there is one. It is no answer of a layer (the step answers
// its failures with its db::Status, a data unit its refusals with a Resultado): the window's step turns
// those answers into the list's effect, which showCommitted applies once the run has committed.
struct RowEffect {
    enum class Kind {
        Kept,      // nothing to change in the list
        Refused,   // the row stays; message tells why
        Removed,   // the row leaves the list (deleted, or gone meanwhile); message, when set, tells the user
        Refreshed, // the row shows row's contents
    };
    Kind kind = Kind::Kept;
    QString message;
    ListRow row;

    static RowEffect refused(QString why) { return {Kind::Refused, std::move(why), {}}; }
    static RowEffect removed(QString notice = {}) { return {Kind::Removed, std::move(notice), {}}; }
    static RowEffect refreshed(ListRow shown) { return {Kind::Refreshed, {}, std::move(shown)}; }
};

// What a command did to the rows it met, in the order it met them: each row's code and effect.
using SelectionEffects = QList<std::pair<QString, RowEffect>>;

// Shows a committed command in the list: removed rows leave it (the row now at the place of the last
// removed one, or the last row, becomes the current row and is selected), refreshed rows show their new
// contents; then the refusals and notices are shown in order, and the list takes the focus back.
void showCommitted(QWidget* window, RegisterList& list, const SelectionEffects& effects);

// A changing command (delete, retire) over the selected rows of a register's list.
struct SelectionCommand {
    QWidget* window = nullptr;
    RegisterList* list = nullptr;
    db::Connection* connection = nullptr; // the window's pooled connection
    WriteGrant grant;
    // Acts on one row, given its code; a failure ends the run.
    std::function<db::Status(const QString& code, RowEffect& effect)> step;
    // Reports a failed run, after its rollback.
    std::function<void(const db::Status& failure)> failed;
};

// Asks the write grant again, then runs the step for each selected row in the order shown, in one
// transaction that holds the write lock from its first check to its commit, so every check sees the other
// rows as the commit finds them, and those of earlier rows of the run as they were left. Refusals and
// notices are shown once the transaction has ended, so none waits on the user while the lock is held. A
// failed step or commit rolls the whole run back and leaves the list as it was. After a commit, rows keep
// their selection; when rows were removed, the row now at the place of the last removed one (or the last
// row) becomes the current row and is selected. Answers whether the run was committed.
bool runOverSelection(const SelectionCommand& command);

} // namespace dovra
