/*
 * Tests when a record may be deleted physically. BorradoFisicoPermitido gets the session, a key as
 * text and a table name; it says yes when no row that counts refers to the key, and no when one
 * does or when the check cannot be made. Most tests ask about rows the fixture's database holds,
 * then add a row, rename a table or close the connection to turn a yes into a no. The last test
 * declares references for a table of its own and also asks referencesTo, whose result keeps a
 * failed check apart from a plain yes or no.
 */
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
    // Groups 3 and 4 form a pair: the same table refuses one key and lets the other go, so the
    // answer hangs on the row and not just on the table.
    EXPECT_FALSE(BorradoFisicoPermitido(session, QStringLiteral("3"), QStringLiteral("ACCGRU")));
    EXPECT_TRUE(BorradoFisicoPermitido(session, QStringLiteral("4"), QStringLiteral("ACCGRU")));
}

TEST_F(DeleteRules, HistoryAloneKeepsAPosition) {
    run(QStringLiteral("INSERT INTO ACCCAR (CAR1COD, CARCDES) VALUES (7, 'Antiguo')"));
    // Nothing refers to the new position 7 yet. This yes shows that the no below comes from the
    // ACCHDC row alone.
    EXPECT_TRUE(BorradoFisicoPermitido(session, QStringLiteral("7"), QStringLiteral("ACCCAR")));
    run(QStringLiteral(
        "INSERT INTO ACCHDC (HDC1COD, USU2COD, CAR2COD, HDCDINI) VALUES (99, 'asanz', 7, '2020-01-01')"));
    EXPECT_FALSE(BorradoFisicoPermitido(session, QStringLiteral("7"), QStringLiteral("ACCCAR")));
}

TEST_F(DeleteRules, DoubtMeansTheRecordStays) {
    // Key 4 of ACCGRU is free to go, so each refusal about that table here has one cause: a key
    // that is no number, the name in lower case, or the closed connection.
    EXPECT_FALSE(BorradoFisicoPermitido(session, QStringLiteral("tres"), QStringLiteral("ACCGRU")));
    EXPECT_FALSE(BorradoFisicoPermitido(session, QStringLiteral("4"), QStringLiteral("accgru")));
    EXPECT_FALSE(BorradoFisicoPermitido(session, QStringLiteral("4"), QStringLiteral("NOEXISTE")));
    EXPECT_TRUE(BorradoFisicoPermitido(session, QStringLiteral("12"), QStringLiteral("PLAPLA")));
    EXPECT_TRUE(BorradoFisicoPermitido(session, QStringLiteral("12"), QStringLiteral("ACCCUR")));
    session.cnnConexion.close();
    EXPECT_FALSE(BorradoFisicoPermitido(session, QStringLiteral("4"), QStringLiteral("ACCGRU")));
}

// A referring table missing from the database: the check cannot be made, so the record stays.
TEST_F(DeleteRules, AMissingReferringTableKeepsTheRecord) {
    const struct {
        const char* codigo;
        const char* tabla;
        const char* referente;
    } casos[] = {{"", "KALCLI", "KALINC"}, {"4", "ACCGRU", "ACCCAR"}, {"asanz", "ACCUSU", "MENCAR"}};
    // The inner query leaves nulls out because in SQL one null in the list keeps NOT IN from being
    // true for any row, and no client would be found.
    const QString clienteSinIncidencias =
        valueOf(QStringLiteral("SELECT MIN(CLI1COD) FROM KALCLI WHERE CLI1COD NOT IN "
                               "(SELECT CLI2COD FROM KALINC WHERE CLI2COD IS NOT NULL)"))
            .toString();
    ASSERT_FALSE(clienteSinIncidencias.isEmpty());
    for (const auto& caso : casos) {
        const QString codigo = *caso.codigo ? QString::fromLatin1(caso.codigo) : clienteSinIncidencias;
        const QString tabla = QString::fromLatin1(caso.tabla);
        // The yes before the rename proves that no row refers to the key, so the no after it can
        // only come from the missing table.
        EXPECT_TRUE(BorradoFisicoPermitido(session, codigo, tabla)) << caso.tabla;
        run(QStringLiteral("ALTER TABLE %1 RENAME TO FUERA").arg(QLatin1String(caso.referente)));
        EXPECT_FALSE(BorradoFisicoPermitido(session, codigo, tabla)) << caso.referente << " missing";
        // The table gets its name back before the next turn, which needs FUERA free for its own
        // rename.
        run(QStringLiteral("ALTER TABLE FUERA RENAME TO %1").arg(QLatin1String(caso.referente)));
    }
}

// What a register declares when it registers is what the check asks, and a table nothing declares stays.
class DeclaredReferences : public test::SessionTest {
protected:
    void SetUp() override {
        test::SessionTest::SetUp();
        run(QStringLiteral("CREATE TABLE PRUPAD (PAD1COD INTEGER PRIMARY KEY)"));
        run(QStringLiteral("CREATE TABLE PRUHIJ (HIJ1COD INTEGER PRIMARY KEY, PAD2COD INTEGER)"));
        run(QStringLiteral("INSERT INTO PRUPAD (PAD1COD) VALUES (1), (2)"));
    }
};

TEST_F(DeclaredReferences, AReferenceDeclaredByARegisterIsHonoured) {
    EXPECT_FALSE(BorradoFisicoPermitido(session, QStringLiteral("1"), QStringLiteral("PRUPAD")))
        << "not declared deletable";
    // The referring register may register before the one that owns the table.
    declareReference(QStringLiteral("PRUPAD"),
                     QStringLiteral("SELECT HIJ1COD FROM PRUHIJ WHERE PAD2COD = ?"));
    // The same reference is declared before and after this call: an early declaration is accepted,
    // and a repeated one does not disturb the answers below.
    declareDeletable(QStringLiteral("PRUPAD"), KeyKind::Number);
    declareReference(QStringLiteral("PRUPAD"),
                     QStringLiteral("SELECT HIJ1COD FROM PRUHIJ WHERE PAD2COD = ?"));
    EXPECT_TRUE(BorradoFisicoPermitido(session, QStringLiteral("1"), QStringLiteral("PRUPAD")));
    run(QStringLiteral("INSERT INTO PRUHIJ (HIJ1COD, PAD2COD) VALUES (10, 1)"));
    EXPECT_FALSE(BorradoFisicoPermitido(session, QStringLiteral("1"), QStringLiteral("PRUPAD")));
    // The answer, nothing when the check could not be made.
    const auto referred = [this](const char* key) -> std::optional<bool> {
        const db::Result<bool> answer =
            referencesTo(session.cnnConexion, QString::fromLatin1(key), QStringLiteral("PRUPAD"));
        return answer.ok() ? std::optional<bool>(answer.value()) : std::nullopt;
    };
    // Blanks around the key do not matter: " 1 " still finds row 10 of PRUHIJ, which points to 1.
    EXPECT_EQ(referred(" 1 "), std::optional<bool>(true));
    EXPECT_EQ(referred("2"), std::optional<bool>(false));
    EXPECT_EQ(referred("dos"), std::nullopt) << "a numeric table's key that is no number";
    run(QStringLiteral("ALTER TABLE PRUHIJ RENAME TO FUERA"));
    EXPECT_EQ(referred("2"), std::nullopt) << "the referring table missing";
}

} // namespace
