/*
 * Encodes a password as UTF-8 and, where the bytes differ, also as Windows-1252.
 */
#include <zip/password_forms.h>

#include <QStringEncoder>

namespace dovra::zip {

QByteArrayList passwordForms(const QString& password) {
    if (password.contains(QChar(u'\0'))) {
        return {};
    }
    QByteArrayList forms{password.toUtf8()};
    QStringEncoder windows1252("windows-1252", QStringConverter::Flag::Stateless);
    if (windows1252.isValid()) {
        const QByteArray ansi = windows1252.encode(password);
        // For "ñ" UTF-8 gives C3 B1 and Windows-1252 gives F1, so both are kept; plain ASCII
        // yields one form.
        if (!windows1252.hasError() && ansi != forms.first()) {
            forms << ansi;
        }
    }
    return forms;
}

} // namespace dovra::zip
