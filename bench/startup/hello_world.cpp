// The floor of the start-up figure: a Qt Widgets program that shows one label, and nothing else.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QLabel label(QStringLiteral("Hola, mundo"));
    label.setObjectName(QStringLiteral("Hola"));
    label.show();
    return QApplication::exec();
}
