// Loaded into a program by the start-up benchmark (LD_PRELOAD): it waits for the first paint of the window
// named DOVRA_PROBE_WINDOW and writes to the file DOVRA_PROBE_OUT when that was (CLOCK_MONOTONIC) and the
// processor time the process had used by then. With DOVRA_PROBE_TYPE ("control=text;control=text") and
// DOVRA_PROBE_CLICK (a button's name), it then waits a second, types into that window's controls, clicks
// the button and waits in the same way for the window DOVRA_PROBE_THEN. The process ends once the last
// paint is written.
#include <bench/stopwatch.h>

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace {

double monotonicMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

class PaintProbe : public QObject {
public:
    PaintProbe() : awaited_(qEnvironmentVariable("DOVRA_PROBE_WINDOW")) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType() && !awaited_.isEmpty() &&
            static_cast<QWidget*>(watched)->window()->objectName() == awaited_) {
            awaited_.clear();
            // Once every widget of the window has painted: the paint in hand is the window's first.
            QTimer::singleShot(
                0, this, [this, window = static_cast<QWidget*>(watched)->window()] { painted(window); });
        }
        return false;
    }

private:
    void painted(QWidget* window) {
        record();
        const QString click = qEnvironmentVariable("DOVRA_PROBE_CLICK");
        if (click.isEmpty() || clicked_) {
            std::fflush(out());
            _exit(0);
        }
        clicked_ = true;
        // A person reads the window before typing: whatever it left to do once painted is done by then.
        QTimer::singleShot(kReadingMs, this, [this, window] { type(window); });
    }

    void type(QWidget* window) {
        for (const QString& entry :
             qEnvironmentVariable("DOVRA_PROBE_TYPE").split(u';', Qt::SkipEmptyParts)) {
            if (auto* box = window->findChild<QLineEdit*>(entry.section(u'=', 0, 0))) {
                box->setText(entry.section(u'=', 1));
            }
        }
        awaited_ = qEnvironmentVariable("DOVRA_PROBE_THEN");
        record();
        if (auto* button = window->findChild<QAbstractButton*>(qEnvironmentVariable("DOVRA_PROBE_CLICK"))) {
            button->click();
        }
    }

    void record() {
        std::fprintf(out(), "%.3f %.3f\n", monotonicMs(), dovra::bench::Stopwatch::processorSeconds() * 1e3);
    }

    static FILE* out() {
        static FILE* file = std::fopen(qgetenv("DOVRA_PROBE_OUT").constData(), "w");
        return file ? file : stderr;
    }

    static constexpr int kReadingMs = 1000;

    QString awaited_;
    bool clicked_ = false;
};

void installProbe() {
    if (qEnvironmentVariableIsSet("DOVRA_PROBE_WINDOW")) {
        qApp->installEventFilter(new PaintProbe);
    }
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installProbe)
