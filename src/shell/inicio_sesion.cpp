#include <shell/inicio_sesion.h>

#include <foundation/program.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace dovra {
namespace {

// A value of the entry file: its own escapes keep a line end or a backslash from ending the value.
QString valorEscapado(const QString& text) {
    QString escaped;
    for (const QChar character : text) {
        switch (character.unicode()) {
        case '\\':
            escaped += QStringLiteral("\\\\");
            break;
        case '\n':
            escaped += QStringLiteral("\\n");
            break;
        case '\r':
            escaped += QStringLiteral("\\r");
            break;
        case '\t':
            escaped += QStringLiteral("\\t");
            break;
        default:
            escaped += character;
        }
    }
    return escaped;
}

// The command line of the entry: the path as one quoted argument, in which the characters that quoting
// does not protect are escaped and a "%" cannot be read as a field code.
QString lineaOrden(const QString& path) {
    QString quoted = QStringLiteral("\"");
    for (const QChar character : path) {
        if (character == QLatin1Char('"') || character == QLatin1Char('`') || character == QLatin1Char('$') ||
            character == QLatin1Char('\\')) {
            quoted += QLatin1Char('\\');
        } else if (character == QLatin1Char('%')) {
            quoted += QLatin1Char('%');
        }
        quoted += character;
    }
    quoted += QLatin1Char('"');
    return valorEscapado(quoted);
}

} // namespace

QString RutaInicioSesion() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/autostart/") + program::name() + QStringLiteral(".desktop");
}

bool InicioWindowsRegistrado() {
    return QFileInfo::exists(RutaInicioSesion());
}

void RegistrarInicioWindows() {
    const QString path = RutaInicioSesion();
    if (!QDir().mkpath(QFileInfo(path).path())) {
        return;
    }
    QSaveFile entry(path);
    if (!entry.open(QIODevice::WriteOnly)) {
        return;
    }
    const QString text =
        QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\nExec=%2\nTerminal=false\n")
            .arg(valorEscapado(program::name()), lineaOrden(program::file(program::name())));
    entry.write(text.toUtf8());
    entry.commit();
}

void QuitarInicioWindows() {
    QFile::remove(RutaInicioSesion());
}

} // namespace dovra
