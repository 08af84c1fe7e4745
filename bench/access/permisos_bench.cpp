// The grant editor over a generated catalogue of 300 functionalities and 200 profiles, each holding half of
// them: opening a profile's editor (catalogue, tree and grants read) and filling a module node's list with
// every leaf. The target is 0.5 s for both.
#include <access/funcionalidades_sel.h>
#include <db/connection.h>
#include <dovra/build_config.h>
#include <foundation/editing_controller.h>
#include <foundation/session.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

using namespace dovra;

namespace {

constexpr int kGroups = 20;
constexpr int kLeavesPerGroup = 14; // 20 groups and 280 leaves: 300 functionalities
constexpr int kProfiles = 200;

struct GeneratedCatalogue {
    QTemporaryDir folder;
    db::ConnectionOptions options;
    Session session;

    GeneratedCatalogue() {
        options.path = QDir(folder.path()).filePath(QStringLiteral("bench.dat"));
        options.password = build::kDefaultDatabasePassword;
        // A folder of its own: short of a full disk nothing here fails, and the figures would show it.
        static_cast<void>(QFile::copy(QStringLiteral(DOVRA_EMPTY_TEMPLATE), options.path));
        QFile::setPermissions(options.path, QFile::ReadOwner | QFile::WriteOwner);
        static_cast<void>(session.cnnConexion.open(options));
        const db::Status generated = session.cnnConexion.executeScript(
            QStringLiteral(
                "INSERT INTO ACCUSU (USU1COD, USUCNOM, USUBUSU, PER2COD) VALUES ('admin', 'Administrador', "
                "'T', 1);"
                "WITH RECURSIVE G(I) AS (SELECT 0 UNION ALL SELECT I + 1 FROM G WHERE I < %1) "
                "INSERT INTO ACCFUN (FUN1COD, FUNCDES, FUNNNIV, FUNNORD, FUNNMOD, FUNBFIJ, FUNBHOJ) "
                "SELECT 'Z' || substr('0' || I, -2), 'Grupo ' || I, 1, 100 + I, 1, 'F', 'F' FROM G;"
                "WITH RECURSIVE G(I) AS (SELECT 0 UNION ALL SELECT I + 1 FROM G WHERE I < %1), "
                "H(J) AS (SELECT 0 UNION ALL SELECT J + 1 FROM H WHERE J < %2) "
                "INSERT INTO ACCFUN (FUN1COD, FUNCDES, FUNNNIV, FUNNORD, FUNNMOD, FUNBFIJ, FUNBHOJ) "
                "SELECT 'Z' || substr('0' || I, -2) || '_' || substr('00' || J, -3), 'Funcionalidad ' || I "
                "|| '.' || J, 2, J, 1, 'F', 'T' FROM G, H;"
                "WITH RECURSIVE P(K) AS (SELECT 10 UNION ALL SELECT K + 1 FROM P WHERE K < %3) "
                "INSERT INTO ACCPER (PER1COD, PERCDES) SELECT K, 'Perfil ' || K FROM P;"
                "INSERT INTO ACCPYF (PER3COD, FUN3COD, PYFBESC, ESP2COD) SELECT PER1COD, FUN1COD, 'T', 0 "
                "FROM ACCPER, ACCFUN WHERE PER1COD >= 10 AND substr(FUN1COD, 1, 1) = 'Z' AND (PER1COD + "
                "FUNNORD) % 2 = 0;"
                "INSERT OR IGNORE INTO ACCPYF (PER3COD, FUN3COD, PYFBESC, ESP2COD) SELECT 1, FUN1COD, 'T', 0 "
                "FROM ACCFUN;")
                .arg(kGroups - 1)
                .arg(kLeavesPerGroup - 1)
                .arg(9 + kProfiles));
        if (!generated.ok()) {
            qFatal("%s", qPrintable(generated.description()));
        }
        session.pool.IniciarPoolConexiones(options);
        session.strUsuario = QStringLiteral("admin");
    }
};

void openAndFillANode(benchmark::State& state) {
    GeneratedCatalogue catalogue;
    int listed = 0;
    for (auto _ : state) {
        FuncionalidadesSel* editor =
            FuncionalidadesSel::Abrir(catalogue.session, 100, QStringLiteral("Perfil 100"));
        editor->show();
        // It reads its profile once its show has been handled.
        QApplication::processEvents();
        auto* tree = editor->findChild<QTreeWidget*>(QStringLiteral("tvwVista"));
        // The module node "Calidad", which lists every generated leaf.
        QTreeWidgetItem* quality = nullptr;
        for (int node = 0; node < tree->topLevelItemCount(); ++node) {
            if (tree->topLevelItem(node)->data(0, Qt::UserRole).toString() == QLatin1String("CAL")) {
                quality = tree->topLevelItem(node);
            }
        }
        emit tree->itemClicked(quality, 0);
        listed = editor->findChild<QTreeWidget*>(QStringLiteral("lvwFunc"))->topLevelItemCount();
        state.PauseTiming();
        editor->close();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["listed"] = listed;
}

} // namespace

BENCHMARK(openAndFillANode)->Unit(benchmark::kMillisecond)->Iterations(5);
