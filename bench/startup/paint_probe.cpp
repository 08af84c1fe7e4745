// Loaded into a program by the start-up benchmark (LD_PRELOAD): it waits for the first painting of the
// window named DOVRA_PROBE_WINDOW and writes to the file DOVRA_PROBE_OUT when it ended (CLOCK_MONOTONIC)
// and the processor time the process had used by then. With DOVRA_PROBE_TYPE ("control=text;control=text")
// and DOVRA_PROBE_CLICK (a button's name), it then waits DOVRA_PROBE_READING_MS (a second unless told; 0 for
// the next turn of the event loop), types into that window's controls, clicks the button and waits in the
// same way for the window DOVRA_PROBE_THEN. The process ends once the last paint is written.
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

    // Every paint of the awaited window's widgets until the event loop comes back is its first painting;
    // the moment kept is the last of them, whatever the program goes on doing before it returns.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType() && !awaited_.isEmpty() &&
            static_cast<QWidget*>(watched)->window()->objectName() == awaited_) {
            lastPaint_ = now();
            if (!reportQueued_) {
                reportQueued_ = true;
                QTimer::singleShot(
                    0, this, [this, window = static_cast<QWidget*>(watched)->window()] { painted(window); });
            }
        }
        return false;
    }

private:
    struct Moment {
        double wallMs;
        double cpuMs;
    };

    static Moment now() { return {monotonicMs(), dovra::bench::Stopwatch::processorSeconds() * 1e3}; }

    void painted(QWidget* window) {
        awaited_.clear();
        reportQueued_ = false;
        record(lastPaint_);
        const QString click = qEnvironmentVariable("DOVRA_PROBE_CLICK");
        if (click.isEmpty() || clicked_) {
            std::fflush(out());
            _exit(0);
        }
        clicked_ = true;
        // A person reads the window before typing: whatever it left to do once painted is done by then,
        // unless the click comes at once.
        QTimer::singleShot(readingMs(), this, [this, window] { type(window); });
    }

    void type(QWidget* window) {
        for (const QString& entry :
             qEnvironmentVariable("DOVRA_PROBE_TYPE").split(u';', Qt::SkipEmptyParts)) {
            if (auto* box = window->findChild<QLineEdit*>(entry.section(u'=', 0, 0))) {
                box->setText(entry.section(u'=', 1));
            }
        }
        awaited_ = qEnvironmentVariable("DOVRA_PROBE_THEN");
        record(now());
        if (auto* button = window->findChild<QAbstractButton*>(qEnvironmentVariable("DOVRA_PROBE_CLICK"))) {
            button->click();
        }
    }

    static void record(const Moment& moment) {
        std::fprintf(out(), "%.3f %.3f\n", moment.wallMs, moment.cpuMs);
    }

    static FILE* out() {
        static FILE* file = std::fopen(qgetenv("DOVRA_PROBE_OUT").constData(), "w");
        return file ? file : stderr;
    }

    static int readingMs() {
        bool given = false;
        const int ms = qEnvironmentVariableIntValue("DOVRA_PROBE_READING_MS", &given);
        return given && ms >= 0 ? ms : 1000;
    }

    QString awaited_;
    Moment lastPaint_{};
    bool reportQueued_ = false;
    bool clicked_ = false;
};

void installProbe() {
    if (qEnvironmentVariableIsSet("DOVRA_PROBE_WINDOW")) {
        qApp->installEventFilter(new PaintProbe);
    }
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installProbe)
