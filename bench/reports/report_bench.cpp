// A 1,000-row report printed to PDF through the report engine (two passes, page header and footer, every
// name cut to its column) against plain QPainter drawing the same rows on a QPdfWriter. Both are timed in
// turn on each iteration and their ratio is reported.
#include <impresoras_pdf.h>
#include <informe_prueba.h>
#include <reports/imprimir.h>

#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>

using namespace dovra;

namespace {

// Prints the same names to PDF in two ways and reports how many times longer the report engine
// takes than bare QPainter. Each iteration runs plainPainter first and the engine second, adding
// each one's seconds to its own total. The ratio is taken from the totals after the loop, so a
// single slow iteration weighs less.
constexpr int kRows = 1000;

QStringList longNames() {
    QStringList names;
    for (int i = 0; i < kRows; ++i) {
        names << QStringLiteral("Distribuciones y Suministros Industriales del Mediterráneo, S.L. nº %1")
                     .arg(i);
    }
    return names;
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void plainPainter(const QString& file, const QStringList& names) {
    QPdfWriter writer(file);
    writer.setPageSize(QPageSize(QPageSize::A4));
    // Declared after the writer, so it is destroyed first and ends the drawing while the writer
    // still exists. Both go before the function returns, which puts finishing the file inside the
    // measured time.
    QPainter painter(&writer);
    painter.setFont(QFont(QStringLiteral("Times New Roman"), 10));
    const int line = painter.fontMetrics().lineSpacing();
    const int rowsPerPage = (writer.height() - 4 * line) / line;
    for (int i = 0; i < names.size(); ++i) {
        if (i > 0 && i % rowsPerPage == 0) {
            writer.newPage();
        }
        const int y = (2 + i % rowsPerPage) * line;
        // Three digits is a minimum width: the first row gives C001 and the last C1000.
        painter.drawText(0, y, QStringLiteral("C%1").arg(i + 1, 3, 10, QLatin1Char('0')));
        painter.drawText(writer.width() / 8, y, names.at(i));
        painter.drawText(writer.width() / 2, y, QStringLiteral("Sin observaciones"));
    }
}

void reportAgainstPlainPainter(benchmark::State& state) {
    QTemporaryDir folder;
    test::ImpresorasPdf printers{folder.path(), {QStringLiteral("PDF")}};
    reports::Imprimir imp{printers};
    imp.intImpresora = 0;
    test::ContenidoPrueba content;
    content.nombres = longNames();
    double reportSeconds = 0;
    double painterSeconds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        plainPainter(folder.filePath(QStringLiteral("plain.pdf")), content.nombres);
        painterSeconds += secondsSince(start);

        start = std::chrono::steady_clock::now();
        test::InformePrueba report(imp, content);
        report.ImprimirInforme();
        reportSeconds += secondsSince(start);
        if (!report.resultado.ok()) {
            state.SkipWithError("the report failed");
            break;
        }
    }
    // With 6 s for the reports and 2 s for the painter this gives 3.
    state.counters["ratio_to_painter"] = reportSeconds / painterSeconds;
    state.SetItemsProcessed(state.iterations() * kRows);
}

} // namespace

BENCHMARK(reportAgainstPlainPainter)->Unit(benchmark::kMillisecond)->Iterations(10);
