/*
 * Tests the customer data functions below the windows: the proposed code, the reserved word, the
 * lists, the look-ups, retirement and deletion. The first two groups are plain functions of their
 * arguments and need no database. The rest run on the sample company through ClientesTest, where
 * customers 1, 2, 9 and 10 exist and 10 is retired. Retirement and deletion work inside a
 * transaction that the caller opens and commits, so a deletion can still fail at the commit.
 */
#include "clientes_fixture.h"

#include <customers/datos_clientes.h>
#include <customers/lista_clientes.h>
#include <customers/mensajes_clientes.h>
#include <db/connection.h>

using namespace dovra;
using namespace dovra::test;

namespace {

// The codes already in use and the code that must be proposed for the next customer.
struct CasoPropuesta {
    QStringList codigos;
    const char* propuesta;
};

class Propuesta : public testing::TestWithParam<CasoPropuesta> {};

// Only the digits a code starts with count. From 007, 12B and 5 it reads 7, 12 and 5, so the
// proposal is 13. A7 and ABC start with a letter and add nothing, and without any number the
// proposal is 1. Leading zeros are not carried over: 099 gives 100.
TEST_P(Propuesta, EsUnoMasQueElMayorNumeroInicial) {
    EXPECT_EQ(DatosClientes::SiguienteCodigo(GetParam().codigos), QLatin1String(GetParam().propuesta));
}

INSTANTIATE_TEST_SUITE_P(
    Codigos, Propuesta,
    testing::Values(CasoPropuesta{{}, "1"}, CasoPropuesta{{"9", "10"}, "11"}, CasoPropuesta{{"A7", "3"}, "4"},
                    CasoPropuesta{{"ABC"}, "1"}, CasoPropuesta{{"007", "12B", "5"}, "13"},
                    CasoPropuesta{{"099"}, "100"},
                    // Twenty digits read without overflow.
                    CasoPropuesta{{"99999999999999999999", "18446744073709551616"}, "100000000000000000000"},
                    CasoPropuesta{{"18446744073709551615"}, "18446744073709551616"}));

// Case and blanks around the word are ignored, but a blank inside it or further words make it an
// ordinary text.
TEST(PalabraReservada, TodosEnCualquierFormaSoloSiEsLaPalabraEntera) {
    for (const char* texto : {"todos", "TODOS", "  Todos ", "ToDoS"}) {
        EXPECT_TRUE(DatosClientes::EsPalabraReservada(QString::fromLatin1(texto))) << texto;
    }
    for (const char* texto : {"", "todo", "todos los clientes", "t odos"}) {
        EXPECT_FALSE(DatosClientes::EsPalabraReservada(QString::fromLatin1(texto))) << texto;
    }
}

class DatosDeClientes : public ClientesTest {};

TEST_F(DatosDeClientes, LaListaVaEnOrdenNumericoConElNombreDelPrincipal) {
    vaciar();
    anadir(QStringLiteral("100"), QStringLiteral("Cien"), {}, {}, QStringLiteral("9"));
    anadir(QStringLiteral("9"), QStringLiteral("Nueve"));
    // This principal has no row in the table, so its name cannot be found.
    anadir(QStringLiteral("10"), QStringLiteral("Diez"), {}, {}, QStringLiteral("borrado"));
    anadir(QStringLiteral("B1"), QStringLiteral("Letra"));
    std::vector<ClienteFila> filas;
    ASSERT_TRUE(DatosClientes::CargarClientes(session.cnnConexion, filas).ok());
    QStringList orden;
    for (const ClienteFila& fila : filas) {
        orden << fila.CLI1COD;
    }
    // 9 has 19 blanks in front, 10 and B1 have 18, and 100 has 17; between 10 and B1 the digit
    // comes first.
    EXPECT_EQ(orden, (QStringList{"9", "10", "B1", "100"})) << "the codes padded with blanks to 20";
    // Row 3 is customer 100, whose principal is 9; row 1 is customer 10, whose principal is
    // missing.
    EXPECT_EQ(filas[3].principal, QStringLiteral("Nueve"));
    EXPECT_TRUE(filas[1].principal.isEmpty()) << "a principal that no longer exists shows as none";
}

// The register's rows read straight from the statement are the rows of the customers read whole: the
// same order (codes padded, case and accents as the collation has them), cells, dates in every stored
// form, pictures.
TEST_F(DatosDeClientes, LasFilasDeLaListaSonLasDeLosClientesLeidos) {
    anadir(QStringLiteral("0100"), QStringLiteral("Ávila"), QStringLiteral("2024-03-15 10:00:00"), {},
           QStringLiteral("9"));
    // The registration date is in day, month, year form, and the retirement date is a day that
    // does not exist.
    anadir(QStringLiteral("a1"), QStringLiteral("ábaco"), QStringLiteral("15/03/2024"),
           QStringLiteral("2024-02-30"));
    // Differs from the previous code only in case and a trailing blank, so the order of the two
    // rests on how the codes are compared.
    anadir(QStringLiteral("A1 "), QStringLiteral("Ñu"), QStringLiteral("no es fecha"),
           QStringLiteral("2025-06-30"));
    anadir(QStringLiteral("ñ2"), QStringLiteral("Núñez"), {}, QStringLiteral("1/7/2025"));
    anadir(QStringLiteral("9 "), QStringLiteral("nueve"), QStringLiteral("2020-01-01"), {});
    anadir(QStringLiteral("C-1"), QString(), QStringLiteral("2020-1-1"), {});
    std::vector<ClienteFila> clientes;
    ASSERT_TRUE(DatosClientes::CargarClientes(session.cnnConexion, clientes).ok());
    std::vector<ListRow> filas;
    ASSERT_TRUE(ListaClientes::CargarFilas(session.cnnConexion, filas).ok());
    // Stops the test on different sizes, because the loop uses one index for both lists.
    ASSERT_EQ(filas.size(), clientes.size());
    for (std::size_t i = 0; i < filas.size(); ++i) {
        // The expected row is built from the customer read whole, so the test proves that both
        // ways agree, not what any one cell should hold.
        const ListRow esperada = ListaClientes::Fila(clientes[i]);
        EXPECT_EQ(filas[i].code, esperada.code) << i;
        EXPECT_EQ(filas[i].image, esperada.image) << qPrintable(esperada.code);
        EXPECT_EQ(filas[i].cells, esperada.cells) << qPrintable(esperada.code);
    }
}

TEST_F(DatosDeClientes, ElSelectorDeActivosDejaFueraLosRetirados) {
    std::vector<ClienteFila> todos;
    std::vector<ClienteFila> activos;
    ASSERT_TRUE(DatosClientes::CargarSeleccion(session.cnnConexion, false, todos).ok());
    ASSERT_TRUE(DatosClientes::CargarSeleccion(session.cnnConexion, true, activos).ok());
    EXPECT_EQ(todos.size(), 4u);
    ASSERT_EQ(activos.size(), 3u);
    // Customer 10 is the one left out; the three others must also call themselves active.
    for (const ClienteFila& fila : activos) {
        EXPECT_TRUE(fila.activo()) << fila.CLI1COD.toStdString();
    }
}

TEST_F(DatosDeClientes, ElNombreRepetidoNoMiraMayusculasNiElPropio) {
    db::Connection& conexion = session.cnnConexion;
    // The answer, nothing when the read failed.
    const auto respuesta = [](const db::Result<bool>& resultado) {
        // A failed read becomes an empty optional, which equals neither true nor false, so it
        // cannot pass for an answer.
        return resultado.ok() ? std::optional<bool>(resultado.value()) : std::nullopt;
    };
    // An empty code stands for a customer not yet saved, so no row is left out of the comparison.
    EXPECT_EQ(
        respuesta(DatosClientes::NombreRepetido(conexion, {}, QStringLiteral("talleres moncayo, s.l."))),
        true);
    // The name belongs to customer 2 itself, so saving it again is no repetition.
    EXPECT_EQ(respuesta(DatosClientes::NombreRepetido(conexion, QStringLiteral("2"),
                                                      QStringLiteral("Talleres Moncayo, S.L."))),
              false);
    // The same check for customer 1 finds the name on another customer, 9.
    EXPECT_EQ(respuesta(DatosClientes::NombreRepetido(conexion, QStringLiteral("1"),
                                                      QStringLiteral("L'Horta Conservas, S.A."))),
              true);
    // The apostrophe must be taken as part of the name and not end a text in the query: the read
    // has to succeed and answer false.
    EXPECT_EQ(respuesta(DatosClientes::NombreRepetido(conexion, {}, QStringLiteral("O'Brien"))), false);
    EXPECT_EQ(respuesta(DatosClientes::CodigoExiste(conexion, QStringLiteral("10"))), true);
    EXPECT_EQ(respuesta(DatosClientes::CodigoExiste(conexion, QStringLiteral("x'1"))), false);
}

TEST_F(DatosDeClientes, LaPropuestaLeeLosCodigosDeLaTabla) {
    QString propuesta;
    ASSERT_TRUE(DatosClientes::ProponerCodigo(session.cnnConexion, propuesta).ok());
    EXPECT_EQ(propuesta, QStringLiteral("11"));
    vaciar();
    // The variable still holds 11 from the first call, so the 1 shows that it was written again
    // for the empty table.
    ASSERT_TRUE(DatosClientes::ProponerCodigo(session.cnnConexion, propuesta).ok());
    EXPECT_EQ(propuesta, QStringLiteral("1"));
}

TEST_F(DatosDeClientes, UnCodigoDeMasDeVeinteCaracteresNoSeGuarda) {
    ClienteFila largo;
    // One character over the limit of 20, the width to which codes are padded for sorting; with
    // the last one cut off, the same record is accepted.
    largo.CLI1COD = QString(21, QLatin1Char('7'));
    EXPECT_FALSE(DatosClientes::InsertarCliente(session.cnnConexion, largo).ok());
    largo.CLI1COD.chop(1);
    EXPECT_TRUE(DatosClientes::InsertarCliente(session.cnnConexion, largo).ok());
}

TEST_F(DatosDeClientes, RetirarYReadmitirSellanElCambio) {
    db::Connection lista;
    database.open(lista);
    for (const bool retirar : {true, false}) {
        std::optional<QDate> baja;
        {
            // The guard lives only in this block, so the transaction is committed and over before
            // the checks below read the table.
            db::TransactionGuard transaccion(lista);
            const db::Result<std::optional<QDate>> cambio =
                DatosClientes::CambiarBaja(session, lista, QStringLiteral("1"));
            ASSERT_TRUE(cambio.ok());
            baja = cambio.value();
            ASSERT_TRUE(transaccion.commit().ok());
        }
        // The first pass retires and gives today's date. The second readmits and gives a null date
        // inside a filled optional, which is not the same as the empty optional returned for a
        // customer that does not exist.
        EXPECT_EQ(baja, std::optional(retirar ? QDate::currentDate() : QDate()));
        EXPECT_EQ(columna(QStringLiteral("1"), QStringLiteral("CLIDBAJ")).isNull(), !retirar);
        const QDateTime sello = QDateTime::fromString(
            columna(QStringLiteral("1"), QStringLiteral("CLITMOD")).toString(), Qt::ISODate);
        EXPECT_TRUE(sello.isValid()) << "stored in the database's ISO form";
        // The stamp is the current time, so a minute either way is allowed for a slow run.
        EXPECT_LE(qAbs(sello.secsTo(QDateTime::currentDateTime())), 60);
        EXPECT_EQ(columna(QStringLiteral("1"), QStringLiteral("MOD2USU")).toString(),
                  QStringLiteral("mgarcia"));
    }
    const db::Result<std::optional<QDate>> ausente =
        DatosClientes::CambiarBaja(session, lista, QStringLiteral("404"));
    // A missing customer is not an error: the call succeeds and its value is empty.
    ASSERT_TRUE(ausente.ok());
    EXPECT_EQ(ausente.value(), std::nullopt);
}

TEST_F(DatosDeClientes, ElBorradoRespetaLasIncidenciasTambienAlConfirmar) {
    db::Connection lista;
    database.open(lista);
    {
        // Without a table of incidences nothing refers to a customer.
        db::TransactionGuard transaccion(lista);
        const ResultadoCon<bool> borrado = DatosClientes::BorrarCliente(session, lista, QStringLiteral("9"));
        ASSERT_TRUE(borrado.ok());
        // The value tells whether a row was deleted; ok alone only says that nothing failed or was
        // refused.
        EXPECT_TRUE(borrado.value());
        ASSERT_TRUE(transaccion.commit().ok());
    }
    EXPECT_FALSE(existe(QStringLiteral("9")));

    run(QStringLiteral("INSERT INTO KALINC (INC1COD, CLI2COD) VALUES (1, '2')"));
    const ResultadoCon<bool> referenciado = DatosClientes::BorrarCliente(session, lista, QStringLiteral("2"));
    // A reference is a refusal that carries the message to show, and the customer stays.
    ASSERT_TRUE(referenciado.resultado().rechazado());
    EXPECT_EQ(referenciado.resultado().mensaje, MensajesClientes::BorradoReferenciado(QStringLiteral("2")));
    EXPECT_TRUE(existe(QStringLiteral("2")));

    // An incidence recorded after the check, before the commit: the customer stays.
    db::TransactionGuard transaccion(lista);
    // No incidence names customer 1 yet, so the deletion passes its own check and waits for the
    // commit.
    ASSERT_TRUE(DatosClientes::BorrarCliente(session, lista, QStringLiteral("1")).ok());
    run(QStringLiteral("INSERT INTO KALINC (INC1COD, CLI2COD) VALUES (2, '1')"));
    // The reference is looked for again at the commit, which fails, and customer 1 is still there.
    EXPECT_FALSE(transaccion.commit().ok());
    EXPECT_TRUE(existe(QStringLiteral("1")));

    // The earlier guard on lista is still in scope, so this call goes through the session's own
    // connection.
    const ResultadoCon<bool> ausente =
        DatosClientes::BorrarCliente(session, session.cnnConexion, QStringLiteral("404"));
    ASSERT_TRUE(ausente.ok());
    EXPECT_FALSE(ausente.value()) << "another workstation removed it first";
}

} // namespace
