// The annotation search over generated data: 100,000 annotations of 50 users, a fifth of them private,
// searched by a user who may see every user's (target under 1 s a search), with no filter and with a
// text and a date bound.
#include <agenda_views/busqueda_anotaciones.h>
#include <bench/generated_database.h>
#include <foundation/optional_date_edit.h>
#include <foundation/register_list.h>

#include <QLineEdit>
#include <benchmark/benchmark.h>

using namespace dovra;

namespace {

constexpr int kAnnotations = 100000;

// The empty template with the administrator, 49 more users of profile 1, whose search sees every user's
// annotations, four states, eight categories and the annotations.
struct GeneratedAgenda : bench::GeneratedDatabase {
    GeneratedAgenda() {
        generate(
            QStringLiteral(
                "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 49) "
                "INSERT INTO ACCUSU (USU1COD, USUCNOM, USUBUSU, PER2COD) "
                "SELECT printf('u%02d', I), 'Usuario ' || I, 'T', 1 FROM N;"
                "UPDATE ACCPYF SET ESP2COD = 1 WHERE PER3COD = 1 AND FUN3COD = 'AGE_BUS';"
                "INSERT INTO AGEEST (EST1COD, ESTCDES) VALUES (1, 'Pendiente'), (2, 'En curso'), (3, "
                "'Realizada'), "
                "(4, 'Aplazada');"
                "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 8) "
                "INSERT INTO AGECAT (CAT1COD, CATCDES, CATNICO) SELECT I, 'Categoría ' || I, I FROM N;"
                "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < %1) "
                "INSERT INTO AGENOT (NOT1COD, NOTCDES, NOTCNOT, NOTBPRI, NOTBALE, NOTTDAT, NOTTAVI, EST2COD, "
                "CAT2COD, USU2COD, NOTNFRE, VOZ2COD) "
                "SELECT I, 'Revisión del pedido ' || I || char(13, 10) || 'con el proveedor ' || (I % 97), "
                "CASE WHEN I % 3 = 0 THEN 'Notas ' || I ELSE '' END, CASE WHEN I % 5 = 0 THEN 'T' ELSE 'F' "
                "END, "
                "'T', datetime('2006-01-01', '+' || (I * 131 % 7300) || ' days', '+' || (I % 600) || ' "
                "minutes'), "
                "CASE WHEN I % 4 = 0 THEN datetime('2006-01-01', '+' || (I * 131 % 7300) || ' days') END, "
                "1 + I % 4, 1 + I % 8, CASE WHEN I % 50 = 0 THEN 'admin' ELSE printf('u%02d', I % 50) END, "
                "I % 7 = 0, CASE WHEN I % 11 = 0 THEN I ELSE 0 END FROM N;")
                .arg(kAnnotations));
    }
};

GeneratedAgenda& agenda() {
    static GeneratedAgenda generated;
    return generated;
}

void search(benchmark::State& state, bool filtered) {
    BuscarAnotaciones::Mostrar(agenda().session);
    BuscarAnotaciones& window = *BuscarAnotaciones::cargado();
    if (filtered) {
        window.findChild<QLineEdit*>(QStringLiteral("txtDesc"))->setText(QStringLiteral("proveedor 42"));
        window.findChild<OptionalDateEdit*>(QStringLiteral("dtpFechaDesde"))->setDate(QDate(2015, 1, 1));
    }
    for (auto _ : state) {
        window.EjecutarBusqueda();
        benchmark::DoNotOptimize(window.lista().count());
    }
    state.counters["rows listed"] = window.lista().count();
    window.close();
}

void searchEverything(benchmark::State& state) {
    search(state, false);
}

void searchTextAndDate(benchmark::State& state) {
    search(state, true);
}

} // namespace

BENCHMARK(searchEverything)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(searchTextAndDate)->Unit(benchmark::kMillisecond)->Iterations(5);
