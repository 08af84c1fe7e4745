/*
 * Checks the lookups that turn codes into names and back, and the questions about other
 * administrators, against the database of a test session. The table-driven cases share one path:
 * preset the global flag booNoEncontrado, run one lookup, then compare both its answer and the
 * flag. The later fixtures cover functions that leave the flag alone, and follow one user's row in
 * ACCUSU through several updates, so the order of those steps matters.
 */
#include <foundation/lookups.h>
#include <support/session_fixture.h>

#include <functional>

using namespace dovra;
using namespace dovra::Consultas;

namespace {

struct LookupCase {
    const char* name;
    std::function<QString(Session&)> lookUp;
    // UTF-8 text. Numeric answers are compared in decimal form, so code 4 is expected as "4".
    const char* expected;
    // Kept apart from the answer because an empty text is ambiguous: an empty user code gives ""
    // with false, an unknown user gives "" with true.
    bool notFound;
};

// GoogleTest finds this overload by argument-dependent lookup. Without it a failing case would be
// printed as raw bytes, and the generated test names carry only an index.
void PrintTo(const LookupCase& c, std::ostream* out) {
    *out << c.name;
}

class Lookup : public test::SessionTest, public testing::WithParamInterface<LookupCase> {
protected:
    void SetUp() override {
        test::SessionTest::SetUp();
        // Code 9 exists but has a Null name, which must read as not found. Code 40000 is above
        // 32767, so a signed 16-bit result would come back as -25536.
        run(QStringLiteral("INSERT INTO ACCCAR (CAR1COD, CARCDES) VALUES (9, NULL), (40000, 'Puesto alto')"));
    }
};

TEST_P(Lookup, AnswersAndSetsTheNotFoundFlag) {
    const LookupCase& c = GetParam();
    // Starts at the opposite of the expected value, so a lookup that forgets to write the flag
    // fails, even one that answers without finding anything to read.
    booNoEncontrado = !c.notFound;
    EXPECT_EQ(c.lookUp(session), QString::fromUtf8(c.expected));
    EXPECT_EQ(booNoEncontrado, c.notFound);
}

QString number(qint32 value) {
    return QString::number(value);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Lookup,
    testing::Values(
        LookupCase{"empty code answers at once", [](Session& s) { return NombreUsuario(s, ""); }, "", false},
        LookupCase{"unknown user", [](Session& s) { return NombreUsuario(s, "nadie"); }, "", true},
        LookupCase{"user code in other case", [](Session& s) { return NombreUsuario(s, "MGARCIA"); },
                   "María García Pérez", false},
        LookupCase{"quote in a code finds nothing",
                   [](Session& s) { return NombreUsuario(s, "o'brien' OR 'a'='a"); }, "", true},
        LookupCase{"user by name", [](Session& s) { return CodigoUsuario(s, "José López Martín"); }, "jlopez",
                   false},
        LookupCase{"position name", [](Session& s) { return DescripcionCargo(s, "2"); },
                   "Responsable de calidad", false},
        LookupCase{"position code not a number", [](Session& s) { return DescripcionCargo(s, "dos"); }, "",
                   true},
        LookupCase{"position with a Null name", [](Session& s) { return DescripcionCargo(s, "9"); }, "",
                   true},
        LookupCase{"position code",
                   [](Session& s) { return number(CodigoCargo(s, "operario de producción")); }, "4", false},
        LookupCase{"position code past 16 bits",
                   [](Session& s) { return number(CodigoCargo(s, "Puesto alto")); }, "40000", false},
        LookupCase{"unknown position", [](Session& s) { return number(CodigoCargo(s, "Nada")); }, "0", true},
        LookupCase{"profile name", [](Session& s) { return DescripcionPerfil(s, "1"); }, "Administrador",
                   false},
        LookupCase{"profile code", [](Session& s) { return number(CodigoPerfil(s, "Empleado")); }, "3",
                   false},
        LookupCase{"group name", [](Session& s) { return DescripcionGrupo(s, "4"); }, "Comité de calidad",
                   false},
        LookupCase{"default profile of a position",
                   [](Session& s) { return PerfilDeCargo(s, "Director general"); }, "Administrador", false},
        LookupCase{"default profile of an empty name is read",
                   [](Session& s) { return PerfilDeCargo(s, ""); }, "", true},
        LookupCase{"table not in this database", [](Session& s) { return NombreCliente(s, "C001"); }, "",
                   true},
        LookupCase{"kind by name", [](Session&) { return number(TipoIncidenciaDeNombre("Sin tipo")); }, "0",
                   false},
        LookupCase{"kind names compare exactly",
                   [](Session&) { return number(TipoIncidenciaDeNombre("sin tipo")); }, "-1", true}));

class DepartmentOfPosition : public test::SessionTest {};

TEST_F(DepartmentOfPosition, NeverTouchesTheNotFoundFlag) {
    // Starting from true exposes a successful lookup that clears the flag, as the ones in the
    // table above do.
    booNoEncontrado = true;
    EXPECT_EQ(GrupoDeCargo(session, 4), QStringLiteral("Producción"));
    // QString() compares equal to any empty string, so a null and an empty result both pass.
    EXPECT_EQ(GrupoDeCargo(session, -5), QString());
    EXPECT_EQ(GrupoDeCargoPorNombre(session, QStringLiteral("Responsable de calidad")),
              QStringLiteral("Calidad"));
    EXPECT_EQ(GrupoDeCargoPorNombre(session, QStringLiteral("Nada")), QString());
    EXPECT_TRUE(booNoEncontrado);
    EXPECT_EQ(NombreTipoIncidencia(3), QStringLiteral("Incidencias de procesos internos"));
    EXPECT_EQ(NombreTipoIncidencia(4), QString());
}

class Administrators : public test::SessionTest {};

TEST_F(Administrators, OnlyActiveApplicationUsersCountAndAFailedQuestionGivesNoAnswer) {
    // The code names the user to leave out of the count: without admin nobody is left, while
    // leaving out mgarcia still finds admin.
    EXPECT_EQ(ExisteOtroAdministrador(session, QStringLiteral("admin")), false);
    EXPECT_EQ(ExisteOtroAdministrador(session, QStringLiteral("ADMIN")), false)
        << "codes compare without case";
    EXPECT_EQ(ExisteOtroAdministrador(session, QStringLiteral("mgarcia")), true);
    EXPECT_EQ(ExisteOtroAdministrador(session, QString()), true)
        << "an empty code asks for any administrator";

    // The user gets the administrator profile and a retirement date together, so the date alone
    // can explain the false answer. The next updates keep that profile and change one obstacle at
    // a time.
    run(QStringLiteral("UPDATE ACCUSU SET PER2COD = 1, USUDBAJ = '2026-01-01' WHERE USU1COD = 'jlopez'"));
    EXPECT_EQ(ExisteOtroAdministrador(session, QStringLiteral("admin")), false)
        << "a retired user administers nothing";
    run(QStringLiteral("UPDATE ACCUSU SET USUDBAJ = NULL, USUBUSU = 'F' WHERE USU1COD = 'jlopez'"));
    EXPECT_EQ(ExisteOtroAdministrador(session, QStringLiteral("admin")), false);
    run(QStringLiteral("UPDATE ACCUSU SET USUBUSU = 'T' WHERE USU1COD = 'jlopez'"));
    EXPECT_EQ(ExisteOtroAdministrador(session, QStringLiteral("admin")), true);

    session.cnnConexion.close();
    // An empty optional differs from both false and true, so this passes only when the function
    // reports that it could not answer.
    EXPECT_EQ(ExisteOtroAdministrador(session, QStringLiteral("admin")), std::nullopt)
        << "a failed question must not read as another administrator";
    EXPECT_FALSE(ExisteNombreUsuario(session, QStringLiteral("María García Pérez")));
}

TEST_F(Administrators, PendingWritesOfTheConnectionAskedCount) {
    db::Connection window;
    database.open(window);
    window.beginTrans();
    // Left uncommitted on purpose of the comparison: this connection sees its own change and finds
    // no administrator, while the session still finds admin. ASSERT stops here because neither
    // answer means anything if the update failed.
    ASSERT_TRUE(window.execute(QStringLiteral("UPDATE ACCUSU SET PER2COD = 2 WHERE USU1COD = 'admin'")).ok());
    EXPECT_EQ(ExisteOtroAdministrador(window, QString()), false);
    EXPECT_EQ(ExisteOtroAdministrador(session, QString()), true) << "the main connection sees committed rows";
}

TEST_F(Administrators, UserNamesAreFoundAsTyped) {
    EXPECT_TRUE(ExisteNombreUsuario(session, QStringLiteral("María García Pérez")));
    // A leading part of a stored name is not a match.
    EXPECT_FALSE(ExisteNombreUsuario(session, QStringLiteral("María")));
}

} // namespace
