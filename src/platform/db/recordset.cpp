/*
 * Runs a query, keeps its rows in memory and lets the caller move over them, edit them and write
 * the edits back to the one table they came from. open fills an Impl through load, describe and
 * findKey; a closed set has none. setValue and addNew fill a buffer that update turns into an
 * UPDATE or an INSERT, and the moves and find call update first, so a failed write stops them.
 * Writes go through submit to the shared ConnectionState, and an edit reaches the rows in memory
 * only after that succeeds. Deleted rows keep their place and are skipped by their mark.
 */
#include <db/recordset.h>

#include "cell_store.h"

#include <db/connection.h>
#include <db/connection_state.h>
#include <db/find_criterion.h>
#include <db/sqlite_status.h>
#include <db/values.h>

#include <atomic>
#include <sqlite3.h>

namespace dovra::db {
namespace {

// Gives each record set a number of its own, which travels with its writes as their owner and
// which cancelUpdate hands to the connection.
std::atomic<quint64> nextRecordsetId{1};

// Wraps a name as an SQL identifier and doubles the quotes inside it: a"b becomes "a""b". Names
// cannot be bound as parameters, so the table and column names put into statements here go through
// it.
QString quoted(const QString& identifier) {
    QString text = identifier;
    text.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

Status closedRecordset() {
    return {errors::kObjectClosed, QStringLiteral("El conjunto de registros está cerrado.")};
}

Status notUpdatable(const QString& why) {
    return {errors::kNotUpdatable, why};
}

Status noCurrentRecord() {
    return {errors::kNoCurrentRecord, QStringLiteral("No hay ningún registro actual.")};
}

// For a computed column SQLite names neither table nor origin; both are then empty, and setValue
// refuses the field.
struct Column {
    QString name;
    QString table;
    QString origin;
};

enum class EditMode { None, Changing, Adding };

} // namespace

struct Recordset::Impl {
    // Held weakly: the record set does not keep the connection's state alive, so each use must
    // lock it and cope with its being gone.
    std::weak_ptr<ConnectionState> connection;
    quint64 id = nextRecordsetId++;
    QString sql;
    QVariantList params;
    LockType lock = LockType::ReadOnly;

    std::vector<Column> columns;
    QHash<QString, int> indexByName;
    QString baseTable;
    // Indexes into columns: the whole primary key or, with keyIsPrimary false, the columns read
    // from the table. Empty without a base table.
    std::vector<int> keyColumns;
    bool keyIsPrimary = false;

    CellStore cells;
    // One mark per row held. A deletion only sets the mark, so liveCount is rowCount less the
    // marked rows.
    std::vector<char> deleted;
    int rowCount = 0;
    int liveCount = 0;
    // Runs from -1, before the first row, to rowCount, past the last. In between it may rest on a
    // deleted row, which onRecord rules out.
    int position = 0;

    EditMode edit = EditMode::None;
    // During an edit buffer has one value per column, and assigned marks those the caller has set;
    // only the marked ones are put into the statement's new values.
    std::vector<QVariant> buffer;
    std::vector<char> assigned;
    int positionBeforeAdd = 0;

    int columnCount() const { return static_cast<int>(columns.size()); }
    // Cells lie row after row: with 4 columns, row 2, column 1 is cell 2 * 4 + 1 = 9.
    std::size_t cellIndex(int row, int column) const { return std::size_t(row) * columns.size() + column; }
    QVariant cell(int row, int column) const { return cells.at(cellIndex(row, column)); }
    std::vector<QVariant> row(int index) const { return cells.range(cellIndex(index, 0), columns.size()); }
    bool onRecord() const { return position >= 0 && position < rowCount && !deleted[position]; }

    Status load(bool describeColumns);
    Status describe(ConnectionState& state, sqlite3_stmt* statement);
    Status findKey(ConnectionState& state);
    void moveToFirstLive();

    QString keyCondition(const std::vector<QVariant>& original, QVariantList& values) const;
    Status submit(PendingWrite write);
    Status writeInsert();
    Status writeChanges();
};

// Records the result's columns and where each comes from. baseTable is set only if the columns
// that have a table all name the same one; with columns of two tables it stays empty, and
// setValue, addNew and deleteCurrent then refuse.
Status Recordset::Impl::describe(ConnectionState& state, sqlite3_stmt* statement) {
    columns.clear();
    indexByName.clear();
    const int count = sqlite3_column_count(statement);
    QString table;
    bool singleTable = true;
    for (int i = 0; i < count; ++i) {
        Column column;
        column.name = QString::fromUtf8(sqlite3_column_name(statement, i));
        column.table = QString::fromUtf8(sqlite3_column_table_name(statement, i));
        column.origin = QString::fromUtf8(sqlite3_column_origin_name(statement, i));
        if (!column.table.isEmpty()) {
            if (table.isEmpty()) {
                table = column.table;
            } else if (table.compare(column.table, Qt::CaseInsensitive) != 0) {
                singleTable = false;
            }
        }
        // With two fields of one name the first wins, as the record-set API found them.
        indexByName.insert(column.name.toLower(), indexByName.value(column.name.toLower(), i));
        columns.push_back(std::move(column));
    }
    baseTable = singleTable ? table : QString();
    return findKey(state);
}

// Writes find their row by the table's primary key when the query reads all of it, else by every
// column it read from the table. The key comes from the tables' definitions the connection already holds,
// as the statement's own preparation found them: a look at the file (the table's pragma) would wait for
// another's write the whole busy time before the statement waits for it again. A definition that cannot be
// read fails the open.
Status Recordset::Impl::findKey(ConnectionState& state) {
    keyColumns.clear();
    keyIsPrimary = false;
    if (baseTable.isEmpty()) {
        return Status::success();
    }
    // The table's columns, those of a statement that reads them all, prepared and never run (nor cached:
    // the record set's own statement may have that very text).
    const QByteArray sql = QStringLiteral("SELECT * FROM %1").arg(quoted(baseTable)).toUtf8();
    sqlite3_stmt* prepared = nullptr;
    const int prepareRc = sqlite3_prepare_v2(state.db, sql.constData(), -1, &prepared, nullptr);
    const ConnectionState::Statement all(prepared, true);
    if (prepareRc != SQLITE_OK) {
        return statusFromSqlite(state.db, prepareRc);
    }
    const QByteArray table = baseTable.toUtf8();
    QStringList primary;
    for (int i = 0; i < sqlite3_column_count(all.get()); ++i) {
        const char* name = sqlite3_column_origin_name(all.get(), i);
        int isPrimary = 0;
        const int rc = sqlite3_table_column_metadata(state.db, nullptr, table.constData(), name, nullptr,
                                                     nullptr, nullptr, &isPrimary, nullptr);
        if (rc != SQLITE_OK) {
            return statusFromSqlite(state.db, rc);
        }
        if (isPrimary != 0) {
            primary << QString::fromUtf8(name);
        }
    }

    // Computed columns are passed over. The origin is compared, not the shown name, so a key
    // column read under an alias is still found.
    auto columnOf = [this](const QString& origin) {
        for (int i = 0; i < columnCount(); ++i) {
            if (!columns[i].table.isEmpty() && columns[i].origin.compare(origin, Qt::CaseInsensitive) == 0) {
                return i;
            }
        }
        return -1;
    };
    for (const QString& name : std::as_const(primary)) {
        const int index = columnOf(name);
        if (index < 0) {
            // Part of a composite key could match several rows: with a key of (a, b) and only a
            // read, the list is emptied and the fallback below takes the table's columns instead.
            keyColumns.clear();
            break;
        }
        keyColumns.push_back(index);
    }
    keyIsPrimary = !keyColumns.empty();
    if (!keyIsPrimary) {
        for (int i = 0; i < columnCount(); ++i) {
            if (!columns[i].table.isEmpty()) {
                keyColumns.push_back(i);
            }
        }
    }
    return Status::success();
}

Status Recordset::Impl::load(bool describeColumns) {
    const std::shared_ptr<ConnectionState> state = connection.lock();
    if (!state || !state->db) {
        return {errors::kObjectClosed, QStringLiteral("La conexión con la base de datos está cerrada.")};
    }
    // A pessimistic set asks for its lock before it reads; if that is refused, the rows in memory
    // stay as they were.
    if (lock == LockType::Pessimistic) {
        if (Status status = state->lockForPessimisticRead(); !status.ok()) {
            return status;
        }
    }
    return state->readWithPendingWrites([&]() -> Status {
        ConnectionState::Statement statement;
        if (Status status = state->prepare(sql, statement); !status.ok()) {
            return status;
        }
        if (const int rc = bindValues(statement.get(), params); rc != SQLITE_OK) {
            return statusFromSqlite(state->db, rc);
        }
        if (describeColumns) {
            if (Status status = describe(*state, statement.get()); !status.ok()) {
                return status;
            }
        }
        const int count = columnCount();
        if (!state->cellBlocks) {
            state->cellBlocks = std::make_shared<CellBlocks>();
        }
        cells.reset(std::size_t(count), state->cellBlocks);
        int rows = 0;
        int rc = SQLITE_OK;
        while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
            if (count > 0) {
                cells.appendRow(statement.get());
            }
            ++rows;
        }
        // A read that breaks off midway leaves no partial result: the rows already taken are
        // dropped, the counts become 0 and the error is returned.
        if (rc != SQLITE_DONE) {
            cells.clear();
            rows = 0;
        }
        cells.finish();
        rowCount = rows;
        liveCount = rows;
        deleted.assign(std::size_t(rows), 0);
        return rc == SQLITE_DONE ? Status::success() : statusFromSqlite(state->db, rc);
    });
}

// With no live row this ends at rowCount, which eof reports.
void Recordset::Impl::moveToFirstLive() {
    position = 0;
    while (position < rowCount && deleted[position]) {
        ++position;
    }
}

// Builds the terms that find the row and appends their values in the same order. In SQL an = does
// not match NULL, so a null key value, like the columns of the fallback key, is compared with IS,
// which does.
QString Recordset::Impl::keyCondition(const std::vector<QVariant>& original, QVariantList& values) const {
    QStringList terms;
    for (const int index : keyColumns) {
        const QVariant& value = original[index];
        if (keyIsPrimary && !value.isNull()) {
            terms << quoted(columns[index].origin) + QStringLiteral(" = ?");
        } else {
            terms << quoted(columns[index].origin) + QStringLiteral(" IS ?");
        }
        values << value;
    }
    return terms.join(QStringLiteral(" AND "));
}

Status Recordset::Impl::submit(PendingWrite write) {
    const std::shared_ptr<ConnectionState> state = connection.lock();
    if (!state || !state->db) {
        return {errors::kObjectClosed, QStringLiteral("La conexión con la base de datos está cerrada.")};
    }
    write.owner = id;
    // The write carries the error to report for a changed row: a lock error for a pessimistic set,
    // a changed row for the others.
    write.rowChangedError = lock == LockType::Pessimistic ? errors::kLock : errors::kRowChanged;
    return state->submit(std::move(write));
}

// Inserts the assigned columns only, so that the table's defaults fill the rest. With none
// assigned it uses DEFAULT VALUES, as SQLite accepts no empty column list.
Status Recordset::Impl::writeInsert() {
    PendingWrite write;
    QStringList names;
    QStringList marks;
    for (int i = 0; i < columnCount(); ++i) {
        if (assigned[i]) {
            names << quoted(columns[i].origin);
            marks << QStringLiteral("?");
            write.params << buffer[i];
        }
    }
    write.sql = names.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoted(baseTable))
                                : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                      .arg(quoted(baseTable), names.join(QStringLiteral(", ")),
                                           marks.join(QStringLiteral(", ")));
    // On failure the edit and its buffer stay as they were, so the caller can correct a value and
    // call update again, or give up with cancelUpdate.
    if (Status status = submit(std::move(write)); !status.ok()) {
        return status;
    }
    for (const QVariant& value : buffer) {
        cells.append(value);
    }
    deleted.push_back(0);
    // The old count is the index of the row just appended: with 3 rows before, position becomes 3
    // and rowCount 4.
    position = rowCount;
    ++rowCount;
    ++liveCount;
    edit = EditMode::None;
    return Status::success();
}

// Writes the assigned columns of the current row. The WHERE asks for the key and for the old value
// of each assigned column, so with a primary key another's change to one of these fields leaves no
// row to match, while a change to other fields does not stand in the way.
Status Recordset::Impl::writeChanges() {
    const std::vector<QVariant> original = row(position);
    PendingWrite write;
    QStringList assignments;
    QStringList unchanged;
    QVariantList unchangedValues;
    for (int i = 0; i < columnCount(); ++i) {
        if (!assigned[i]) {
            continue;
        }
        assignments << quoted(columns[i].origin) + QStringLiteral(" = ?");
        write.params << buffer[i];
        // COLLATE BINARY compares exactly even where the column ignores case: "Ana" turned into
        // "ANA" by another counts as a change. IS lets an old NULL match.
        unchanged << quoted(columns[i].origin) + QStringLiteral(" IS ? COLLATE BINARY");
        unchangedValues << original[i];
    }
    if (assignments.isEmpty()) {
        edit = EditMode::None;
        return Status::success();
    }
    QVariantList keyValues;
    const QString key = keyCondition(original, keyValues);
    write.sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3 AND %4")
                    .arg(quoted(baseTable), assignments.join(QStringLiteral(", ")), key,
                         unchanged.join(QStringLiteral(" AND ")));
    // The values follow the order of the marks in the text: changing a name from x to y where id
    // is 7 binds y, 7, x.
    write.params << keyValues << unchangedValues;
    write.mustTouchOneRow = true;
    // Leaves out the old-value terms, so that with a primary key a row changed by another can be
    // told from one that is gone.
    write.rowExistsSql = QStringLiteral("SELECT 1 FROM %1 WHERE %2").arg(quoted(baseTable), key);
    write.rowExistsParams = keyValues;
    if (Status status = submit(std::move(write)); !status.ok()) {
        return status;
    }
    for (int i = 0; i < columnCount(); ++i) {
        // Columns not assigned still have the row's old value in buffer, so copying all of them
        // changes only the assigned ones.
        cells.set(cellIndex(position, i), buffer[i]);
    }
    edit = EditMode::None;
    return Status::success();
}

Recordset::Recordset() = default;
Recordset::~Recordset() = default;
Recordset::Recordset(Recordset&&) noexcept = default;
Recordset& Recordset::operator=(Recordset&&) noexcept = default;

Status Recordset::open(Connection& connection, const QString& sql, const QVariantList& params,
                       LockType lock) {
    // The old rows go first, and d is set only once the load has succeeded, so a failed open
    // leaves the set closed.
    close();
    if (!connection.isOpen()) {
        return {errors::kObjectClosed, QStringLiteral("La conexión con la base de datos está cerrada.")};
    }
    auto impl = std::make_unique<Impl>();
    impl->connection = connection.state_;
    impl->sql = sql;
    impl->params = params;
    impl->lock = lock;
    if (Status status = impl->load(true); !status.ok()) {
        return status;
    }
    impl->moveToFirstLive();
    d = std::move(impl);
    return Status::success();
}

void Recordset::close() {
    d.reset();
}

bool Recordset::isOpen() const {
    return d != nullptr;
}

bool Recordset::eof() const {
    // While a record is being added neither eof nor bof holds; without live rows both do, wherever
    // position stands.
    return !d || (d->edit != EditMode::Adding && (d->position >= d->rowCount || d->liveCount == 0));
}

bool Recordset::bof() const {
    return !d || (d->edit != EditMode::Adding && (d->position < 0 || d->liveCount == 0));
}

int Recordset::recordCount() const {
    return d ? d->liveCount : 0;
}

Status Recordset::moveFirst() {
    if (!d) {
        return closedRecordset();
    }
    if (Status status = update(); !status.ok()) {
        return status;
    }
    d->moveToFirstLive();
    return Status::success();
}

Status Recordset::moveNext() {
    if (!d) {
        return closedRecordset();
    }
    if (Status status = update(); !status.ok()) {
        return status;
    }
    if (d->position >= d->rowCount) {
        return noCurrentRecord();
    }
    // Passes over deleted rows: from 0, with row 1 deleted, it lands on 2. It may end at rowCount
    // without an error; only a further step from there is one.
    do {
        ++d->position;
    } while (d->position < d->rowCount && d->deleted[d->position]);
    return Status::success();
}

Status Recordset::movePrevious() {
    if (!d) {
        return closedRecordset();
    }
    if (Status status = update(); !status.ok()) {
        return status;
    }
    if (d->position < 0) {
        return noCurrentRecord();
    }
    do {
        --d->position;
    } while (d->position >= 0 && d->deleted[d->position]);
    return Status::success();
}

Status Recordset::moveLast() {
    if (!d) {
        return closedRecordset();
    }
    if (Status status = update(); !status.ok()) {
        return status;
    }
    d->position = d->rowCount - 1;
    while (d->position >= 0 && d->deleted[d->position]) {
        --d->position;
    }
    // No live row was found, so the position goes past the end, where moveToFirstLive leaves it in
    // the same case.
    if (d->position < 0) {
        d->position = d->rowCount;
    }
    return Status::success();
}

int Recordset::fieldCount() const {
    return d ? d->columnCount() : 0;
}

QString Recordset::fieldName(int index) const {
    return d && index >= 0 && index < d->columnCount() ? d->columns[index].name : QString();
}

int Recordset::fieldIndex(const QString& name) const {
    return d ? d->indexByName.value(name.toLower(), -1) : -1;
}

int Recordset::knownField(const QString& name) const {
    const int index = fieldIndex(name);
    // A name the query does not read is a mistake in the caller's code, never in the data.
    Q_ASSERT_X(!d || index >= 0, "Recordset", qPrintable(QStringLiteral("no field \"%1\"").arg(name)));
    // Where asserts are compiled out the -1 goes back to the caller: value then gives an empty
    // QVariant, setValue and find an error.
    return index;
}

QVariant Recordset::value(const QString& name) const {
    return value(knownField(name));
}

QVariant Recordset::value(int index) const {
    if (!d || index < 0 || index >= d->columnCount()) {
        return {};
    }
    // During an edit the buffer answers, so the caller reads back what he has set; in a new record
    // the fields not yet set are null.
    if (d->edit != EditMode::None) {
        return d->buffer[index];
    }
    return d->onRecord() ? d->cell(d->position, index) : QVariant();
}

Status Recordset::setValue(const QString& name, const QVariant& value) {
    const int index = knownField(name);
    // A closed set falls through, so that the overload by index answers that it is closed and not
    // that the field is missing.
    if (d && index < 0) {
        return {errors::kFieldNotFound, QStringLiteral("No existe el campo \"%1\".").arg(name)};
    }
    return setValue(index, value);
}

Status Recordset::setValue(int index, const QVariant& value) {
    if (!d) {
        return closedRecordset();
    }
    if (index < 0 || index >= d->columnCount()) {
        return {errors::kFieldNotFound, QStringLiteral("No existe el campo número %1.").arg(index)};
    }
    if (d->lock == LockType::ReadOnly) {
        return notUpdatable(QStringLiteral("El conjunto de registros es de sólo lectura."));
    }
    if (d->baseTable.isEmpty() || d->columns[index].table.isEmpty()) {
        return notUpdatable(
            QStringLiteral("El campo \"%1\" no se puede modificar.").arg(d->columns[index].name));
    }
    // The first assignment starts the edit with a copy of the whole current row; later ones, and
    // those after addNew, only change the buffer.
    if (d->edit == EditMode::None) {
        if (!d->onRecord()) {
            return noCurrentRecord();
        }
        d->buffer = d->row(d->position);
        d->assigned.assign(std::size_t(d->columnCount()), 0);
        d->edit = EditMode::Changing;
    }
    d->buffer[index] = toStoredValue(value);
    d->assigned[index] = 1;
    return Status::success();
}

Status Recordset::addNew() {
    if (!d) {
        return closedRecordset();
    }
    if (d->lock == LockType::ReadOnly || d->baseTable.isEmpty()) {
        return notUpdatable(QStringLiteral("No se pueden añadir registros a este conjunto de registros."));
    }
    // An open edit is written first, as the buffer is about to be reused; if that fails it stays
    // open and no new record begins.
    if (Status status = update(); !status.ok()) {
        return status;
    }
    d->positionBeforeAdd = d->position;
    d->buffer.assign(std::size_t(d->columnCount()), QVariant());
    d->assigned.assign(std::size_t(d->columnCount()), 0);
    d->edit = EditMode::Adding;
    return Status::success();
}

Status Recordset::update() {
    if (!d) {
        return closedRecordset();
    }
    switch (d->edit) {
    case EditMode::None:
        return Status::success();
    case EditMode::Adding:
        return d->writeInsert();
    case EditMode::Changing:
        return d->writeChanges();
    }
    return Status::success();
}

Status Recordset::deleteCurrent() {
    if (!d) {
        return closedRecordset();
    }
    if (d->lock == LockType::ReadOnly || d->baseTable.isEmpty()) {
        return notUpdatable(QStringLiteral("No se pueden borrar registros de este conjunto de registros."));
    }
    if (d->edit == EditMode::Adding) {
        cancelUpdate();
        return Status::success();
    }
    // Changes not yet written are dropped, and stay dropped even if the delete fails. The key
    // comes from the stored row, not from the buffer.
    d->edit = EditMode::None;
    if (!d->onRecord()) {
        return noCurrentRecord();
    }
    const std::vector<QVariant> original = d->row(d->position);
    PendingWrite write;
    const QString key = d->keyCondition(original, write.params);
    write.sql = QStringLiteral("DELETE FROM %1 WHERE %2").arg(quoted(d->baseTable), key);
    write.mustTouchOneRow = true;
    write.rowExistsSql = QStringLiteral("SELECT 1 FROM %1 WHERE %2").arg(quoted(d->baseTable), key);
    write.rowExistsParams = write.params;
    if (Status status = d->submit(std::move(write)); !status.ok()) {
        return status;
    }
    // The position stays on the marked row, so there is no current record until a move; moveNext
    // goes on to the next live row.
    d->deleted[d->position] = 1;
    --d->liveCount;
    return Status::success();
}

void Recordset::cancelUpdate() {
    if (!d) {
        return;
    }
    if (d->edit == EditMode::Adding) {
        d->position = d->positionBeforeAdd;
    }
    d->edit = EditMode::None;
    d->buffer.clear();
    d->assigned.clear();
    if (const std::shared_ptr<ConnectionState> state = d->connection.lock()) {
        state->dropFailedWrites(d->id);
    }
}

bool Recordset::isEditing() const {
    return d && d->edit != EditMode::None;
}

Status Recordset::requery() {
    if (!d) {
        return closedRecordset();
    }
    // Unlike the moves, this drops an open edit without writing it.
    d->edit = EditMode::None;
    Status status = d->load(false);
    // Done after a failed load too: the position must fit the rows now held, which may be none or,
    // if the load stopped before reading, the old ones.
    d->moveToFirstLive();
    return status;
}

Status Recordset::find(const QString& criterion) {
    if (!d) {
        return closedRecordset();
    }
    FindCriterion parsed;
    if (Status status = parseFindCriterion(criterion, parsed); !status.ok()) {
        return status;
    }
    return find(parsed);
}

Status Recordset::find(const QString& column, const QVariant& value) {
    if (!d) {
        return closedRecordset();
    }
    // A number compares as a number, anything else as text under the text collation, as the
    // criterion's bare numbers and quoted texts do.
    bool isNumber = false;
    const double number = value.toDouble(&isNumber);
    // The text "12" converts to a number as well, so the type decides: a QString is sought as
    // text, an int 12 as the number 12.0.
    const bool numeric = isNumber && value.typeId() != QMetaType::QString;
    return find(FindCriterion{column, numeric ? QVariant(number) : QVariant(value.toString())});
}

Status Recordset::find(const FindCriterion& criterion) {
    const int index = knownField(criterion.column);
    if (index < 0) {
        return {errors::kFieldNotFound, QStringLiteral("No existe el campo \"%1\".").arg(criterion.column)};
    }
    if (Status status = update(); !status.ok()) {
        return status;
    }
    // The search begins with the current row, so repeating it finds the same one; moveNext must
    // come first to reach the next match. From before the first row it begins at 0.
    for (int row = std::max(d->position, 0); row < d->rowCount; ++row) {
        if (!d->deleted[row] && criterion.matches(d->cell(row, index))) {
            d->position = row;
            return Status::success();
        }
    }
    // A search without a match still succeeds; the caller learns of it from eof.
    d->position = d->rowCount;
    return Status::success();
}

} // namespace dovra::db
