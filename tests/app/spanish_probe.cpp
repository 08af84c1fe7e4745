// A program started as the desktop starts Dovra, with the same language set-up, that prints what a user
// would read in Qt's own windows and in a report, one "what: text" line each. Given a folder, it also
// draws the file dialog and a message window there.
#include <foundation/dialog_windows.h>
#include <foundation/general.h>
#include <foundation/language.h>

#include <QApplication>
#include <QDate>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QTextStream>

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

    QFileDialog files(nullptr, QString(), QDir::tempPath(), QStringLiteral("Libro de Excel (*.xlsx)"));
    files.setOption(QFileDialog::DontUseNativeDialog);
    files.setFileMode(QFileDialog::ExistingFile);
    for (const char* label : {"lookInLabel", "fileNameLabel", "fileTypeLabel"}) {
        print(out, label, files.findChild<QLabel*>(QString::fromLatin1(label))->text());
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
