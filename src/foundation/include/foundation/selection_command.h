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

// What a command over the selected rows did to one row.
struct RowOutcome {
    enum class Kind {
        Kept,      // nothing to change in the list
        Refused,   // the row stays; message tells why
        Removed,   // the row leaves the list (deleted, or gone meanwhile); message, when set, tells the user
        Refreshed, // the row shows row's contents
    };
    Kind kind = Kind::Kept;
    QString message;
    ListRow row;

    static RowOutcome refused(QString why) { return {Kind::Refused, std::move(why), {}}; }
    static RowOutcome removed(QString notice = {}) { return {Kind::Removed, std::move(notice), {}}; }
    static RowOutcome refreshed(ListRow shown) { return {Kind::Refreshed, {}, std::move(shown)}; }
};

// What a command did to the rows it met, in the order it met them: each row's code and outcome.
using SelectionOutcomes = QList<std::pair<QString, RowOutcome>>;

// Shows a committed command in the list: removed rows leave it (the row now at the place of the last
// removed one, or the last row, becomes the current row and is selected), refreshed rows show their new
// contents; then the refusals and notices are shown in order, and the list takes the focus back.
void showCommitted(QWidget* window, RegisterList& list, const SelectionOutcomes& outcomes);

// A changing command (delete, retire) over the selected rows of a register's list.
struct SelectionCommand {
    QWidget* window = nullptr;
    RegisterList* list = nullptr;
    db::Connection* connection = nullptr; // the window's pooled connection
    WriteGrant grant;
    // Acts on one row, given its code; a failure ends the run.
    std::function<db::Status(const QString& code, RowOutcome& outcome)> step;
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
