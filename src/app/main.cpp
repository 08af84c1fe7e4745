#include "db/connection.h"
#include "db/recordset.h"
#include "dovra/build_config.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString programName = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    QApplication::setApplicationName(programName);

    // Until the connection assistant exists, a missing database starts as a copy of the empty template.
    const QDir programDir(QCoreApplication::applicationDirPath());
    const QString databasePath = programDir.filePath(programName + QStringLiteral(".dat"));
    if (!QFileInfo::exists(databasePath)) {
        QFile::copy(programDir.filePath(QString::fromLatin1(dovra::build::kEmptyTemplateName)), databasePath);
    }

    dovra::db::Connection connection;
    dovra::db::ConnectionOptions options;
    options.path = databasePath;
    options.password = QString::fromLatin1(dovra::build::kDefaultDatabasePassword);
    QString text;
    if (const auto status = connection.open(options); !status.ok()) {
        text = status.description();
    } else {
        dovra::db::Recordset parameters;
        parameters.open(connection, QStringLiteral("SELECT PARCNOM, PARCVBD FROM ACCPAR"));
        text = QStringLiteral("%1 %2").arg(parameters.value(0).toString(), parameters.value(1).toString());
    }

    QMainWindow window;
    window.setWindowTitle(programName);
    window.setCentralWidget(new QLabel(text));
    window.show();
    return QApplication::exec();
}
