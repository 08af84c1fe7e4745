/*
 * Converts texts to dates, lists and pairs and back, and asks the desktop and the application for
 * mail, web pages and open windows. Date reading goes through dateIn and date writing through
 * shortDateText; both use shortDateFormat, so a date written here can be read back. The list
 * splitters append to the caller's list without clearing it. Blank addresses are ignored, and a
 * desktop that cannot open one is reported to the user.
 */
#include <foundation/general.h>

#include <db/recordset.h>
#include <db/values.h>
#include <foundation/ficheros.h>

#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QDesktopServices>
#include <QLocale>
#include <QRegularExpression>
#include <QUrl>
#include <QWidget>

namespace dovra::General {

namespace {

// Only blanks are trimmed from list items, as the lists were always written.
QString trimBlanks(const QString& text) {
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text.at(start) == QLatin1Char(' ')) {
        ++start;
    }
    while (end > start && text.at(end - 1) == QLatin1Char(' ')) {
        --end;
    }
    return text.mid(start, end - start);
}

// The user's short date form, always with the century: two-digit years would turn an old birthday
// into a future one when it is read back.
QString shortDateFormat() {
    QString format = QLocale().dateFormat(QLocale::ShortFormat);
    if (!format.contains(QLatin1String("yyyy"))) {
        // "d/M/yy" becomes "d/M/yyyy"; the check above keeps a format that already has "yyyy" from
        // growing to eight letters.
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    }
    return format;
}

// Tries the forms from the least ambiguous to the most: ISO, the stored form, eight digits, then
// the user's locale. The first valid date wins, a time after it is dropped, and a text no form
// fits gives an invalid date.
QDate dateIn(const QString& text) {
    const QString trimmed = text.trimmed();
    if (const QDateTime moment = QDateTime::fromString(trimmed, Qt::ISODate); moment.isValid()) {
        return moment.date();
    }
    if (const QDate date = db::fromStoredDate(trimmed); date.isValid()) {
        return date;
    }
    // "5/3/2025" also has eight characters; it fails this pattern and falls through to the
    // locale's form.
    if (trimmed.size() == 8) {
        if (const QDate date = QDate::fromString(trimmed, QStringLiteral("yyyyMMdd")); date.isValid()) {
            return date;
        }
    }
    // The short form itself may hold blanks ("5 ene. 1990"); only after it may a time follow.
    if (const QDate date = QLocale().toDate(trimmed, shortDateFormat()); date.isValid()) {
        return date;
    }
    const QString datePart = trimmed.section(QLatin1Char(' '), 0, 0);
    if (const QDate date = QLocale().toDate(datePart, shortDateFormat()); date.isValid()) {
        return date;
    }
    // The locale's own form comes last, so a two-digit year is accepted only when no four-digit
    // reading fits.
    return QLocale().toDate(datePart, QLocale::ShortFormat);
}

} // namespace

// Blanks go on the left, so the text ends at the right edge: "42" at width 5 gives three blanks
// and "42". A text longer than width comes back whole.
QString RellenarDerecha(const QString& text, int width) {
    return text.rightJustified(width, QLatin1Char(' '));
}

QDate LeerFecha(const QString& text) {
    return dateIn(text);
}

QString NormalizarFecha(const QString& text) {
    const QDate date = dateIn(text);
    return date.isValid() ? shortDateText(date) : QString();
}

QString shortDateText(const QDate& date) {
    return QLocale().toString(date, shortDateFormat());
}

// An empty item between commas is kept, but a trailing comma adds none: "a,, b," gives "a", "" and
// "b".
void SepararLista(const QString& text, QStringList& list) {
    QString rest = trimBlanks(text);
    while (!rest.isEmpty()) {
        const qsizetype comma = rest.indexOf(QLatin1Char(','));
        if (comma < 0) {
            list << rest;
            return;
        }
        list << trimBlanks(rest.left(comma));
        rest = trimBlanks(rest.mid(comma + 1));
    }
}

// Unlike SepararLista, inner pieces keep their blanks; only the ends of the whole text and the
// last piece are trimmed. With ";", "a; b ; c" gives "a", " b " and "c".
void SepararTexto(const QString& text, QStringList& list, QChar separator) {
    QString rest = trimBlanks(text);
    while (!rest.isEmpty()) {
        const qsizetype at = rest.indexOf(separator);
        if (at < 0) {
            list << trimBlanks(rest);
            return;
        }
        list << rest.left(at);
        rest = rest.mid(at + 1);
    }
}

// Empty items at the head vanish, as joined is still empty after them; later ones stay: "", "a",
// "", "b" gives "a, , b".
QString UnirLista(const QStringList& list) {
    QString joined;
    for (const QString& item : list) {
        joined = joined.isEmpty() ? trimBlanks(item) : joined + QStringLiteral(", ") + trimBlanks(item);
    }
    return joined;
}

bool ModuloConFuncionalidades(db::Connection& connection, int module) {
    db::Recordset count;
    const db::Status status = count.open(
        connection, QStringLiteral("SELECT COUNT(FUN1COD) FROM ACCFUN WHERE FUNNMOD = ?"), {module});
    // A failed query counts as no functionalities; the status is tested before the value is read.
    return status.ok() && !count.eof() && count.value(0).toLongLong() > 0;
}

// The address travels as the path of a mailto: URL, percent-encoded, so nothing in it can add header
// fields or reach a command line.
void EnviarCorreo(const QString& address) {
    const QString trimmed = address.trimmed();
    if (trimmed.isEmpty()) {
        return;
    }
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(trimmed, QUrl::DecodedMode);
    if (!QDesktopServices::openUrl(url)) {
        Ficheros::MostrarErrorGeneral(
            false, QStringLiteral("No se puede escribir a %1: no hay ningún programa de correo electrónico "
                                  "instalado o configurado en este equipo.")
                       .arg(trimmed));
    }
}

void AbrirWeb(const QString& address) {
    const QString trimmed = address.trimmed();
    if (trimmed.isEmpty()) {
        return;
    }
    static const QRegularExpression webScheme(QStringLiteral("^https?://"),
                                              QRegularExpression::CaseInsensitiveOption);
    const QString withScheme =
        webScheme.match(trimmed).hasMatch() ? trimmed : QStringLiteral("http://") + trimmed;
    const QUrl url(withScheme, QUrl::TolerantMode);
    // An address without a host is dropped silently; the message appears only when the desktop
    // refuses a valid one.
    if (url.isValid() && !url.host().isEmpty() && !QDesktopServices::openUrl(url)) {
        Ficheros::MostrarErrorGeneral(
            false, QStringLiteral("No se puede abrir la página %1: no hay ningún navegador web instalado o "
                                  "configurado en este equipo.")
                       .arg(trimmed));
    }
}

// Hidden top-level windows are searched too, so FormularioAbierto also answers true for a window
// that exists but is not shown.
QWidget* BuscarFormulario(const QString& caption) {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->windowTitle().compare(caption, Qt::CaseInsensitive) == 0) {
            return window;
        }
    }
    return nullptr;
}

bool FormularioAbierto(const QString& caption) {
    return BuscarFormulario(caption) != nullptr;
}

// Splits at the first NUL only; without one, the whole text goes to second. The caller must not
// pass the same string as text and first, because first is written before text is read again.
void SepararNulo(const QString& text, QString& first, QString& second) {
    const qsizetype nul = text.indexOf(QChar(0));
    first = nul < 0 ? QString() : text.left(nul);
    second = nul < 0 ? text : text.mid(nul + 1);
}

} // namespace dovra::General
