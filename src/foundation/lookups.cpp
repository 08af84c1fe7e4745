/*
 * Answers small questions about the database's tables, mostly turning a code into its description
 * or a name into its code. Most of the public functions describe their query as a Lookup and pass
 * it to lookUp, which reads one value through readFirst and records in the shared booNoEncontrado
 * whether it was missing. A caller has to read that flag before the next lookup overwrites it. The
 * later functions check existence, work out the next free order or separator, or translate a fixed
 * list of names, and not all of them touch the flag.
 */
#include <foundation/lookups.h>

#include <db/recordset.h>
#include <db/row_reader.h>
#include <foundation/session.h>

#include <QStringList>
#include <optional>

namespace dovra::Consultas {

// Set by lookUp, PerfilDeCargo and TipoIncidenciaDeNombre. GrupoDeCargo, GrupoDeCargoPorNombre and
// the existence checks leave it alone, so after those it still tells of an earlier lookup.
bool booNoEncontrado = false;

namespace {

enum class Key { Text, Number };
// The two text kinds differ only on a NULL column: Text treats it as not found, TextNullAsEmpty as
// a found empty text.
enum class Result { Text, TextNullAsEmpty, Int32 };

// The statement takes exactly one parameter and its first column is the answer.
struct Lookup {
    const char* sql;
    Key key;
    Result result;
};

// A numeric key is given as text; one that is not a number finds nothing, as a statement with a
// malformed number would fail.
std::optional<QVariant> keyValue(const QString& given, Key key) {
    if (key == Key::Text) {
        return QVariant(given);
    }
    bool isNumber = false;
    const double number = given.trimmed().toDouble(&isNumber);
    if (!isNumber) {
        return std::nullopt;
    }
    // A whole number is bound as an integer and anything else as a double: " 12 " becomes 12,
    // while "2.5" stays 2.5.
    if (number == static_cast<double>(static_cast<qint64>(number))) {
        return QVariant(static_cast<qlonglong>(number));
    }
    return QVariant(number);
}

// Reads the first column of the first row; nullopt when there is no row, the value will not convert
// to the result type, or the question fails.
std::optional<QVariant> readFirst(Session& session, const Lookup& lookup, const QString& given) {
    const std::optional<QVariant> key = keyValue(given, lookup.key);
    if (!key) {
        return std::nullopt;
    }
    db::Recordset rows;
    // A failed query and an empty result end alike, so callers cannot tell them apart. None of
    // these statements orders its rows: when several match, the answer is whichever the engine
    // returns first.
    if (!rows.open(session.cnnConexion, QString::fromUtf8(lookup.sql), {*key}).ok() || rows.eof()) {
        return std::nullopt;
    }
    const QVariant value = rows.value(0);
    switch (lookup.result) {
    case Result::TextNullAsEmpty:
        return QVariant(value.toString());
    case Result::Text:
        if (value.isNull()) {
            return std::nullopt;
        }
        return QVariant(value.toString());
    case Result::Int32: {
        const qlonglong limit = 2147483647;
        bool isNumber = false;
        const qlonglong number = value.toLongLong(&isNumber);
        // The range check lets int32 narrow the value later without loss: 2147483647 passes,
        // 2147483648 counts as not found.
        if (value.isNull() || !isNumber || number < -limit - 1 || number > limit) {
            return std::nullopt;
        }
        return QVariant(number);
    }
    }
    return std::nullopt;
}

// What the caller gets when nothing was found: 0 for a number, an empty text otherwise. A stored 0
// looks the same, and only booNoEncontrado separates the two.
QVariant absent(const Lookup& lookup) {
    return lookup.result == Result::Int32 ? QVariant(0) : QVariant(QString());
}

// The common shape of the family: an empty text answers at once without reading.
QVariant lookUp(Session& session, const Lookup& lookup, const QString& given) {
    if (given.isEmpty()) {
        // An empty text is not reported as missing: the flag is cleared although the answer is the
        // same as for a value not found.
        booNoEncontrado = false;
        return absent(lookup);
    }
    const std::optional<QVariant> found = readFirst(session, lookup, given);
    booNoEncontrado = !found.has_value();
    return found.value_or(absent(lookup));
}

QString text(const QVariant& value) {
    return value.toString();
}
qint32 int32(const QVariant& value) {
    return value.toInt();
}

} // namespace

// The code is bound as a number, so "abc" gives an empty text and sets booNoEncontrado without
// reaching the database.
QString DescripcionCargo(Session& session, const QString& code) {
    return text(
        lookUp(session, {"SELECT CARCDES FROM ACCCAR WHERE CAR1COD = ?", Key::Number, Result::Text}, code));
}

QString DescripcionGrupo(Session& session, const QString& code) {
    return text(
        lookUp(session, {"SELECT GRUCDES FROM ACCGRU WHERE GRU1COD = ?", Key::Number, Result::Text}, code));
}

QString DescripcionPerfil(Session& session, const QString& code) {
    return text(
        lookUp(session, {"SELECT PERCDES FROM ACCPER WHERE PER1COD = ?", Key::Number, Result::Text}, code));
}

qint32 CodigoCargo(Session& session, const QString& name) {
    return int32(
        lookUp(session, {"SELECT CAR1COD FROM ACCCAR WHERE CARCDES = ?", Key::Text, Result::Int32}, name));
}

qint32 CodigoGrupo(Session& session, const QString& name) {
    return int32(
        lookUp(session, {"SELECT GRU1COD FROM ACCGRU WHERE GRUCDES = ?", Key::Text, Result::Int32}, name));
}

qint32 CodigoPerfil(Session& session, const QString& name) {
    return int32(
        lookUp(session, {"SELECT PER1COD FROM ACCPER WHERE PERCDES = ?", Key::Text, Result::Int32}, name));
}

QString PerfilDeCargo(Session& session, const QString& positionName) {
    // Unlike the rest of the family, an empty name is looked up like any other.
    const Lookup lookup{"SELECT PERCDES FROM ACCPER, ACCCAR WHERE ACCCAR.PER2COD = PER1COD AND CARCDES = ?",
                        Key::Text, Result::TextNullAsEmpty};
    // Calls readFirst directly to get past lookUp's shortcut for empty texts, and therefore has to
    // set the flag itself. A row whose PERCDES is NULL counts as found and gives an empty text.
    const std::optional<QVariant> found = readFirst(session, lookup, positionName);
    booNoEncontrado = !found.has_value();
    return text(found.value_or(QString()));
}

// A type that exists with a NULL description gives an empty text with the flag clear;
// DescripcionCargo and its like would report it as missing.
QString DescripcionTipoEvaluacion(Session& session, const QString& code) {
    return text(lookUp(session,
                       {"SELECT TIECDES FROM KALTIE WHERE TIE1COD = ?", Key::Number, Result::TextNullAsEmpty},
                       code));
}

qint32 CodigoTipoEvaluacion(Session& session, const QString& name) {
    return int32(
        lookUp(session, {"SELECT TIE1COD FROM KALTIE WHERE TIECDES = ?", Key::Text, Result::Int32}, name));
}

QString DescripcionClaseIncidencia(Session& session, const QString& code) {
    return text(lookUp(
        session, {"SELECT CINCDES FROM KALCIN WHERE CIN1COD = ?", Key::Text, Result::TextNullAsEmpty}, code));
}

QString CodigoClaseIncidencia(Session& session, const QString& name) {
    return text(lookUp(
        session, {"SELECT CIN1COD FROM KALCIN WHERE CINCDES = ?", Key::Text, Result::TextNullAsEmpty}, name));
}

QString CodigoUsuario(Session& session, const QString& name) {
    return text(
        lookUp(session, {"SELECT USU1COD FROM ACCUSU WHERE USUCNOM = ?", Key::Text, Result::Text}, name));
}

QString NombreUsuario(Session& session, const QString& code) {
    return text(
        lookUp(session, {"SELECT USUCNOM FROM ACCUSU WHERE USU1COD = ?", Key::Text, Result::Text}, code));
}

QString CodigoProveedor(Session& session, const QString& name) {
    return text(
        lookUp(session, {"SELECT PRO1COD FROM KALPRO WHERE PROCNOM = ?", Key::Text, Result::Text}, name));
}

QString NombreProveedor(Session& session, const QString& code) {
    return text(
        lookUp(session, {"SELECT PROCNOM FROM KALPRO WHERE PRO1COD = ?", Key::Text, Result::Text}, code));
}

QString CodigoCliente(Session& session, const QString& name) {
    return text(
        lookUp(session, {"SELECT CLI1COD FROM KALCLI WHERE CLICNOM = ?", Key::Text, Result::Text}, name));
}

QString NombreCliente(Session& session, const QString& code) {
    return text(
        lookUp(session, {"SELECT CLICNOM FROM KALCLI WHERE CLI1COD = ?", Key::Text, Result::Text}, code));
}

// A code of zero or less answers empty without a query. Since booNoEncontrado is not updated here,
// the empty text is the only sign that no group was found.
QString GrupoDeCargo(Session& session, qint32 positionCode) {
    if (positionCode <= 0) {
        return {};
    }
    const Lookup lookup{"SELECT GRUCDES FROM ACCGRU, ACCCAR WHERE GRU2COD = GRU1COD AND CAR1COD = ?",
                        Key::Number, Result::Text};
    return text(readFirst(session, lookup, QString::number(positionCode)).value_or(QString()));
}

QString GrupoDeCargoPorNombre(Session& session, const QString& positionName) {
    if (positionName.isEmpty()) {
        return {};
    }
    const Lookup lookup{"SELECT GRUCDES FROM ACCGRU, ACCCAR WHERE GRU2COD = GRU1COD AND CARCDES = ?",
                        Key::Text, Result::Text};
    return text(readFirst(session, lookup, positionName).value_or(QString()));
}

bool ExisteNombreUsuario(Session& session, const QString& name) {
    const db::Result<bool> found = db::anyRow(
        session.cnnConexion, QStringLiteral("SELECT USUCNOM FROM ACCUSU WHERE USUCNOM = ?"), {name});
    // A query that fails answers false, just like a name that nobody has.
    return found.ok() && found.value();
}

std::optional<bool> ExisteOtroAdministrador(Session& session, const QString& code) {
    return ExisteOtroAdministrador(session.cnnConexion, code);
}

std::optional<bool> ExisteOtroAdministrador(db::Connection& connection, const QString& code) {
    const db::Result<bool> found =
        db::anyRow(connection,
                   QStringLiteral("SELECT USU1COD FROM ACCUSU WHERE USUBUSU = 'T' AND USUDBAJ IS NULL AND "
                                  "PER2COD = 1 AND USU1COD <> ?"),
                   {code});
    // Unlike ExisteNombreUsuario, a failed query stays distinct as nullopt, so the caller can
    // avoid taking "could not ask" for "there is no other".
    return found.ok() ? std::optional<bool>(found.value()) : std::nullopt;
}

qint16 SiguienteOrdenBarra(db::Connection& connection, qint16 toolbar) {
    db::Recordset rows;
    // MAX over no rows still returns one row holding NULL, so the isNull test is what catches a
    // toolbar with no entries and starts it at 1.
    if (!rows.open(connection, QStringLiteral("SELECT MAX(UYFNORD) FROM ACCUYF WHERE UYFNTBR = ?"), {toolbar})
             .ok() ||
        rows.eof() || rows.value(0).isNull()) {
        return 1;
    }
    const qlonglong next = rows.value(0).toLongLong() + 1;
    // The sum is made in 64 bits and checked before narrowing: a highest order of 7 gives 8, while
    // 32767 would give 32768, which qint16 cannot hold, and so falls back to 1.
    return next > 32767 ? qint16(1) : static_cast<qint16>(next);
}

QString SiguienteSeparador(db::Connection& connection, const QString& user) {
    db::Recordset rows;
    if (!rows.open(
                 connection,
                 QStringLiteral(
                     "SELECT FUN3COD FROM ACCUYF WHERE USU3COD = ? AND FUN3COD LIKE 'SEP%' ORDER BY FUN3COD"),
                 {user})
             .ok()) {
        return {};
    }
    QStringList used;
    for (db::Status moved; moved.ok() && !rows.eof(); moved = rows.moveNext()) {
        // Upper case makes a stored "sep2" count as taken when compared with "SEP2" below.
        used << rows.value(0).toString().toUpper();
    }
    // Takes the lowest free number, filling gaps: with SEP1 and SEP3 in use the answer is SEP2.
    // Once all nine are taken the result is empty, the same as when the query fails.
    for (int n = 1; n <= 9; ++n) {
        const QString separator = QStringLiteral("SEP%1").arg(n);
        if (!used.contains(separator)) {
            return separator;
        }
    }
    return {};
}

namespace {
// The position in this list is the kind's number, so reordering or inserting names changes what
// every existing number means.
const QStringList& incidenceKindNames() {
    static const QStringList names{QStringLiteral("Sin tipo"), QStringLiteral("Reclamaciones de clientes"),
                                   QStringLiteral("Incidencias de proveedores"),
                                   QStringLiteral("Incidencias de procesos internos")};
    return names;
}
} // namespace

QString NombreTipoIncidencia(qint16 kind) {
    // value gives an empty text for a position outside the list, negative ones included, so no
    // range check is needed.
    return incidenceKindNames().value(kind);
}

qint16 TipoIncidenciaDeNombre(const QString& name) {
    // The match is exact and case-sensitive. "Sin tipo" gives 0, and an unknown name gives -1 with
    // the flag set.
    const qsizetype kind = incidenceKindNames().indexOf(name);
    booNoEncontrado = kind < 0;
    return static_cast<qint16>(kind);
}

} // namespace dovra::Consultas
