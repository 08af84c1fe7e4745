#include <foundation/delete_rules.h>
#include <support/session_fixture.h>

using namespace dovra;

namespace {

class DeleteRules : public test::SessionTest {};

TEST_F(DeleteRules, ReferencedRecordsStay) {
    EXPECT_FALSE(BorradoFisicoPermitido(session, QStringLiteral("mgarcia"), QStringLiteral("ACCUSU")))
        << "heads a group";
    EXPECT_TRUE(BorradoFisicoPermitido(session, QStringLiteral("asanz"), QStringLiteral("ACCUSU")))
        << "group memberships and history are the deleting window's business";
    EXPECT_FALSE(BorradoFisicoPermitido(session, QStringLiteral("3"), QStringLiteral("ACCCAR")))
        << "has an employee";
    EXPECT_FALSE(BorradoFisicoPermitido(session, QStringLiteral("2"), QStringLiteral("ACCPER")));
    EXPECT_FALSE(BorradoFisicoPermitido(session, QStringLiteral("3"), QStringLiteral("ACCGRU")));
    EXPECT_TRUE(BorradoFisicoPermitido(session, QStringLiteral("4"), QStringLiteral("ACCGRU")));
}

TEST_F(DeleteRules, HistoryAloneKeepsAPosition) {
    run(QStringLiteral("INSERT INTO ACCCAR (CAR1COD, CARCDES) VALUES (7, 'Antiguo')"));
    EXPECT_TRUE(BorradoFisicoPermitido(session, QStringLiteral("7"), QStringLiteral("ACCCAR")));
    run(QStringLiteral(
        "INSERT INTO ACCHDC (HDC1COD, USU2COD, CAR2COD, HDCDINI) VALUES (99, 'asanz', 7, '2020-01-01')"));
    EXPECT_FALSE(BorradoFisicoPermitido(session, QStringLiteral("7"), QStringLiteral("ACCCAR")));
}

TEST_F(DeleteRules, DoubtMeansTheRecordStays) {
    EXPECT_FALSE(BorradoFisicoPermitido(session, QStringLiteral("tres"), QStringLiteral("ACCGRU")));
    EXPECT_FALSE(BorradoFisicoPermitido(session, QStringLiteral("4"), QStringLiteral("accgru")));
    EXPECT_FALSE(BorradoFisicoPermitido(session, QStringLiteral("4"), QStringLiteral("NOEXISTE")));
    EXPECT_TRUE(BorradoFisicoPermitido(session, QStringLiteral("12"), QStringLiteral("PLAPLA")));
    EXPECT_TRUE(BorradoFisicoPermitido(session, QStringLiteral("12"), QStringLiteral("ACCCUR")));
    session.cnnConexion.close();
    EXPECT_FALSE(BorradoFisicoPermitido(session, QStringLiteral("4"), QStringLiteral("ACCGRU")));
}

} // namespace
