#include <foundation/delete_rules.h>

#include <db/recordset.h>
#include <foundation/session.h>

#include <QStringList>
#include <vector>

namespace dovra {
namespace {

struct Reference {
    const char* table;
    const char* sql; // every ? takes the record's key
};

struct Rule {
    const char* table;
    bool numericKey;
    std::vector<Reference> references;
};

const std::vector<Rule>& rules() {
    static const std::vector<Rule> all{
        {"ACCUSU",
         false,
         {{"ACCGRU", "SELECT GRU1COD FROM ACCGRU WHERE USU2COD = ?"},
          {"MENMEN", "SELECT MEN1COD FROM MENMEN WHERE USU2COD = ?"},
          {"KALDEC", "SELECT USU3COD FROM KALDEC WHERE USU3COD = ?"},
          {"KALINC", "SELECT INC1COD FROM KALINC WHERE USU2COD = ? OR DET2USU = ?"},
          {"KALSUG", "SELECT SUG1COD FROM KALSUG WHERE USU2COD = ?"},
          {"ACCALU", "SELECT USU3COD FROM ACCALU WHERE USU3COD = ? OR USU2COD = ?"},
          {"ACCPRO", "SELECT USU3COD FROM ACCPRO WHERE USU3COD = ?"},
          {"KALRAC", "SELECT RAC1COD FROM KALRAC WHERE REA2USU = ? OR VER2USU = ?"},
          {"MENCAR", "SELECT CAR1COD FROM MENCAR WHERE USU2COD = ?"}}},
        {"ACCCAR",
         true,
         {{"ACCUSU", "SELECT USU1COD FROM ACCUSU WHERE CAR2COD = ?"},
          {"ACCHDC", "SELECT HDC1COD FROM ACCHDC WHERE CAR2COD = ?"}}},
        {"ACCGRU", true, {{"ACCCAR", "SELECT CAR1COD FROM ACCCAR WHERE GRU2COD = ?"}}},
        {"ACCPER",
         true,
         {{"ACCUSU", "SELECT USU1COD FROM ACCUSU WHERE PER2COD = ?"},
          {"ACCCAR", "SELECT CAR1COD FROM ACCCAR WHERE PER2COD = ?"}}},
        {"KALCLI", false, {{"KALINC", "SELECT INC1COD FROM KALINC WHERE CLI2COD = ?"}}},
        {"KALPRO", false, {{"KALINC", "SELECT INC1COD FROM KALINC WHERE PRO2COD = ?"}}},
        {"KALCIN", false, {{"KALINC", "SELECT INC1COD FROM KALINC WHERE CIN2COD = ?"}}},
        {"KALTIE", true, {{"KALPRO", "SELECT PRO1COD FROM KALPRO WHERE TIE2COD = ?"}}},
        {"AGECAT",
         true,
         {{"AGENOT", "SELECT CAT2COD FROM AGENOT WHERE CAT2COD = ?"},
          {"AGENOP", "SELECT CAT2COD FROM AGENOP WHERE CAT2COD = ?"}}},
        {"AGEEST",
         true,
         {{"AGENOT", "SELECT EST2COD FROM AGENOT WHERE EST2COD = ?"},
          {"AGENOP", "SELECT EST2COD FROM AGENOP WHERE EST2COD = ?"}}},
    };
    return all;
}

// Registers whose rows no other table refers to.
const QStringList& tablesWithoutReferences() {
    static const QStringList tables{QStringLiteral("MENMEP"), QStringLiteral("AGENOT"),
                                    QStringLiteral("AGENOP"), QStringLiteral("ACCCUR"),
                                    QStringLiteral("PLAPLA")};
    return tables;
}

enum class ReferenceLookup { None, Found, Failed };

// A referring table that the database does not hold fails its statement: the check could not be made,
// so the record stays.
ReferenceLookup findReference(db::Connection& connection, const Reference& reference, const QVariant& key) {
    const QString sql = QString::fromLatin1(reference.sql);
    const QVariantList params(sql.count(QLatin1Char('?')), key);
    db::Recordset rows;
    if (!rows.open(connection, sql, params).ok()) {
        return ReferenceLookup::Failed;
    }
    return rows.eof() ? ReferenceLookup::None : ReferenceLookup::Found;
}

} // namespace

std::optional<bool> ExisteTabla(db::Connection& connection, const QString& table) {
    db::Recordset rows;
    if (!rows.open(connection,
                   QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?"), {table})
             .ok()) {
        return std::nullopt;
    }
    return !rows.eof();
}

bool BorradoFisicoPermitido(Session& session, const QString& strCodigo, const QString& strTabla) {
    return BorradoFisicoPermitido(session.cnnConexion, strCodigo, strTabla);
}

bool BorradoFisicoPermitido(db::Connection& connection, const QString& strCodigo, const QString& strTabla) {
    for (const Rule& rule : rules()) {
        if (strTabla != QLatin1String(rule.table)) {
            continue;
        }
        QVariant key(strCodigo);
        if (rule.numericKey) {
            bool isNumber = false;
            const qlonglong number = strCodigo.trimmed().toLongLong(&isNumber);
            if (!isNumber) {
                return false;
            }
            key = number;
        }
        for (const Reference& reference : rule.references) {
            if (findReference(connection, reference, key) != ReferenceLookup::None) {
                return false;
            }
        }
        return true;
    }
    return tablesWithoutReferences().contains(strTabla);
}

} // namespace dovra
