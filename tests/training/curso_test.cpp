/*
 * Tests the rules of the training courses that need no window or database: how numbers are read,
 * kept and shown, how state letters map to names, which mark an attendee gets, and which courses a
 * filter lets through. The number cases run under a Spanish locale held by their fixture, as the
 * decimal comma depends on it. The larger groups are tables of cases, so a new rule is usually a
 * new row.
 */
#include <support/spanish_locale.h>
#include <training/curso.h>
#include <training/filtro_cursos.h>

#include <QLocale>
#include <gtest/gtest.h>

using namespace dovra;

namespace {

// The program shows numbers as the workstation does; these cases use the Spanish form.
class NumeroCursoTest : public testing::Test {
protected:
    // Held as a member, so the Spanish form lasts from before a test's body until after it.
    test::SpanishLocale espanol_;
};

// What a box keeps of what was typed: a comma or a period as decimal separator, the absolute value, at most
// ten million, nothing for zero; leaving the box again keeps the value.
TEST_F(NumeroCursoTest, TypedHoursAndDaysKeepTheirValue) {
    // Three things per case: the text typed, the text the box keeps and the number read from that
    // kept text.
    const struct {
        const char* escrito;
        const char* queda;
        double valor;
    } casos[] = {
        {"2,5", "2,5", 2.5},
        {"2.5", "2,5", 2.5},
        {"0,5", "0,5", 0.5},
        {"-12", "12", 12},
        {"12abc", "12", 12},
        {"abc", "", 0},
        {"", "", 0},
        {"0", "", 0},
        {"10000000", "10000000", 10000000},
        {"10000001", "10000000", 10000000},
        {"  7", "7", 7},
        {"1e3", "1000", 1000},
        {"3,", "3", 3},
        {"+4.25x", "4,25", 4.25},
    };
    for (const auto& caso : casos) {
        const QString queda = NumeroCurso::Normalizar(QString::fromUtf8(caso.escrito));
        EXPECT_EQ(queda, QString::fromUtf8(caso.queda)) << caso.escrito;
        // The kept text is fed in again and must not change, because a box may be left many times:
        // "2.5" becomes "2,5", and "2,5" stays.
        EXPECT_EQ(NumeroCurso::Normalizar(queda), queda) << "leaving the box again: " << caso.escrito;
        // Reads the kept text, not the typed one, so 10000001 is expected as 10000000.
        EXPECT_DOUBLE_EQ(NumeroCurso::Leer(queda), caso.valor) << caso.escrito;
    }
}

// The plan's cells: padded to ten characters so that they sort as text in numeric order; empty when not above
// 0; a fraction below one is shown.
TEST_F(NumeroCursoTest, PlanCellsArePaddedNumbers) {
    // Two digits after eight spaces make the ten characters.
    EXPECT_EQ(NumeroCurso::Celda(12), QStringLiteral("        12"));
    EXPECT_EQ(NumeroCurso::Celda(2.5), QStringLiteral("       2,5"));
    EXPECT_EQ(NumeroCurso::Celda(0.5), QStringLiteral("       0,5"));
    EXPECT_EQ(NumeroCurso::Celda(0), QString());
    EXPECT_EQ(NumeroCurso::Celda(-3), QString());
    // Eleven digits are wider than the padding and are shown whole, not cut.
    EXPECT_EQ(NumeroCurso::Celda(12345678901.0), QStringLiteral("12345678901"));
    // A space sorts before a digit: the two texts first differ at the ninth character, a space for
    // 9 and a 1 for 10. Without padding "10" would come before "9".
    EXPECT_LT(NumeroCurso::Celda(9), NumeroCurso::Celda(10));
    // Zero is written out here, while a cell leaves it empty.
    EXPECT_EQ(NumeroCurso::Texto(0), QStringLiteral("0"));
}

TEST(EstadosCursoTest, LettersAndNamesGoBothWays) {
    // Goes through the list of letters itself, so a letter added there is tested too. Two states
    // with the same name would fail, as one of them could not find its way back.
    for (qsizetype i = 0; i < EstadosCurso::Letras().size(); ++i) {
        EXPECT_EQ(EstadosCurso::Letra(EstadosCurso::Nombre(EstadosCurso::Letras().at(i))),
                  EstadosCurso::Letras().at(i));
    }
    EXPECT_EQ(EstadosCurso::Nombre(QStringLiteral("X")), QString());
    EXPECT_EQ(EstadosCurso::Letra(QStringLiteral("Todos")), QStringLiteral("T"));
}

// Absent wins over a score: such an attendee is never evaluated training.
TEST(MarcaAlumnoTest, AbsentWinsOverTheScore) {
    // A fresh attendee has neither a score nor an absence, which gives the first mark.
    Alumno alumno;
    EXPECT_EQ(MarcaAlumno(alumno), QStringLiteral("E1"));
    alumno.nota = QStringLiteral(" ");
    EXPECT_EQ(MarcaAlumno(alumno), QStringLiteral("E1")) << "the blank score";
    alumno.nota = QStringLiteral("3");
    EXPECT_EQ(MarcaAlumno(alumno), QStringLiteral("E2"));
    // The score "3" is still set, so this step shows which of the two decides.
    alumno.ausente = true;
    EXPECT_EQ(MarcaAlumno(alumno), QStringLiteral("E3"));
}

// One case per rule of the filter; bounds are inclusive and the deadline falls on its day.
TEST(FiltroCursosTest, EachRuleAsACase) {
    // The dates fit together: the course ends on 1 March and has 10 days to evaluate, so its
    // deadline is 11 March, the day used as today.
    const QDate hoy(2026, 3, 11);
    Curso base;
    base.codigo = 1;
    base.estado = QStringLiteral("R");
    base.prevista = QDate(2026, 2, 1);
    base.inicio = QDate(2026, 2, 20);
    base.fin = QDate(2026, 3, 1);
    base.dias = 10;
    base.interna = true;
    // Each set holds a different person, so a filter that looked in the wrong set would give the
    // wrong answer.
    const QSet<QString> profesores{QStringLiteral("mgarcia")};
    const QSet<QString> alumnos{QStringLiteral("admin")};
    const QSet<QString> evaluadores{QStringLiteral("jlopez")};

    struct Caso {
        const char* nombre;
        // Changes the filter, the course or the day from the passing base; what it leaves alone
        // keeps the base value.
        std::function<void(FiltroCursos&, Curso&, QDate&)> preparar;
        bool pasa;
    };
    const Caso casos[] = {
        {"open filter", [](FiltroCursos&, Curso&, QDate&) {}, true},
        {"state matches", [](FiltroCursos& f, Curso&, QDate&) { f.estado = QStringLiteral("R"); }, true},
        {"state differs", [](FiltroCursos& f, Curso&, QDate&) { f.estado = QStringLiteral("P"); }, false},
        {"internal", [](FiltroCursos& f, Curso&, QDate&) { f.formacion = FiltroCursos::Formacion::Interna; },
         true},
        {"external", [](FiltroCursos& f, Curso&, QDate&) { f.formacion = FiltroCursos::Formacion::Externa; },
         false},
        {"neither kind passes Todas", [](FiltroCursos&, Curso& c, QDate&) { c.interna = false; }, true},
        {"neither kind fails Interna",
         [](FiltroCursos& f, Curso& c, QDate&) {
             c.interna = false;
             f.formacion = FiltroCursos::Formacion::Interna;
         },
         false},
        {"planned on the lower bound",
         [](FiltroCursos& f, Curso&, QDate&) { f.previstaDesde = QDate(2026, 2, 1); }, true},
        {"planned on the upper bound",
         [](FiltroCursos& f, Curso&, QDate&) { f.previstaHasta = QDate(2026, 2, 1); }, true},
        {"planned before the range",
         [](FiltroCursos& f, Curso&, QDate&) { f.previstaDesde = QDate(2026, 2, 2); }, false},
        {"no planned date with a bound",
         [](FiltroCursos& f, Curso& c, QDate&) {
             // A course without a planned date cannot lie in a range, so a single bound is enough
             // to leave it out.
             c.prevista = {};
             f.previstaHasta = QDate(2026, 12, 31);
         },
         false},
        {"start after the range", [](FiltroCursos& f, Curso&, QDate&) { f.inicioHasta = QDate(2026, 2, 19); },
         false},
        {"end in the range",
         [](FiltroCursos& f, Curso&, QDate&) {
             // Both bounds are the end date itself, a range of one day.
             f.finDesde = QDate(2026, 3, 1);
             f.finHasta = QDate(2026, 3, 1);
         },
         true},
        {"alert on its day", [](FiltroCursos& f, Curso&, QDate&) { f.alertaEvaluacion = true; }, true},
        {"alert the day before",
         [](FiltroCursos& f, Curso&, QDate& dia) {
             f.alertaEvaluacion = true;
             // One day short of the deadline of 11 March.
             dia = QDate(2026, 3, 10);
         },
         false},
        {"alert on a course not given",
         [](FiltroCursos& f, Curso& c, QDate&) {
             f.alertaEvaluacion = true;
             c.estado = QStringLiteral("E");
         },
         false},
        {"alert without days",
         [](FiltroCursos& f, Curso& c, QDate&) {
             f.alertaEvaluacion = true;
             // The end date has long passed its zero days, yet without days to evaluate there is
             // no deadline to alert on.
             c.dias = 0;
         },
         false},
        {"alert without an end",
         [](FiltroCursos& f, Curso& c, QDate&) {
             f.alertaEvaluacion = true;
             c.fin = {};
         },
         false},
        {"alert with part of a day left",
         [](FiltroCursos& f, Curso& c, QDate&) {
             f.alertaEvaluacion = true;
             // Rounded down or up, 9.5 days after 1 March falls on 10 or 11 March, so the course
             // passes on the 11th.
             c.dias = 9.5;
         },
         true},
        {"attendee", [](FiltroCursos& f, Curso&, QDate&) { f.recibido = QStringLiteral("admin"); }, true},
        {"not an attendee", [](FiltroCursos& f, Curso&, QDate&) { f.recibido = QStringLiteral("mgarcia"); },
         false},
        {"teacher", [](FiltroCursos& f, Curso&, QDate&) { f.impartido = QStringLiteral("mgarcia"); }, true},
        {"not a teacher", [](FiltroCursos& f, Curso&, QDate&) { f.impartido = QStringLiteral("admin"); },
         false},
        {"evaluator", [](FiltroCursos& f, Curso&, QDate&) { f.evaluado = QStringLiteral("jlopez"); }, true},
        {"not an evaluator", [](FiltroCursos& f, Curso&, QDate&) { f.evaluado = QStringLiteral("admin"); },
         false},
    };
    for (const Caso& caso : casos) {
        // A new filter and new copies for each case, so that no change carries over to the next
        // one.
        FiltroCursos filtro;
        Curso curso = base;
        QDate dia = hoy;
        caso.preparar(filtro, curso, dia);
        EXPECT_EQ(filtro.Cumple(curso, profesores, alumnos, evaluadores, dia), caso.pasa) << caso.nombre;
    }
}

} // namespace
