// A register's list of 100,000 rows: opening it (query, model, first paint), sorting a column either way
// and refreshing one row by its code; the list opened in its list and small icons views too. The targets are
// 2 s, 0.5 s and 5 ms.
#include <db/connection.h>
#include <db/recordset.h>
#include <dovra/build_config.h>
#include <foundation/register_list.h>

#include <QAbstractItemView>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace dovra;

namespace {

constexpr int kRows = 100000;
const QString kQuery = QStringLiteral("SELECT COD, NOMBRE, CIUDAD, ALTA, NUMERO FROM REGISTRO ORDER BY COD");

const QList<ListColumn> kColumns = {
    {QStringLiteral("Código"), QStringLiteral("COD"), 1200},
    {QStringLiteral("Nombre"), QStringLiteral("NOMBRE"), 2400},
    {QStringLiteral("Población"), QStringLiteral("CIUDAD"), 1800},
    {QStringLiteral("Alta"), QStringLiteral("ALTA"), 1440, ColumnKind::Date},
    {QStringLiteral("Número"), QStringLiteral("NUMERO"), 1200, ColumnKind::PaddedCode, 10},
};

struct GeneratedDatabase {
    QTemporaryDir folder;
    db::Connection connection;

    GeneratedDatabase() {
        db::ConnectionOptions options;
        options.path = QDir(folder.path()).filePath(QStringLiteral("bench.dat"));
        options.password = build::kDefaultDatabasePassword;
        options.createIfMissing = true;
        // Generated in a folder of its own: short of a full disk nothing here fails, and the figures would
        // show an empty list if it did.
        static_cast<void>(connection.open(options));
        static_cast<void>(connection.executeScript(
            QStringLiteral("CREATE TABLE REGISTRO (COD TEXT PRIMARY KEY COLLATE ESPANOL, "
                           "NOMBRE TEXT COLLATE ESPANOL, CIUDAD TEXT COLLATE ESPANOL, "
                           "ALTA TEXT, NUMERO TEXT)")));
        static_cast<void>(connection.executeScript(
            QStringLiteral("WITH RECURSIVE N(I) AS (SELECT 0 UNION ALL SELECT I + 1 FROM N WHERE I < %1) "
                           "INSERT INTO REGISTRO SELECT printf('C%06d', I), 'Álvarez Núñez, cliente ' || ((I "
                           "* 7919) % %2), "
                           "'Población ' || (I % 97), printf('20%02d-%02d-15', 10 + I % 15, 1 + I % 12), "
                           "CAST((I * 104729) % 1000003 AS TEXT) FROM N;")
                .arg(kRows - 1)
                .arg(kRows)));
    }
};

GeneratedDatabase& database() {
    static GeneratedDatabase generated;
    return generated;
}

ImageRule image() {
    return [](const db::Recordset&) { return QStringLiteral("ICONO"); };
}

// In the view the argument names: the report, or the list and the small icons, where each row is as wide as
// its own caption.
void openList(benchmark::State& state) {
    const auto view = RegisterList::View(state.range(0));
    for (auto _ : state) {
        RegisterList list(nullptr, kColumns, true);
        list.resize(900, 600);
        list.setView(view);
        db::Recordset rows;
        static_cast<void>(rows.open(database().connection, kQuery));
        static_cast<void>(list.load(rows, QStringLiteral("COD"), image()));
        list.show();
        list.activeView()->viewport()->repaint();
        benchmark::DoNotOptimize(list.count());
    }
}

void sortColumn(benchmark::State& state) {
    RegisterList list(nullptr, kColumns, true);
    db::Recordset rows;
    static_cast<void>(rows.open(database().connection, kQuery));
    static_cast<void>(list.load(rows, QStringLiteral("COD"), image()));
    const int column = int(state.range(0));
    for (auto _ : state) {
        list.sortByColumn(column);
        benchmark::DoNotOptimize(list.code(0));
    }
}

void refreshOneRow(benchmark::State& state) {
    RegisterList list(nullptr, kColumns, true);
    list.resize(900, 600);
    db::Recordset rows;
    static_cast<void>(rows.open(database().connection, kQuery));
    static_cast<void>(list.load(rows, QStringLiteral("COD"), image()));
    list.sortByColumn(1);
    list.show();
    int turn = 0;
    for (auto _ : state) {
        list.refreshRow({QStringLiteral("C050000"),
                         QStringLiteral("ICONO"),
                         {QStringLiteral("C050000"), QStringLiteral("Nombre %1").arg(++turn),
                          QStringLiteral("Población 1"), QStringLiteral("2024-01-01"), QStringLiteral("7")}});
    }
}

} // namespace

BENCHMARK(openList)
    ->Arg(int(RegisterList::View::Report))
    ->Arg(int(RegisterList::View::List))
    ->Arg(int(RegisterList::View::SmallIcons))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
// The first run of a column computes its sort keys; the later ones sort by them.
BENCHMARK(sortColumn)->Arg(1)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(refreshOneRow)->Unit(benchmark::kMicrosecond);
