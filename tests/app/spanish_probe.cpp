// A program started as the desktop starts Dovra, with the same language set-up, that prints what a user
// would read in Qt's own windows and in a report, one "what: text" line each. Given a folder, it also
// draws the file dialog and a message window there.
#include <foundation/dialog_windows.h>
#include <foundation/file_dialogs.h>
#include <foundation/general.h>
#include <foundation/language.h>

#include <QApplication>
#include <QDate>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTreeView>
#include <memory>
#include <utime.h>

namespace {

void print(QTextStream& out, const char* what, const QString& text) {
    out << what << ": " << text << '\n';
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const bool translated = dovra::useSpanish(app);
    QTextStream out(stdout);
    print(out, "translations", translated ? QStringLiteral("yes") : QStringLiteral("no"));

    // A folder holding a folder and a file, both last changed at a known moment.
    QTemporaryDir place;
    const QDir shown(place.path());
    shown.mkdir(QStringLiteral("Informes"));
    QFile book(shown.filePath(QStringLiteral("libro.xlsx")));
    book.open(QIODevice::WriteOnly);
    book.write(QByteArray(1536, 'x'));
    book.close();
    const QDateTime moment(QDate(2026, 12, 14), QTime(10, 0));
    for (const QString& name : {QStringLiteral("Informes"), QStringLiteral("libro.xlsx")}) {
        const utimbuf times{time_t(moment.toSecsSinceEpoch()), time_t(moment.toSecsSinceEpoch())};
        utime(QFile::encodeName(shown.filePath(name)).constData(), &times);
    }
    const std::unique_ptr<QFileDialog> dialog =
        dovra::fileDialog(nullptr, QStringLiteral("Libro de Excel (*.xlsx)"), shown.path());
    QFileDialog& files = *dialog;
    for (const char* label : {"lookInLabel", "fileNameLabel", "fileTypeLabel"}) {
        print(out, label, files.findChild<QLabel*>(QString::fromLatin1(label))->text());
    }
    // The detailed list, once the folder has been read (a minute only guards against a hang: a machine busy
    // with other work can take seconds to read it).
    files.setViewMode(QFileDialog::Detail);
    auto* list = files.findChild<QTreeView*>(QStringLiteral("treeView"));
    QAbstractItemModel* rows = list->model();
    QElapsedTimer waited;
    waited.start();
    while (rows->rowCount(list->rootIndex()) < 2 && waited.elapsed() < 60000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    for (int row = 0; row < rows->rowCount(list->rootIndex()); ++row) {
        QStringList columns;
        for (int column = 0; column < 4; ++column) {
            columns << rows->index(row, column, list->rootIndex()).data().toString();
        }
        print(out, "row", columns.join(QStringLiteral(" | ")));
    }
    const auto* buttons = files.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    for (const QAbstractButton* button : buttons->buttons()) {
        print(out, "button", button->text());
    }

    QLineEdit box;
    const QMenu* menu = box.createStandardContextMenu();
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator()) {
            print(out, "menu", action->text().section(QLatin1Char('\t'), 0, 0));
        }
    }

    print(out, "date", dovra::General::shortDateText(QDate(2026, 12, 14)));
    print(out, "number", QLocale().toString(12345.5, 'f', 1));

    if (argc > 1) {
        const QDir folder(QString::fromLocal8Bit(argv[1]));
        files.resize(640, 420);
        files.grab().save(folder.filePath(QStringLiteral("dialogo_ficheros.png")));
        dovra::Pregunta question;
        question.LabMensaje->setText(QStringLiteral("Si continua este proceso se perderán todos los datos "
                                                    "almacenados en la base de datos. ¿Desea continuar?"));
        question.grab().save(folder.filePath(QStringLiteral("mensaje.png")));
    }
    return 0;
}
