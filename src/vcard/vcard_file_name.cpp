/*
 * Turns a contact's name into a usable file name and writes its card under it. VCardExport::write
 * composes the card, cleans the name, numbers it if this export already used it, and saves through
 * a temporary file. The names used live in written_, so they are kept apart only within one
 * VCardExport object.
 */
#include <vcard/vcard_file_name.h>

#include <vcard/vcard_text.h>

#include <QDir>
#include <QSaveFile>

namespace dovra::VCD {

namespace {

constexpr qsizetype kMaxFileNameBytes = 255;
constexpr int kTypeMismatch = 13;
constexpr int kPathFileAccessError = 75;

const QString kExtension = QStringLiteral(".vcf");

bool refusedInFileName(QChar c) {
    return c.category() == QChar::Other_Control || QStringView(u"/\\:*?\"<>|").contains(c);
}

bool trimmedFromEnds(QChar c) {
    return c == QLatin1Char('.') || c.isSpace();
}

// The longest start of name whose UTF-8 form, with suffix, fits a file name; a character is never
// cut in half.
QString fitted(const QString& name, const QString& suffix) {
    // The limit counts UTF-8 bytes, not characters: ".vcf" leaves 251 bytes, room for 125 letters
    // "é" of two bytes each.
    const qsizetype room = kMaxFileNameBytes - suffix.toUtf8().size();
    QString result = name;
    while (result.toUtf8().size() > room) {
        result.chop(result.size() > 1 && result.back().isLowSurrogate() ? 2 : 1);
    }
    // Cutting can leave a blank or a dot at the new end, so the end is trimmed afterwards. The
    // result may be empty.
    while (!result.isEmpty() && trimmedFromEnds(result.back())) {
        result.chop(1);
    }
    return result;
}

} // namespace

QString cleanFileName(const QString& name) {
    QString clean;
    clean.reserve(name.size());
    for (const QChar c : name) {
        // A run of dots shrinks to one, so "a..b" becomes "a.b".
        if (c == QLatin1Char('.') && clean.endsWith(QLatin1Char('.'))) {
            continue;
        }
        clean += refusedInFileName(c) ? QChar(u'_') : c;
    }
    qsizetype start = 0;
    while (start < clean.size() && trimmedFromEnds(clean.at(start))) {
        ++start;
    }
    clean = fitted(clean.mid(start), kExtension);
    return clean.isEmpty() ? QStringLiteral("Contacto") : clean;
}

VCardExport::VCardExport(QString folder) : folder_(std::move(folder)) {}

QString VCardExport::freeFileName(const QString& name) const {
    QString candidate = name + kExtension;
    // Names are compared case-folded, since "ana.vcf" and "Ana.vcf" are one file on a
    // case-insensitive file system.
    for (int number = 2; written_.contains(candidate.toCaseFolded()); ++number) {
        const QString suffix = QStringLiteral(" (%1)").arg(number) + kExtension;
        // Each try starts again from name, so the numbers do not pile up as "Ana (2) (3)".
        candidate = fitted(name, suffix) + suffix;
    }
    return candidate;
}

// The file is replaced only by a complete one: a failure leaves whatever the folder held before.
Result<QString> VCardExport::write(const DatosContacto& contact) {
    const std::optional<QByteArray> card = composeCard(contact);
    if (!card) {
        return Status(kTypeMismatch, QStringLiteral("La fecha de nacimiento «%1» no es una fecha válida.")
                                         .arg(contact.FechaNacimiento));
    }
    const QString fileName = freeFileName(cleanFileName(contact.Nombre));
    const QString path = QDir(folder_).filePath(fileName);
    QSaveFile file(path);
    // A short write counts as a failure, and without commit the temporary file never takes the
    // place of the target.
    if (!file.open(QIODevice::WriteOnly) || file.write(*card) != card->size() || !file.commit()) {
        return Status(kPathFileAccessError, file.errorString() + QStringLiteral(": ") + path);
    }
    // The name is taken only after the commit, so a failed contact leaves it free for the next.
    written_.insert(fileName.toCaseFolded());
    return path;
}

} // namespace dovra::VCD
