#include <foundation/permissions.h>
#include <support/session_fixture.h>

using namespace dovra;
using namespace dovra::Consultas;

namespace {

class Permissions : public test::SessionTest {
protected:
    void SetUp() override {
        test::SessionTest::SetUp();
        // Profile 2 (mgarcia) holds no grant of the internal mail; profile 3 reads MEN_ENV only.
        run(QStringLiteral("DELETE FROM ACCPYF WHERE PER3COD = 2 AND FUN3COD LIKE 'MEN%'"));
        run(QStringLiteral("INSERT OR REPLACE INTO ACCPYF (PER3COD, FUN3COD, PYFBESC, ESP2COD) VALUES "
                           "(2, 'FIC_CLI', 'T', 0), (2, 'FIC_PRO', 'F', 0), (2, 'FIC_INC', '', 0), "
                           "(2, 'FIC_CIN', NULL, 0), (2, 'RCA_VAL', 'T', 3), (2, 'AGE_DIA', 't', NULL), "
                           "(3, 'MEN_ENV', 'F', 0)"));
    }
};

struct GrantCase {
    const char* functionality;
    bool granted;
    bool write;
    qint16 special;
};

void PrintTo(const GrantCase& c, std::ostream* out) {
    *out << c.functionality;
}

class GrantQuestions : public Permissions, public testing::WithParamInterface<GrantCase> {};

TEST_P(GrantQuestions, ReadTheUsersProfile) {
    const GrantCase& c = GetParam();
    EXPECT_EQ(TienePermiso(session, QString::fromLatin1(c.functionality)), c.granted);
    EXPECT_EQ(PermisoEscritura(session, QString::fromLatin1(c.functionality)), c.write);
    bool write = !c.write;
    qint16 special = 99;
    ConsultarPermiso(session, QString::fromLatin1(c.functionality), write, special);
    EXPECT_EQ(write, c.write);
    EXPECT_EQ(special, c.special);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GrantQuestions,
    testing::Values(GrantCase{"FIC_CLI", true, true, 0}, GrantCase{"FIC_PRO", true, false, 0},
                    GrantCase{"FIC_INC", true, false, 0}, GrantCase{"FIC_CIN", true, false, 0},
                    GrantCase{"RCA_VAL", true, true, 3},
                    GrantCase{"AGE_DIA", true, false, 0}, // the write flag is exactly "T"
                    GrantCase{"MEN_ENV", false, false, -1},
                    GrantCase{"FIC_CLI' OR '1'='1", false, false, -1}));

TEST_F(Permissions, AnotherWorkstationsChangeCountsAtTheNextQuestion) {
    EXPECT_TRUE(PermisoEscritura(session, QStringLiteral("FIC_CLI")));
    db::Connection other;
    database.open(other);
    ASSERT_TRUE(
        other.execute(QStringLiteral("UPDATE ACCPYF SET PYFBESC = 'F' WHERE FUN3COD = 'FIC_CLI'")).ok());
    EXPECT_FALSE(PermisoEscritura(session, QStringLiteral("FIC_CLI")));
}

TEST_F(Permissions, MessagingNeedsAnActiveApplicationUserWithAMailGrant) {
    EXPECT_TRUE(PuedeUsarMensajeria(session, QStringLiteral("jlopez")));
    EXPECT_FALSE(PuedeUsarMensajeria(session, QStringLiteral("mgarcia")));
    run(QStringLiteral("UPDATE ACCUSU SET USUDBAJ = '2026-12-01' WHERE USU1COD = 'jlopez'"));
    EXPECT_FALSE(PuedeUsarMensajeria(session, QStringLiteral("jlopez")));
    run(QStringLiteral("UPDATE ACCUSU SET USUDBAJ = NULL, USUBUSU = 'F' WHERE USU1COD = 'jlopez'"));
    EXPECT_FALSE(PuedeUsarMensajeria(session, QStringLiteral("jlopez")));
}

TEST_F(Permissions, AClosedConnectionGrantsNothing) {
    session.cnnConexion.close();
    EXPECT_FALSE(TienePermiso(session, QStringLiteral("FIC_CLI")));
    EXPECT_FALSE(PermisoEscritura(session, QStringLiteral("FIC_CLI")));
    bool write = true;
    qint16 special = 0;
    ConsultarPermiso(session, QStringLiteral("RCA_VAL"), write, special);
    EXPECT_FALSE(write);
    EXPECT_EQ(special, -1);
}

} // namespace
