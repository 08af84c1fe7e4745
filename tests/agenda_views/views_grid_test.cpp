#include <agenda/regla_repeticion.h>
#include <agenda_views/agenda_ocurrencias.h>
#include <agenda_views/rejilla_agenda.h>

#include <gtest/gtest.h>

namespace dovra::Agenda {
namespace {

// The week of Monday 1 June 2026.
const QDate kLunes(2026, 6, 1);

Anotacion simple(qint32 codigo, const QString& momento, const QString& texto = {}, qint32 categoria = 0) {
    Anotacion anotacion;
    anotacion.codigo = codigo;
    anotacion.regla.inicio = WallTime::fromIso(momento);
    anotacion.descripcion = texto.isEmpty() ? QStringLiteral("A%1").arg(codigo) : texto;
    anotacion.categoria = categoria;
    return anotacion;
}

Anotacion semanal(qint32 codigo, const QString& momento, qint32 dias) {
    Anotacion anotacion = simple(codigo, momento);
    anotacion.regla.intFrecuencia = ReglaRepeticion::kSemanal;
    anotacion.regla.intRepetir = 1;
    anotacion.regla.lonDiaSemana = dias;
    return anotacion;
}

QStringList semana() {
    QStringList cabeceras;
    for (int dia = 0; dia < 7; ++dia) {
        cabeceras << QString::number(kLunes.addDays(dia).day());
    }
    return cabeceras;
}

// The grid laid out, as "HH:MM" labels and, per row, the codes of its cells ("." for an empty one).
struct Laid {
    QStringList labels;
    QStringList rows;
};

Laid lay(const std::vector<Anotacion>& anotaciones, const QStringList& cabeceras = semana()) {
    RejillaAgenda rejilla;
    rejilla.setDays(kLunes, cabeceras);
    const QDate ultimo = kLunes.addDays(cabeceras.size() - 1);
    rejilla.fill(anotaciones, Ocurrencias(anotaciones, kLunes, ultimo, Holidays()), {{5, 12}});
    Laid laid;
    for (int fila = 0; fila < rejilla.rowCount(); ++fila) {
        laid.labels << rejilla.timeLabel(fila);
        QStringList celdas;
        for (int columna = 0; columna < rejilla.columnCount(); ++columna) {
            const qint32 codigo = rejilla.code(fila, columna);
            celdas << (codigo > 0 ? QString::number(codigo) : QStringLiteral("."));
        }
        laid.rows << celdas.join(u' ');
    }
    return laid;
}

// The rows of each time come from its busiest day; a minute holds its annotations in the order given; the
// seconds do not count; occurrences fall on their days and nothing outside the period is placed.
TEST(RejillaAgendaTest, RowsOfEachTimeAndTheirCells) {
    struct Case {
        const char* what;
        std::vector<Anotacion> anotaciones;
        QStringList labels;
        QStringList rows;
    };
    const QList<Case> cases = {
        {"nothing: one blank row without a time", {}, {""}, {". . . . . . ."}},
        {"two on Tuesday at 09:00, one on Thursday",
         {simple(1, "2026-06-02 09:00:00"), simple(2, "2026-06-02 09:00:00"),
          simple(3, "2026-06-04 09:00:00")},
         {"09:00", "09:00"},
         {". 1 . 3 . . .", ". 2 . . . . ."}},
        {"seconds are left out", {simple(4, "2026-06-03 09:00:40")}, {"09:00"}, {". . 4 . . . ."}},
        {"times in order whatever the order given",
         {simple(5, "2026-06-07 23:59:00"), simple(6, "2026-06-01 00:00:00")},
         {"00:00", "23:59"},
         {"6 . . . . . .", ". . . . . . 5"}},
        {"every weekday chosen, a value beyond 16 bits",
         {semanal(7, "2026-05-01 08:30:00", ReglaRepeticion::kTodosLosDias)},
         {"08:30"},
         {"7 7 7 7 7 7 7"}},
        {"Monday and Thursday of a rule begun on a Wednesday",
         {semanal(8, "2026-05-27 12:00:00", 14)},
         {"12:00"},
         {"8 . . 8 . . ."}},
        {"single annotations outside the week",
         {simple(9, "2026-05-31 10:00:00"), simple(10, "2026-06-08 10:00:00")},
         {""},
         {". . . . . . ."}},
    };
    for (const Case& test : cases) {
        const Laid laid = lay(test.anotaciones);
        EXPECT_EQ(laid.labels, test.labels) << test.what;
        EXPECT_EQ(laid.rows, test.rows) << test.what;
    }
}

// A minute of one day with more annotations than a day has minutes still places every one of them.
TEST(RejillaAgendaTest, AMinuteHoldsAnyNumberOfAnnotations) {
    std::vector<Anotacion> anotaciones;
    for (qint32 codigo = 1; codigo <= 1500; ++codigo) {
        anotaciones.push_back(simple(codigo, "2026-06-05 23:59:00"));
    }
    anotaciones.push_back(simple(1501, "2026-06-06 23:59:00"));
    const Laid laid = lay(anotaciones);
    ASSERT_EQ(laid.rows.size(), 1500);
    EXPECT_EQ(laid.rows.first(), QStringLiteral(". . . . 1 1501 ."));
    EXPECT_EQ(laid.rows.last(), QStringLiteral(". . . . 1500 . ."));
    EXPECT_EQ(laid.labels.last(), QStringLiteral("23:59"));
}

// Columns whose header is empty (days the month does not have) stay empty, even for a rule's occurrence.
TEST(RejillaAgendaTest, ColumnsWithoutADayStayEmpty) {
    const Laid laid =
        lay({semanal(1, "2026-05-01 08:00:00", ReglaRepeticion::kTodosLosDias)}, {"1", "2", "3", "", ""});
    EXPECT_EQ(laid.rows, QStringList{"1 1 1 . ."});
}

// A cell shows the description and the category's picture; one without category shows no picture.
TEST(RejillaAgendaTest, CellsShowTextPictureAndCode) {
    RejillaAgenda rejilla;
    rejilla.setDays(kLunes, semana());
    const std::vector<Anotacion> anotaciones{simple(1, "2026-06-01 10:00:00", "Auditoría", 5),
                                             simple(2, "2026-06-02 10:00:00", "Sin categoría")};
    rejilla.fill(anotaciones, Ocurrencias(anotaciones, kLunes, kLunes.addDays(6), Holidays()), {{5, 12}});
    EXPECT_EQ(rejilla.index(0, 0).data().toString(), QStringLiteral("Auditoría"));
    EXPECT_FALSE(rejilla.index(0, 0).data(Qt::DecorationRole).value<QIcon>().isNull());
    EXPECT_FALSE(rejilla.index(0, 1).data(Qt::DecorationRole).isValid());
    EXPECT_EQ(rejilla.index(0, 1).data(RejillaAgenda::kCodeRole).toInt(), 2);
    EXPECT_EQ(rejilla.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("1"));
    EXPECT_EQ(rejilla.headerData(0, Qt::Vertical, Qt::DisplayRole).toString(), QStringLiteral("10:00"));
}

// The editor's report takes the place of its row, leaves it out once deleted or no longer shown, and is
// added after the rows when they do not hold it.
TEST(ReportedAnnotationTest, TakesThePlaceOfItsRow) {
    const std::vector<Anotacion> filas{simple(1, "2026-06-01 10:00:00", "uno"),
                                       simple(2, "2026-06-02 10:00:00")};
    struct Case {
        const char* what;
        Reported reportada;
        bool shows;
        QList<qint32> codes;
        QString first;
        bool met;
    };
    const QList<Case> cases = {
        {"changed", {simple(1, "2026-06-03 11:00:00", "cambiada"), false}, true, {1, 2}, "cambiada", true},
        {"deleted", {simple(1, "2026-06-01 10:00:00"), true}, true, {2}, "A2", true},
        {"no longer shown", {simple(1, "2026-06-01 10:00:00"), false}, false, {2}, "A2", true},
        {"new", {simple(3, "2026-06-04 10:00:00"), false}, true, {1, 2, 3}, "uno", false},
        {"new, deleted", {simple(3, "2026-06-04 10:00:00"), true}, true, {1, 2}, "uno", false},
        {"new, not shown", {simple(3, "2026-06-04 10:00:00"), false}, false, {1, 2}, "uno", false},
    };
    for (const Case& test : cases) {
        bool met = false;
        const std::vector<Anotacion> vistas = ConReportada(filas, test.reportada, test.shows, met);
        QList<qint32> codes;
        for (const Anotacion& anotacion : vistas) {
            codes << anotacion.codigo;
        }
        EXPECT_EQ(codes, test.codes) << test.what;
        EXPECT_EQ(vistas.front().descripcion, test.first) << test.what;
        EXPECT_EQ(met, test.met) << test.what;
    }
}

} // namespace
} // namespace dovra::Agenda
