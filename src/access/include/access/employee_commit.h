#pragma once

#include <foundation/resultado.h>

#include <QString>
#include <memory>

namespace dovra::db {
class Connection;
class TransactionGuard;
} // namespace dovra::db

namespace dovra::DatosUsuarios {

// The commit of an employee's save, which belongs to the card: the data unit writes the save into the
// card's open transaction, with the checks its commit must pass, and the card ends that transaction with
// what the data unit answered (end).
class EmployeeCommit {
public:
    // A new employee's code may be taken at another workstation before the commit.
    explicit EmployeeCommit(bool nuevo) : nuevo_(nuevo) {}

    // The data unit's: adds to the card's open transaction the rule that an active administrator remains,
    // asked again as it commits; its refusal is told with refusal.
    void watchAdministrator(db::Connection& connection, QString refusal);

    // The card's: a refusal, met before anything was written, leaves its transaction alone; a failure
    // takes it back to the last save; a save written is committed (endCardSave). Either way the next one
    // begins. A failed commit is told: the administrator rule's refusal, a new code taken meanwhile
    // (CodigoExistente), any other failure with the save's message.
    Resultado end(db::TransactionGuard& card, const Resultado& written) const;

private:
    bool nuevo_;
    std::shared_ptr<bool> refused_;
    QString refusal_;
};

// A failure of an employee's save: a row deleted at another workstation has its own message, every other
// failure the save's.
Resultado saveFailed(db::Status status);

} // namespace dovra::DatosUsuarios
