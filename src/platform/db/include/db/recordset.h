#pragma once

#include <db/status.h>

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

namespace dovra::db {

class Connection;
class ConnectionState;
struct FindCriterion;

enum class LockType {
    ReadOnly,
    // Writes apply only where the columns they change still hold the values read.
    Optimistic,
    // Inside a transaction the read takes the write lock until the transaction ends; a conflict is
    // reported as the lock error.
    Pessimistic,
};

// The rows of one SELECT, read at once into memory, with a current record and the editing
// operations of the record-set API: AddNew, assignment and Update, Delete, CancelUpdate, Requery, Find.
// Writes go through the connection, so inside a transaction they wait for its commit.
class Recordset {
public:
    Recordset();
    ~Recordset();
    Recordset(Recordset&&) noexcept;
    Recordset& operator=(Recordset&&) noexcept;
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    Status open(Connection& connection, const QString& sql, const QVariantList& params = {},
                LockType lock = LockType::ReadOnly);
    void close();
    bool isOpen() const;

    bool eof() const;
    bool bof() const;
    Status moveFirst();
    Status moveNext();
    Status movePrevious();
    Status moveLast();
    int recordCount() const;

    int fieldCount() const;
    QString fieldName(int index) const;
    int fieldIndex(const QString& name) const; // -1 when there is no such field
    // The current record's value (a pending assignment included); Null when there is no current record.
    // A name the query does not read stops a debug build, and reads as Null otherwise.
    QVariant value(const QString& name) const;
    QVariant value(int index) const;

    // A name the query does not read fails with kFieldNotFound (and stops a debug build), as it does in
    // find().
    Status setValue(const QString& name, const QVariant& value);
    Status setValue(int index, const QVariant& value);
    Status addNew();
    Status update();
    Status deleteCurrent();
    void cancelUpdate();
    bool isEditing() const;

    Status requery();
    Status find(const QString& criterion);
    // Searches forward from the current record for the first whose column equals the value: a number
    // as a number, a text under the text collation (without regard to case). Any text may be searched,
    // quotes included.
    Status find(const QString& column, const QVariant& value);

private:
    Status find(const FindCriterion& criterion);
    int knownField(const QString& name) const;

    struct Impl;
    std::unique_ptr<Impl> d;
};

// Makes a change (a delete, an update) to the row a read for writing found, where another workstation may
// have deleted it meanwhile: whether the row stood (when it did not, nothing is changed), or the failure of
// the read (opened) or of the change.
template <class Change>
Result<bool> changeFoundRow(const Recordset& row, const Status& opened, Change change) {
    if (!opened.ok()) {
        return opened;
    }
    if (row.eof()) {
        return false;
    }
    if (const Status changed = change(); !changed.ok()) {
        return changed;
    }
    return true;
}

} // namespace dovra::db
