#pragma once

#include <bench/resident.h>
#include <bench/stopwatch.h>
#include <db/connection.h>
#include <db/row_reader.h>
#include <foundation/register_list.h>
#include <foundation/session.h>

#include <QAbstractItemView>
#include <QAbstractTableModel>
#include <QApplication>
#include <QEvent>
#include <QTableView>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>
#include <sys/resource.h>
#include <vector>

// A list window's first paint against its floor, each in a process of its own: the same query stepped
// into a plain table model (a vector of QStringList rows) shown in a QTableView. Both are timed from
// before the window is made to the end of the first paint of the list's viewport. Counters: cpu_ms,
// wall_ms and peak_growth_MB (the process's peak resident size over the size it had before).
namespace dovra::bench {

// The plain model of the floor: every column of the query as text, as any table model would hold it.
class PlainTable final : public QAbstractTableModel {
public:
    db::Status fill(db::Connection& connection, const QString& sql, const QVariantList& params) {
        beginResetModel();
        const db::Status status = db::readRows(connection, sql, params, [this](const db::StatementRow& row) {
            const int count = row.fieldCount();
            columns_ = count;
            QStringList cells;
            cells.reserve(count);
            for (int column = 0; column < count; ++column) {
                cells << row.text(column);
            }
            rows_.push_back(std::move(cells));
        });
        endResetModel();
        return status;
    }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(rows_.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : columns_; }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || !index.isValid()) {
            return {};
        }
        return rows_[std::size_t(index.row())].value(index.column());
    }

private:
    std::vector<QStringList> rows_;
    int columns_ = 0;
};

// Waits, the events processed, until the widget has had its first paint.
inline void awaitPaint(QWidget& widget) {
    struct Watch final : QObject {
        bool painted = false;
        bool eventFilter(QObject*, QEvent* event) override {
            painted = painted || event->type() == QEvent::Paint;
            return false;
        }
    } watch;
    widget.installEventFilter(&watch);
    for (int turn = 0; turn < 1000 && !watch.painted; ++turn) {
        QApplication::processEvents();
    }
    widget.removeEventFilter(&watch);
}

inline double peakResidentMB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) * 1024.0 / 1e6;
}

inline void reportPaint(benchmark::State& state, const Stopwatch& watch, double residentBeforeMB, int rows) {
    state.counters["cpu_ms"] = watch.processorMs();
    state.counters["wall_ms"] = watch.wallMs();
    state.counters["peak_growth_MB"] = peakResidentMB() - residentBeforeMB;
    state.counters["rows"] = rows;
    if (rows == 0) {
        state.SkipWithError("the list is empty");
    }
}

// The window opened by `open` (made, loaded and shown) until its list has painted; it stays open while
// the counters are taken. One iteration: the first paint of a process.
inline void firstPaint(benchmark::State& state, const std::function<std::unique_ptr<QWidget>()>& open,
                       const std::function<RegisterList&(QWidget&)>& listOf) {
    for (auto _ : state) {
        const double before = double(residentBytes()) / 1e6;
        const Stopwatch watch;
        std::unique_ptr<QWidget> window = open();
        RegisterList& list = listOf(*window);
        awaitPaint(*list.activeView()->viewport());
        reportPaint(state, watch, before, list.count());
    }
}

// firstPaint of a list window of type Window: made on the session, loaded with its Cargar() and shown.
template <class Window> void windowFirstPaint(benchmark::State& state, Session& session) {
    firstPaint(
        state,
        [&session] {
            auto window = std::make_unique<Window>(session);
            static_cast<void>(window->Cargar());
            window->show();
            return window;
        },
        [](QWidget& window) -> RegisterList& { return static_cast<Window&>(window).lista(); });
}

// The floor of firstPaint: the query stepped into a PlainTable shown in a QTableView of the same size.
inline void floorPaint(benchmark::State& state, db::Connection& connection, const QString& sql,
                       const QVariantList& params = {}) {
    for (auto _ : state) {
        const double before = double(residentBytes()) / 1e6;
        const Stopwatch watch;
        auto model = std::make_unique<PlainTable>();
        if (const db::Status status = model->fill(connection, sql, params); !status.ok()) {
            state.SkipWithError(qPrintable(status.description()));
            return;
        }
        QTableView view;
        view.resize(800, 400);
        view.setModel(model.get());
        view.show();
        awaitPaint(*view.viewport());
        reportPaint(state, watch, before, model->rowCount());
    }
}

// A click on each column's header in turn, then a second one (the other way): the processor time of the
// slowest sort, in worst_sort_cpu_ms, and its column in worst_column.
inline void sortEveryColumn(benchmark::State& state, RegisterList& list) {
    for (auto _ : state) {
        double worst = 0;
        int worstColumn = -1;
        for (int column = 0; column < list.model().columnCount(); ++column) {
            for (int click = 0; click < 2; ++click) {
                const Stopwatch watch;
                list.sortByColumn(column);
                QApplication::processEvents();
                if (const double spent = watch.processorMs(); spent > worst) {
                    worst = spent;
                    worstColumn = column;
                }
            }
        }
        state.counters["worst_sort_cpu_ms"] = worst;
        state.counters["worst_column"] = worstColumn;
    }
}

// sortEveryColumn over a list window of type Window made on the session and loaded with its Cargar().
template <class Window> void windowSortEveryColumn(benchmark::State& state, Session& session) {
    Window window(session);
    static_cast<void>(window.Cargar());
    sortEveryColumn(state, window.lista());
}

} // namespace dovra::bench
