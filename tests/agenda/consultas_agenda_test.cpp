/*
 * Checks the agenda's lookup functions directly against the sample database, without a window:
 * codes and names, the next and previous annotation of one owner, and whether the session's user
 * may see an annotation. Rows are added, changed or deleted for the edge cases. The user comes
 * from the session, so a test asks as somebody else by changing strUsuario.
 */
#include <agenda/consultas_agenda.h>

#include <support/session_fixture.h>

namespace dovra::test {
namespace {

using namespace Agenda;

class AgendaLookups : public SessionTest {};

TEST_F(AgendaLookups, StatesAndCategoriesByCodeAndName) {
    run(QStringLiteral(
        "INSERT INTO AGECAT (CAT1COD, CATCDES, CATNICO) VALUES (20, 'Visita de L''Oréal', 12), "
        "(21, 'Llamada', 30), (22, NULL, NULL)"));
    EXPECT_EQ(IconoCategoria(session, 7), 7);
    EXPECT_EQ(IconoCategoria(session, 0), 0);
    // A category stored without an icon gives 0, just as code 0 does.
    EXPECT_EQ(IconoCategoria(session, 22), 0);
    EXPECT_EQ(DescripcionCategoria(session, 4), "Visita a cliente");
    EXPECT_EQ(DescripcionCategoria(session, 99), "");
    EXPECT_EQ(DescripcionEstadoAnotacion(session, 3), "Realizada");
    EXPECT_EQ(DescripcionEstadoAnotacion(session, 0), "");
    // Names are bound: a quote is part of the name; the first of two homonyms decides; case is ignored.
    EXPECT_EQ(CodigoCategoria(session, QStringLiteral("Visita de L'Oréal")), 20);
    // Code 21 was inserted above with the same name, so 2 has to win.
    EXPECT_EQ(CodigoCategoria(session, QStringLiteral("Llamada")), 2);
    EXPECT_EQ(CodigoCategoria(session, QStringLiteral("No existe")), 0);
    EXPECT_EQ(CodigoEstadoAnotacion(session, QStringLiteral("en curso")), 2);
    EXPECT_EQ(CodigoEstadoAnotacion(session, QStringLiteral("' OR '1'='1")), 0);
    run(QStringLiteral("DELETE FROM AGECAT WHERE CAT1COD = 4"));
    // The same code gave a name above, so a name kept from an earlier reading would fail here.
    EXPECT_EQ(DescripcionCategoria(session, 4), "");
}

// mgarcia's sample annotations in date order: 7, 4, 2, 11, 1 and her private 9; others' lie between.
TEST_F(AgendaLookups, StepsThroughOneOwnersAnnotations) {
    EXPECT_EQ(AnotacionSiguiente(session, 7), 4);
    EXPECT_EQ(AnotacionSiguiente(session, 4), 2);
    EXPECT_EQ(AnotacionSiguiente(session, 1), 9);
    EXPECT_EQ(AnotacionSiguiente(session, 9), -1);
    EXPECT_EQ(AnotacionAnterior(session, 7), -1);
    EXPECT_EQ(AnotacionAnterior(session, 9), 1);
    // An unknown number gives -1, the same as the end of the sequence.
    EXPECT_EQ(AnotacionAnterior(session, 999), -1);
    // Two of one owner at the same moment follow their numbers.
    run(QStringLiteral("INSERT INTO AGENOT (NOT1COD, NOTCDES, NOTBPRI, NOTTDAT, USU2COD) "
                       "VALUES (30, 'Misma hora', 'F', '2026-12-15 10:00:00', 'mgarcia')"));
    // The new row shares its moment with annotation 1, so stepping by time alone would miss it;
    // the order becomes 1, 30, 9.
    EXPECT_EQ(AnotacionSiguiente(session, 1), 30);
    EXPECT_EQ(AnotacionAnterior(session, 30), 1);
    EXPECT_EQ(AnotacionSiguiente(session, 30), 9);
}

TEST_F(AgendaLookups, AnotherOwnersPrivateAnnotationsArePassedOverAndClosed) {
    EXPECT_TRUE(PuedeVerAnotacion(session, 9));
    // A number without a row is not refused.
    EXPECT_TRUE(PuedeVerAnotacion(session, 999));
    session.strUsuario = QStringLiteral("MGARCIA");
    EXPECT_TRUE(PuedeVerAnotacion(session, 9));
    session.strUsuario = QStringLiteral("admin");
    EXPECT_FALSE(PuedeVerAnotacion(session, 9));
    EXPECT_TRUE(PuedeVerAnotacion(session, 1));
    // After 1 comes only the private 9, which admin may not see, so the sequence ends.
    EXPECT_EQ(AnotacionSiguiente(session, 1), -1);
    run(QStringLiteral("UPDATE AGENOT SET USU2COD = NULL WHERE NOT1COD = 9"));
    // A private annotation without an owner stays closed to admin as well.
    EXPECT_FALSE(PuedeVerAnotacion(session, 9));
}

} // namespace
} // namespace dovra::test
