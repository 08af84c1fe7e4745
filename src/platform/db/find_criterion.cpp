/*
 * Turns a search text of the form column=literal into a column name and a typed value, then tests
 * field values against it. The literal's first character picks its kind: a quote gives text, #
 * gives a date held as ISO text, and the rest must be numbers. That kind later decides whether
 * matches compares numerically or by the Spanish collation.
 */
#include <db/find_criterion.h>

#include <db/collation.h>

#include <QDate>

namespace dovra::db {
namespace {

Status badCriterion(const QString& text) {
    return {errors::kInvalidArgument,
            QStringLiteral("El criterio de búsqueda \"%1\" no es válido.").arg(text)};
}

// Stored dates are ISO text; a criterion's date may be written year first or month first (MM/dd/yyyy).
QVariant parseDateLiteral(const QString& inner) {
    // The first format that fits wins: 03/04/2024 gives 2024-03-04.
    for (const QString& format :
         {QStringLiteral("yyyy-MM-dd"), QStringLiteral("yyyy/MM/dd"), QStringLiteral("MM/dd/yyyy")}) {
        const QDate date = QDate::fromString(inner, format);
        if (date.isValid()) {
            return date.toString(QStringLiteral("yyyy-MM-dd"));
        }
    }
    return {};
}

} // namespace

Status parseFindCriterion(const QString& text, FindCriterion& out) {
    const qsizetype equals = text.indexOf(QLatin1Char('='));
    // Only the first = splits, so a='x=y' keeps x=y as its text; -1 (none) and 0 (no column) are
    // both refused.
    if (equals <= 0) {
        return badCriterion(text);
    }
    const QString column = text.left(equals).trimmed();
    const QString literal = text.mid(equals + 1).trimmed();
    if (column.isEmpty() || literal.isEmpty()) {
        return badCriterion(text);
    }

    if (literal.startsWith(QLatin1Char('\''))) {
        // A quote inside the text would end it early: such a criterion is refused, never guessed at.
        if (literal.size() < 2 || !literal.endsWith(QLatin1Char('\'')) ||
            literal.mid(1, literal.size() - 2).contains(QLatin1Char('\''))) {
            return badCriterion(text);
        }
        out = {column, literal.mid(1, literal.size() - 2)};
        return Status::success();
    }
    if (literal.startsWith(QLatin1Char('#'))) {
        if (literal.size() < 2 || !literal.endsWith(QLatin1Char('#'))) {
            return badCriterion(text);
        }
        const QVariant date = parseDateLiteral(literal.mid(1, literal.size() - 2));
        if (!date.isValid()) {
            return badCriterion(text);
        }
        out = {column, date};
        return Status::success();
    }
    bool isNumber = false;
    // QString reads numbers in the C locale: 1.5 passes, 1,5 is refused.
    const double number = literal.toDouble(&isNumber);
    if (!isNumber) {
        return badCriterion(text);
    }
    out = {column, number};
    return Status::success();
}

bool FindCriterion::matches(const QVariant& fieldValue) const {
    // A null field matches nothing, not even the empty text ''.
    if (!fieldValue.isValid() || fieldValue.isNull()) {
        return false;
    }
    if (value.typeId() == QMetaType::Double) {
        // A text field that reads as a number matches too: "007" equals 7.
        bool isNumber = false;
        const double field = fieldValue.toDouble(&isNumber);
        return isNumber && field == value.toDouble();
    }
    return textEquals(fieldValue.toString(), value.toString());
}

} // namespace dovra::db
