#include <foundation/selection_command.h>

#include <db/connection.h>
#include <foundation/ficheros.h>
#include <foundation/pointer.h>
#include <foundation/register_list.h>

#include <QList>
#include <utility>

namespace dovra {
namespace {

db::Status runSteps(const SelectionCommand& command, const QStringList& codes, SelectionOutcomes& outcomes) {
    db::TransactionGuard transaction(*command.connection);
    if (db::Status status = command.connection->takeWriteLock(); !status.ok()) {
        return status;
    }
    for (const QString& code : codes) {
        RowOutcome outcome;
        if (db::Status status = command.step(code, outcome); !status.ok()) {
            return status;
        }
        outcomes.append({code, std::move(outcome)});
    }
    return transaction.commit();
}

// Shows the outcomes in the list; answers the place of the last removed row, counted after the removals
// before it, or -1 when none was removed.
int applyOutcomes(RegisterList& list, const SelectionOutcomes& outcomes) {
    int lastRemoved = -1;
    for (const auto& [code, outcome] : outcomes) {
        if (outcome.kind == RowOutcome::Kind::Removed) {
            lastRemoved = list.position(code);
            list.removeRow(code);
        } else if (outcome.kind == RowOutcome::Kind::Refreshed) {
            if (const int at = list.model().rowOfCode(code); at >= 0) {
                list.model().replace(at, outcome.row);
            }
        }
    }
    return lastRemoved;
}

} // namespace

void showCommitted(QWidget* window, RegisterList& list, const SelectionOutcomes& outcomes) {
    const int lastRemoved = applyOutcomes(list, outcomes);
    if (lastRemoved >= 0 && list.count() > 0) {
        list.makeCurrent(std::min(lastRemoved, list.count() - 1));
    }
    for (const auto& [code, outcome] : outcomes) {
        if (!outcome.message.isEmpty()) {
            Ficheros::MostrarError(window, false, outcome.message);
        }
    }
    list.focusList();
}

bool runOverSelection(const SelectionCommand& command) {
    if (!ConfirmarPermisoEscritura(command.window, command.grant)) {
        return false;
    }
    RegisterList& list = *command.list;
    SelectionOutcomes outcomes;
    setBusyPointer();
    const db::Status status = runSteps(command, list.selectedCodes(), outcomes);
    setDefaultPointer();
    if (!status.ok()) {
        if (command.failed) {
            command.failed(status);
        }
        return false;
    }
    showCommitted(command.window, list, outcomes);
    return true;
}

} // namespace dovra
