/*
 * Helpers for files and folders: choosing them through prompts(), creating a folder with its
 * parents, splitting a path at its last slash and finding an unused recording name. The folder of
 * the last chosen file is kept in lastFileFolder for the whole program, and the next choice starts
 * there when its caller names no folder.
 */
#include <foundation/consultas.h>

#include <foundation/ficheros.h>
#include <foundation/program.h>
#include <foundation/prompts.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cerrno>
#include <sys/stat.h>

namespace dovra::Consultas {

namespace {

constexpr int kPathFileAccessError = 75;

// The folder the next file dialog opens in: where the user chose a file last.
QString lastFileFolder;

// Turns description and pattern pairs parted by null characters into Qt's form: "Textos", null,
// "*.txt;*.log" becomes "Textos (*.txt *.log)". A filter without nulls is passed on as it is.
QString qtFilter(const QString& filter) {
    if (!filter.contains(QChar(0))) {
        return filter;
    }
    const QStringList parts = filter.split(QChar(0));
    QStringList filters;
    // A part without a partner is skipped, such as the empty one after a single closing null.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& description = parts.at(i);
        const QString patterns = QString(parts.at(i + 1)).replace(QLatin1Char(';'), QLatin1Char(' '));
        const bool namesPatterns = description.endsWith(QLatin1Char('(') + patterns + QLatin1Char(')'));
        filters << (namesPatterns ? description
                                  : description + QStringLiteral(" (") + patterns + QLatin1Char(')'));
    }
    return filters.join(QStringLiteral(";;"));
}

} // namespace

QString SeleccionarFichero(QWidget* owner, const QString& filter, const QString& folder) {
    // The working folder of a program started from the desktop is "/": never a place to start from.
    const QString start = !folder.isEmpty()           ? folder
                          : !lastFileFolder.isEmpty() ? lastFileFolder
                                                      : QDir::homePath();
    const QString path = prompts().chooseFile(owner, qtFilter(filter), start);
    // A cancelled dialog gives an empty path and leaves the remembered folder alone.
    if (!path.isEmpty()) {
        lastFileFolder = QFileInfo(path).absolutePath();
    }
    return path;
}

QString SeleccionarCarpeta(QWidget* owner) {
    return prompts().chooseFolder(owner, QStringLiteral("Seleccione la carpeta"));
}

void CrearDirectorio(QWidget* window, const QString& path) {
    QString folder = path;
    // With a trailing slash left on, the part after the last slash would be empty and the same
    // folder would be tried twice. A lone "/" is kept.
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/'))) {
        folder.chop(1);
    }
    if (Ficheros::ExisteFichero(folder)) {
        return;
    }
    const qsizetype separator = folder.lastIndexOf(QLatin1Char('/'));
    // Parents come first, as mkdir makes one level: "/a/b" makes "/a", then itself. At "/a" the
    // separator is 0 and the recursion ends.
    if (separator > 0) {
        CrearDirectorio(window, folder.left(separator));
    }
    // Each level that fails says so, and the levels below it then fail in turn.
    if (separator < 0 || ::mkdir(QFile::encodeName(folder).constData(), 0777) != 0) {
        // A name without any slash never reaches mkdir, so errno says nothing about it and ENOENT
        // is told instead.
        const ErrorInfo failure(kPathFileAccessError, qt_error_string(separator < 0 ? ENOENT : errno),
                                program::name());
        Ficheros::MostrarError(
            window, true,
            QStringLiteral("Se ha producido un error al intentar crear el directorio ") + folder, failure);
    }
}

QString DirectorioDeRuta(const QString& path) {
    const qsizetype separator = path.lastIndexOf(QLatin1Char('/'));
    return separator < 0 ? QString() : path.left(separator);
}

// Without a slash lastIndexOf gives -1, so mid(0) returns the whole text.
QString NombreDeRuta(const QString& path) {
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

// Gives the lowest free number but creates no file: until the caller writes it, another call
// returns the same name.
QString NuevoFicheroVoz() {
    for (int number = 1;; ++number) {
        const QString name = QStringLiteral("Voz%1.wav").arg(number);
        if (!Ficheros::ExisteFichero(program::userFile(QStringLiteral("Sonidos/") + name))) {
            return name;
        }
    }
}

} // namespace dovra::Consultas
