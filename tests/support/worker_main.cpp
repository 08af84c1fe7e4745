#include <support/workstations.h>

#include <QApplication>
#include <QTextStream>

// The main of every worker program: an offscreen application (the workers that open windows need one),
// the program's arguments and the output the test reads; the worker's body does the rest.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    return dovra::test::worker(app.arguments(), out);
}
