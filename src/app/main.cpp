#include "db/connection.h"
#include "db/recordset.h"
#include "dovra/build_config.h"
#include "foundation/parametros.h"
#include "foundation/presentacion.h"
#include "foundation/program.h"
#include "foundation/recursos.h"
#include "foundation/startup.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <memory>

namespace {

// Until the login and main windows exist, the program ends its start-up on a window that shows the
// configured database's product name and version, or why it could not be opened.
std::unique_ptr<QMainWindow> showDatabaseWindow() {
    namespace Parametros = dovra::Parametros;
    // Until the connection assistant exists, a missing database starts as a copy of the empty template.
    if (!QFileInfo::exists(Parametros::strRutaBD)) {
        QFile::copy(dovra::program::file(QString::fromLatin1(dovra::build::kEmptyTemplateName)),
                    Parametros::strRutaBD);
    }
    dovra::db::Connection connection;
    dovra::db::ConnectionOptions options;
    options.path = Parametros::strRutaBD;
    options.password = Parametros::strContrasenaBD;
    options.journalMode = Parametros::journalMode();
    QString text;
    if (const auto status = connection.open(options); !status.ok()) {
        text = status.description();
    } else {
        dovra::db::Recordset parameters;
        parameters.open(connection, QStringLiteral("SELECT PARCNOM, PARCVBD FROM ACCPAR"));
        text = QStringLiteral("%1 %2").arg(parameters.value(0).toString(), parameters.value(1).toString());
    }
    auto window = std::make_unique<QMainWindow>();
    window->setWindowTitle(dovra::program::name());
    window->setWindowIcon(dovra::programIcon());
    window->setCentralWidget(new QLabel(text));
    return window;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(dovra::program::name());
    QApplication::setWindowIcon(dovra::programIcon());

    std::unique_ptr<QMainWindow> window;
    dovra::startupSteps().showLogin = [&window] {
        dovra::Presentacion::descargar();
        window = showDatabaseWindow();
        window->show();
    };
    if (!dovra::Arrancar()) {
        return 0;
    }
    const int result = QApplication::exec();
    window.reset();
    dovra::Recursos::descargar();
    return result;
}
