/*
 * Checks how a user's grants are read from ACCPYF and how a change is refused when the grant no
 * longer holds. The fixture writes one row for each form the write flag can take, and the
 * questions are then asked through the session. The later tests alter the rows or close the
 * connection between the fixture's start and the question, so they depend on each question reading
 * the database again. Windows report a refusal on screen, whereas data units hand it back as a
 * Resultado.
 */
#include <foundation/database_texts.h>
#include <foundation/permissions.h>
#include <foundation/resultado.h>
#include <foundation/write_grant.h>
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
        // The rows cover the write flag as 'T', 'F', empty, NULL and lower-case 't', and the
        // special level as 0, 3 and NULL. OR REPLACE lets them take the place of rows the base
        // data may already hold under the same key.
        run(QStringLiteral("INSERT OR REPLACE INTO ACCPYF (PER3COD, FUN3COD, PYFBESC, ESP2COD) VALUES "
                           "(2, 'FIC_CLI', 'T', 0), (2, 'FIC_PRO', 'F', 0), (2, 'FIC_INC', '', 0), "
                           "(2, 'FIC_CIN', NULL, 0), (2, 'RCA_VAL', 'T', 3), (2, 'AGE_DIA', 't', NULL), "
                           "(3, 'MEN_ENV', 'F', 0)"));
    }
};

// What each question must answer for one functionality. A special level of -1 means there is no
// grant, which keeps it apart from a grant whose level is 0.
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
    // Both outputs start at values the case does not expect, so a ConsultarPermiso that left
    // either one untouched would fail.
    bool write = !c.write;
    qint16 special = 99;
    ConsultarPermiso(session, QString::fromLatin1(c.functionality), write, special);
    EXPECT_EQ(write, c.write);
    EXPECT_EQ(special, c.special);
}

// A grant whose flag is not "T" still allows reading, and a NULL level reads as 0. MEN_ENV belongs
// to profile 3 alone here, so this user does not get it. The quotes in the last name must be taken
// as part of the name: pasted into the SQL, its OR would hold for every row.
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
    // The first answer was true, so an answer remembered in the session would still be true here.
    EXPECT_FALSE(PermisoEscritura(session, QStringLiteral("FIC_CLI")));
}

TEST_F(Permissions, MessagingNeedsAnActiveApplicationUserWithAMailGrant) {
    EXPECT_TRUE(PuedeUsarMensajeria(session, QStringLiteral("jlopez")));
    // SetUp removed the mail grants of this user's profile.
    EXPECT_FALSE(PuedeUsarMensajeria(session, QStringLiteral("mgarcia")));
    run(QStringLiteral("UPDATE ACCUSU SET USUDBAJ = '2026-12-01' WHERE USU1COD = 'jlopez'"));
    EXPECT_FALSE(PuedeUsarMensajeria(session, QStringLiteral("jlopez")));
    // Clearing USUDBAJ again leaves USUBUSU as the only reason for this refusal.
    run(QStringLiteral("UPDATE ACCUSU SET USUDBAJ = NULL, USUBUSU = 'F' WHERE USU1COD = 'jlopez'"));
    EXPECT_FALSE(PuedeUsarMensajeria(session, QStringLiteral("jlopez")));
}

// With no connection the answers are those of a missing grant, level -1 included, and the outputs
// are overwritten rather than left at true and 0.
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

// Before a change the grant is read again. A grant withdrawn meanwhile refuses the change; a read that
// failed is shown as the failure it is, never as a withdrawn grant, by the windows and by the data units.
enum class Grant { Held, Withdrawn, Unreadable };

// The state of the grant at the second reading and the refusal it must give; details tells whether
// the failure of the read goes with the message.
struct AskedAgainCase {
    const char* name;
    Grant grant;
    bool allowed;
    QString message;
    bool details;
};

void PrintTo(const AskedAgainCase& c, std::ostream* out) {
    *out << c.name;
}

// The data unit is handed this text by its caller, while the window must come up with the same
// words itself.
const QString kWithdrawn = QStringLiteral(
    "Acceso denegado. Ya no dispone de permiso para modificar estos datos. Consulte con el administrador del "
    "sistema.");

class GrantAskedAgain : public Permissions, public testing::WithParamInterface<AskedAgainCase> {
protected:
    void SetUp() override {
        // This must run first: its insert sets FIC_CLI to 'T' and would undo the withdrawal, and
        // it needs the connection that the unreadable case closes.
        Permissions::SetUp();
        if (GetParam().grant == Grant::Withdrawn) {
            run(QStringLiteral("UPDATE ACCPYF SET PYFBESC = 'F' WHERE PER3COD = 2 AND FUN3COD = 'FIC_CLI'"));
        }
        if (GetParam().grant == Grant::Unreadable) {
            session.cnnConexion.close();
        }
    }
};

TEST_P(GrantAskedAgain, BeforeAChangeInAWindow) {
    const AskedAgainCase& c = GetParam();
    EXPECT_EQ(ConfirmarPermisoEscritura(nullptr, writeGrantFor(session, QStringLiteral("FIC_CLI"))),
              c.allowed);
    if (c.allowed) {
        EXPECT_TRUE(responder.shown().isEmpty());
        return;
    }
    // The checks below look at the last window shown, so the test stops here if there was none.
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.last().text(QStringLiteral("LabMensaje")), c.message);
    EXPECT_EQ(responder.last().buttons.contains(QStringLiteral("BotDetalle")), c.details);
    if (c.details) {
        EXPECT_EQ(responder.last().text(QStringLiteral("LabDetalle")),
                  QStringLiteral("La conexión con la base de datos está cerrada."));
    }
}

// An empty optional means the change may go on. For a withdrawn grant the status is still ok,
// because the read itself worked, so a caller must test the optional and not the status.
TEST_P(GrantAskedAgain, BeforeAChangeInADataUnit) {
    const AskedAgainCase& c = GetParam();
    const std::optional<Resultado> refused =
        SinPermisoEscritura(session, QStringLiteral("FIC_CLI"), kWithdrawn);
    EXPECT_EQ(!refused.has_value(), c.allowed);
    if (refused) {
        EXPECT_EQ(refused->mensaje, c.message);
        EXPECT_EQ(refused->status.ok(), !c.details) << "a failed read carries its failure";
    }
    EXPECT_TRUE(responder.shown().isEmpty()) << "a data unit shows nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Grants, GrantAskedAgain,
    testing::Values(AskedAgainCase{"Held", Grant::Held, true, {}, false},
                    AskedAgainCase{"Withdrawn", Grant::Withdrawn, false, kWithdrawn, false},
                    AskedAgainCase{"Unreadable", Grant::Unreadable, false, DatabaseTexts::grantReadFailure(),
                                   true}),
    [](const testing::TestParamInfo<AskedAgainCase>& info) { return std::string(info.param.name); });

} // namespace
