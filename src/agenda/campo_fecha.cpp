/*
 * Date field that completes two-digit years: typing is held as unfinished while WithCentury would
 * still change the text, and fixup puts the completed date in.
 */
#include <agenda/campo_fecha.h>

#include <QRegularExpression>

namespace dovra::Agenda {

CenturyDateEdit::CenturyDateEdit(QWidget* parent) : DateBox(parent) {}

QString CenturyDateEdit::WithCentury(const QString& text) {
    static const QRegularExpression dosCifras(
        QStringLiteral("^\\s*(\\d{1,2})/(\\d{1,2})/(?:00)?(\\d{2})\\s*$"));
    const QRegularExpressionMatch partes = dosCifras.match(text);
    if (!partes.hasMatch()) {
        return text;
    }
    // Years 00 to 29 belong to 2000 and 30 to 99 to 1900: "5/3/27" and "5/3/0027" give 05/03/2027,
    // "5/3/30" gives 05/03/1930. An impossible day such as "31/2/27" returns unchanged.
    const int ano = partes.captured(3).toInt();
    const QDate fecha(ano < 30 ? 2000 + ano : 1900 + ano, partes.captured(2).toInt(),
                      partes.captured(1).toInt());
    return fecha.isValid() ? fecha.toString(QStringLiteral("dd/MM/yyyy")) : text;
}

// While typed, "5/3/27" is a date on its way; it becomes one when the field is left or accepted.
QValidator::State CenturyDateEdit::validate(QString& input, int& pos) const {
    if (WithCentury(input) != input) {
        return QValidator::Intermediate;
    }
    return DateBox::validate(input, pos);
}

void CenturyDateEdit::fixup(QString& input) const {
    input = WithCentury(input);
    DateBox::fixup(input);
}

} // namespace dovra::Agenda
