/*
 * Takes over the settings and database of an earlier installation, once the user agrees. The
 * folder comes from a build setting, and nothing is asked unless that folder holds a settings file
 * and this installation has none. The settings file moves first, because the database path is then
 * read from the settings. That path decides whether the database is moved to the user's files or
 * renamed where it lies, and the new path is written back last.
 */
#include <dbfiles/earlier_installation.h>

#include <foundation/ficheros.h>
#include <foundation/parametros.h>
#include <foundation/program.h>
#include <foundation/recursos.h>
#include <settings/ini_file.h>

#include <QDir>
#include <QFileInfo>

namespace dovra {

namespace {

const QString kEarlierSettings = QStringLiteral("Norvo Tesk.ini");
const QString kEarlierDatabase = QStringLiteral("Norvo Tesk.dat");
const QString kDatabase = QStringLiteral("Dovra.dat");
// How the earlier installation itself wrote a database path inside its folder.
const QString kEarlierWindowsFolder = QStringLiteral("C:\\ARCHIVOS DE PROGRAMA\\NORVO TESK\\");

// Two tests, because a path in Windows form has backslashes, which QFileInfo takes as separators
// only on Windows. The prefix test ignores case and accepts any depth below the folder; the second
// accepts only a file directly in it.
bool insideEarlierFolder(const QString& path, const QString& earlierFolder) {
    if (path.toUpper().startsWith(kEarlierWindowsFolder)) {
        return true;
    }
    const QString folder = QFileInfo(path).absolutePath();
    // Comparing QFileInfo objects instead of strings leaves the case rule to the file system.
    return QFileInfo(folder) == QFileInfo(earlierFolder);
}

// Where the path's file name begins, with either separator; -1 for a bare name.
qsizetype fileNameStart(const QString& path) {
    // lastIndexOf gives -1 for an absent separator, so the larger value is the last separator of
    // either kind, and is -1 only when both are absent. In "C:\DATOS\a.dat" it is 8, and the name
    // starts at 9.
    const qsizetype separator =
        std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return separator < 0 ? -1 : separator + 1;
}

void reportUnexpected() {
    Ficheros::MostrarError(
        Recursos::cargado(), true,
        QStringLiteral("Error inesperado. Se ha producido un error al intentar restaurar la "
                       "configuración anterior."));
}

} // namespace

QString carpetaInstalacionAnterior() {
    QString folder = QStringLiteral(DOVRA_EARLIER_INSTALLATION);
    if (folder.startsWith(QLatin1String("~/"))) {
        // mid(1) drops only the tilde and keeps the slash: "~/x" under "/home/u" becomes
        // "/home/u/x".
        folder = QDir::homePath() + folder.mid(1);
    }
    return QDir::cleanPath(folder);
}

void RestaurarConfiguracionAnterior() {
    const QString earlierFolder = carpetaInstalacionAnterior();
    const QString earlierSettings = QDir(earlierFolder).filePath(kEarlierSettings);
    const QString settings = Parametros::settingsFilePath();
    if (Ficheros::ExisteFichero(settings) || !Ficheros::ExisteFichero(earlierSettings)) {
        return;
    }
    QWidget* recursos = Recursos::cargado();
    const Answer answer = Ficheros::Preguntar(
        recursos, QStringLiteral("Se ha encontrado una configuración de una instalación anterior "
                                 "de Norvo Tesk. ¿Desea utilizar esta configuración?"));
    if (answer != Answer::Yes) {
        return;
    }
    if (Ficheros::TrasladarFichero(earlierSettings, settings) != 0) {
        Ficheros::MostrarErrorGeneral(false,
                                      QStringLiteral("Error al copiar el archivo de configuración. No ha "
                                                     "sido posible restaurar la configuración anterior."));
        return;
    }
    // The file may hold the database's password: here it is its owner's only, whatever mode it had there. A
    // mode that cannot be changed is changed all the same by the next write, which makes the file anew.
    static_cast<void>(settings::IniFile(settings).keepPrivate());
    const QString earlierPath = Parametros::readSetting(QStringLiteral("CONEXION"), QStringLiteral("CAD"));
    if (earlierPath.isEmpty()) {
        return;
    }
    QString path;
    if (insideEarlierFolder(earlierPath, earlierFolder)) {
        path = program::userFile(kDatabase);
        if (Ficheros::TrasladarFichero(QDir(earlierFolder).filePath(kEarlierDatabase), path) != 0) {
            Ficheros::MostrarError(
                recursos, false,
                QStringLiteral("Se ha producido un error al intentar trasladar la base de datos "
                               "a la nueva ruta."));
        }
    } else {
        const qsizetype nameStart = fileNameStart(earlierPath);
        // A bare name gives no folder to build the new path from; the settings file has already
        // moved by now, and its CAD value stays unchanged.
        if (nameStart < 0) {
            reportUnexpected();
            return;
        }
        // left(nameStart) keeps the final separator, so "C:\DATOS\a.dat" becomes
        // "C:\DATOS\Dovra.dat" with its own style of separator.
        path = earlierPath.left(nameStart) + kDatabase;
        if (Ficheros::RenombrarFichero(earlierPath, path) != 0) {
            Ficheros::MostrarError(
                recursos, false,
                QStringLiteral("Se ha producido un error al intentar renombrar la base de datos."));
        }
    }
    if (!Parametros::writeSetting(QStringLiteral("CONEXION"), QStringLiteral("CAD"), path)) {
        reportUnexpected();
    }
}

} // namespace dovra
