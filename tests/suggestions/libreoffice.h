#pragma once

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>
#include <optional>

namespace dovra::test {

// LibreOffice Calc run headless with a profile of its own, to make workbooks as a user's office program
// writes them and to read back those the program wrote.
class Calc {
public:
    bool instalado() const { return !programa_.isEmpty(); }

    // Converts the files into the folder with the filter ("xlsx", "xls:MS Excel 97", "csv"); true when
    // every file was converted.
    bool convertir(const QStringList& ficheros, const QString& filtro, const QString& carpeta) {
        QProcess proceso;
        proceso.start(programa_, QStringList{QStringLiteral("-env:UserInstallation=") +
                                                 QUrl::fromLocalFile(perfil_.path()).toString(),
                                             QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                                             filtro, QStringLiteral("--outdir"), carpeta} +
                                     ficheros);
        return proceso.waitForFinished(240000) && proceso.exitCode() == 0;
    }

    // The lines of the first sheet of a workbook as LibreOffice reads it, as CSV.
    std::optional<QStringList> lineas(const QString& libro) {
        QTemporaryDir salida;
        if (!convertir({libro}, QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76"), salida.path())) {
            return std::nullopt;
        }
        QFile csv(QDir(salida.path()).filePath(QFileInfo(libro).completeBaseName() + QStringLiteral(".csv")));
        if (!csv.open(QIODevice::ReadOnly)) {
            return std::nullopt;
        }
        return QString::fromUtf8(csv.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

private:
    QString programa_ = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    QTemporaryDir perfil_;
};

} // namespace dovra::test
