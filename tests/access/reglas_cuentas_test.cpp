/*
 * Checks the account rules as plain functions, with no database or window. Two tables of cases
 * feed parameterised tests, one for whether a change to an account is allowed and one for whether
 * an account is the only administrator, and a loop covers the validation of code and name. The
 * account constants are shared by both tables. The cases are filled by position, so a field added
 * to or moved in the structures changes the meaning of every row. Whether another administrator
 * exists is optional, with no value standing for a question that failed.
 */
#include <access/mensajes_usuarios.h>
#include <access/reglas_cuentas.h>

#include <gtest/gtest.h>

using namespace dovra;

namespace {

// An administrator has the user box ticked, profile 1 and no leaving date. kAdministradorRetirado
// breaks only the last condition and kPerfilUnoSinCajetin only the first, so a rule that forgot
// either of them would fail its cases.
const EstadoCuenta kAdministrador{true, 1, {}};
const EstadoCuenta kAdministradorRetirado{true, 1, QDate(2025, 3, 1)};
const EstadoCuenta kUsuario{true, 2, {}};
const EstadoCuenta kEmpleado{false, 0, {}};
const EstadoCuenta kPerfilUnoSinCajetin{false, 1, {}};

struct CasoCambio {
    const char* nombre;
    // The state before is empty for a new employee. The last value answers whether another
    // administrator exists: true, false, or nothing when the question failed.
    CambioCuenta cambio;
    ReglaCuenta esperada;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type. Without it a failing case would be shown as raw bytes instead of by its name.
void PrintTo(const CasoCambio& caso, std::ostream* out) {
    *out << caso.nombre;
}

class ReglasDeCuenta : public testing::TestWithParam<CasoCambio> {};

// The exact verdict is compared, so a change refused for the wrong reason fails too. For example,
// turning an administrator into a user while the question has no answer gives ConsultaFallida, but
// with the same missing answer an administrator who stays one gives Permitida, since nobody else
// is needed then.
TEST_P(ReglasDeCuenta, DecidenElCambio) {
    EXPECT_EQ(ComprobarCambioCuenta(GetParam().cambio), GetParam().esperada);
}

// Fields of CambioCuenta: antes, despues, propia, actorAdministrador, contrasenaNueva, otroAdministrador.
INSTANTIATE_TEST_SUITE_P(
    Casos, ReglasDeCuenta,
    testing::Values(
        // The last administrator.
        CasoCambio{"the only administrator unticks the user box",
                   {kAdministrador, kEmpleado, false, true, false, false},
                   ReglaCuenta::SinAdministrador},
        CasoCambio{"the only administrator is given another profile",
                   {kAdministrador, kUsuario, false, true, false, false},
                   ReglaCuenta::SinAdministrador},
        CasoCambio{"the only administrator is given a leaving date",
                   {kAdministrador, kAdministradorRetirado, false, true, false, false},
                   ReglaCuenta::SinAdministrador},
        CasoCambio{"another active administrator remains",
                   {kAdministrador, kUsuario, false, true, false, true},
                   ReglaCuenta::Permitida},
        CasoCambio{"the administrator stays one",
                   {kAdministrador, kAdministrador, false, true, false, false},
                   ReglaCuenta::Permitida},
        CasoCambio{"profile 1 without the user box is no administrator",
                   {kAdministrador, kPerfilUnoSinCajetin, false, true, false, false},
                   ReglaCuenta::SinAdministrador},
        CasoCambio{"a system without administrator refuses any other save",
                   {kUsuario, kUsuario, false, true, false, false},
                   ReglaCuenta::SinAdministrador},
        CasoCambio{"a failed question refuses",
                   {kAdministrador, kUsuario, false, true, false, std::nullopt},
                   ReglaCuenta::ConsultaFallida},
        CasoCambio{"a failed question does not matter when the row stays an administrator",
                   {kAdministrador, kAdministrador, false, true, false, std::nullopt},
                   ReglaCuenta::Permitida},
        CasoCambio{"a new employee takes no administrator away",
                   {std::nullopt, kEmpleado, false, false, false, std::nullopt},
                   ReglaCuenta::Permitida},
        // One's own card.
        CasoCambio{
            "own profile", {kAdministrador, kUsuario, true, true, false, true}, ReglaCuenta::CambioPropio},
        CasoCambio{
            "own user box", {kUsuario, kEmpleado, true, false, false, true}, ReglaCuenta::CambioPropio},
        CasoCambio{"own leaving date",
                   {kUsuario, {true, 2, QDate(2026, 1, 1)}, true, false, false, true},
                   ReglaCuenta::CambioPropio},
        CasoCambio{"own password and other fields",
                   {kAdministrador, kAdministrador, true, true, true, false},
                   ReglaCuenta::Permitida},
        // What only an administrator may do.
        CasoCambio{"a non-administrator gives profile 1",
                   {kUsuario, kAdministrador, false, false, false, true},
                   ReglaCuenta::SoloAdministrador},
        CasoCambio{"a non-administrator ticks the box of a profile 1 employee",
                   {kPerfilUnoSinCajetin, kAdministrador, false, false, false, true},
                   ReglaCuenta::SoloAdministrador},
        CasoCambio{"a non-administrator creates an administrator",
                   {std::nullopt, kAdministrador, false, false, true, std::nullopt},
                   ReglaCuenta::SoloAdministrador},
        CasoCambio{"a non-administrator sets an administrator's password",
                   {kAdministrador, kAdministrador, false, false, true, true},
                   ReglaCuenta::SoloAdministrador},
        CasoCambio{"even a retired administrator's",
                   {kAdministradorRetirado, kAdministradorRetirado, false, false, true, true},
                   ReglaCuenta::SoloAdministrador},
        CasoCambio{"a non-administrator sets a user's password",
                   {kUsuario, kUsuario, false, false, true, true},
                   ReglaCuenta::Permitida},
        CasoCambio{"a non-administrator edits an administrator's other fields",
                   {kAdministrador, kAdministrador, false, false, false, true},
                   ReglaCuenta::Permitida},
        CasoCambio{"an administrator makes another one",
                   {kUsuario, kAdministrador, false, true, true, true},
                   ReglaCuenta::Permitida}));

struct CasoUnico {
    const char* nombre;
    EstadoCuenta cuenta;
    // No value means the question failed, and the rule then takes the administrator for the only
    // one: kAdministrador with nullopt expects true, the cautious reading.
    std::optional<bool> otro;
    bool unico;
};

// Each case type needs its own overload, as GoogleTest chooses it by the parameter's type.
void PrintTo(const CasoUnico& caso, std::ostream* out) {
    *out << caso.nombre;
}

class UnicoAdministrador : public testing::TestWithParam<CasoUnico> {};

// The missing other administrator is not enough by itself: the account asked about must be an
// active administrator. kEmpleado with false therefore expects false, although nobody administers
// the system at all.
TEST_P(UnicoAdministrador, SoloCuentaQuienAdministra) {
    EXPECT_EQ(EsUnicoAdministrador(GetParam().cuenta, GetParam().otro), GetParam().unico);
}

// The last four rows all pass false for the other administrator, so the account alone decides
// them. The prefix Casos can be used again because the suite it is joined to differs.
INSTANTIATE_TEST_SUITE_P(
    Casos, UnicoAdministrador,
    testing::Values(
        CasoUnico{"the only administrator", kAdministrador, false, true},
        CasoUnico{"an administrator with another", kAdministrador, true, false},
        CasoUnico{"an administrator when the question failed", kAdministrador, std::nullopt, true},
        CasoUnico{"a user with another profile", kUsuario, false, false},
        CasoUnico{"an employee who is no user, with no administrator left", kEmpleado, false, false},
        CasoUnico{"a retired administrator", kAdministradorRetirado, false, false},
        CasoUnico{"profile 1 without the user box", kPerfilUnoSinCajetin, false, false}));

struct CasoCampos {
    const char* codigo;
    const char* nombre;
    // An empty text means that the fields are accepted. A null QString compares equal to an empty
    // one, so the function may return either.
    QString mensaje;
};

TEST(CamposDeLaFicha, SeCompruebanEnOrden) {
    const std::vector<CasoCampos> casos{
        {"", "", MensajesUsuarios::NombreObligatorio()},
        {"ana", "   ", MensajesUsuarios::NombreObligatorio()},
        {"ana", " Todos ", MensajesUsuarios::PalabraReservada()},
        {" TODOS", "Ana", MensajesUsuarios::PalabraReservada()},
        {"", "Ana", MensajesUsuarios::CodigoObligatorio()},
        {"   ", "Ana", QString()},
        {"o'neil", "Patrick O'Neil", QString()},
        {"todos1", "Todos los de la casa", QString()},
    };
    // The expectations do not stop the loop, so one run reports every row that fails, and the code
    // and name printed with it tell which.
    for (const CasoCampos& caso : casos) {
        EXPECT_EQ(ValidarCampos(QString::fromUtf8(caso.codigo), QString::fromUtf8(caso.nombre)), caso.mensaje)
            << caso.codigo << " / " << caso.nombre;
    }
}

} // namespace
