/*
 * Runs one command over the selected rows of a list as a single transaction and shows the outcome
 * only after the commit. runOverSelection checks the write permission, runSteps gathers one effect
 * for each code, and showCommitted applies them to the list. If the lock, a step or the commit
 * fails, the gathered effects are dropped and the list stays as it was.
 */
#include <foundation/selection_command.h>

#include <db/connection.h>
#include <foundation/ficheros.h>
#include <foundation/pointer.h>
#include <foundation/register_list.h>

#include <QList>
#include <utility>

namespace dovra {
namespace {

db::Status runSteps(const SelectionCommand& command, const QStringList& codes, SelectionEffects& effects) {
    db::TransactionGuard transaction(*command.connection);
    // Taken before the first step, so no step runs without the write lock.
    if (db::Status status = command.connection->takeWriteLock(); !status.ok()) {
        return status;
    }
    for (const QString& code : codes) {
        RowEffect effect;
        if (db::Status status = command.step(code, effect); !status.ok()) {
            return status;
        }
        effects.append({code, std::move(effect)});
    }
    return transaction.commit();
}

// Shows the effects in the list; answers the place of the last removed row, counted after the removals
// before it, or -1 when none was removed.
int applyEffects(RegisterList& list, const SelectionEffects& effects) {
    // Removing B and then C from A, B, C, D finds each at place 1, so 1 is answered and
    // showCommitted makes D current.
    int lastRemoved = -1;
    for (const auto& [code, effect] : effects) {
        if (effect.kind == RowEffect::Kind::Removed) {
            lastRemoved = list.position(code);
            list.removeRow(code);
        } else if (effect.kind == RowEffect::Kind::Refreshed) {
            if (const int at = list.model().rowOfCode(code); at >= 0) {
                list.model().replace(at, effect.row);
            }
        }
    }
    return lastRemoved;
}

} // namespace

void showCommitted(QWidget* window, RegisterList& list, const SelectionEffects& effects) {
    const int lastRemoved = applyEffects(list, effects);
    if (lastRemoved >= 0 && list.count() > 0) {
        list.makeCurrent(std::min(lastRemoved, list.count() - 1));
    }
    // Messages wait until the list shows all the effects.
    for (const auto& [code, effect] : effects) {
        if (!effect.message.isEmpty()) {
            Ficheros::MostrarError(window, false, effect.message);
        }
    }
    list.focusList();
}

bool runOverSelection(const SelectionCommand& command) {
    if (!ConfirmarPermisoEscritura(command.window, command.grant)) {
        return false;
    }
    RegisterList& list = *command.list;
    SelectionEffects effects;
    setBusyPointer();
    const db::Status status = runSteps(command, list.selectedCodes(), effects);
    // Restored on both paths, before the failed callback or the messages run.
    setDefaultPointer();
    if (!status.ok()) {
        if (command.failed) {
            command.failed(status);
        }
        return false;
    }
    showCommitted(command.window, list, effects);
    return true;
}

} // namespace dovra
