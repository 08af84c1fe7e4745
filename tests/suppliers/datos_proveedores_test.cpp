/*
 * Exercises the supplier and type queries directly on the database, with no window in between. The
 * questions go through a connection of the test's own, while the fixture's run() changes the
 * tables outside that connection's transactions and so can play another workstation. Results are
 * checked on two levels: whether the read succeeded, and what it answered. The last two tests
 * depend on their order of steps: begin, change, interfere from outside, then commit and roll
 * back.
 */
#include "proveedores_fixture.h"

#include <db/connection.h>
#include <foundation/lookups.h>
#include <suppliers/datos_proveedores.h>
#include <suppliers/datos_tipos.h>

using namespace dovra;
using namespace dovra::test;

namespace {

class DatosProveedoresTest : public ProveedoresTest {
protected:
    void SetUp() override {
        ProveedoresTest::SetUp();
        // The base set-up goes first: the connection opens on the database that belongs to the
        // fixture.
        database.open(ventana);
    }

    // The answer of a question, nothing when its read failed.
    template <class T> static std::optional<T> respuesta(const db::Result<T>& resultado) {
        // Folds a failed read into an empty optional, so one comparison checks both that the read
        // succeeded and what it answered; a failure can never pass for "false".
        return resultado.ok() ? std::optional<T>(resultado.value()) : std::nullopt;
    }

    // Leaves exactly these codes in the supplier table, each also serving as its supplier's name.
    // An empty list leaves the table empty.
    void soloCodigos(const QStringList& codigos) {
        run(QStringLiteral("DELETE FROM KALPRO"));
        for (const QString& codigo : codigos) {
            run(QStringLiteral("INSERT INTO KALPRO (PRO1COD, PROCNOM) VALUES (?, ?)"), {codigo, codigo});
        }
    }

    db::Connection ventana;
};

// The proposed code is the greatest numeric value among the codes, plus one.
TEST_F(DatosProveedoresTest, ProposesTheNextNumberAfterTheGreatestNumericCode) {
    // The maximum is taken over numbers, not texts: of "9" and "10" the text order would pick "9"
    // and propose 10, which is taken. A code counts by its leading digits, so "12AB" is worth 12
    // and gives 13, "0010" is worth 10 and gives 11, and "ABC" adds nothing. With no codes the
    // first number is 1.
    const struct {
        QStringList codigos;
        qint32 propuesto;
    } casos[] = {
        {{QStringLiteral("7"), QStringLiteral("12"), QStringLiteral("ABC")}, 13},
        {{}, 1},
        {{QStringLiteral("9"), QStringLiteral("10")}, 11},
        {{QStringLiteral("0010")}, 11},
        {{QStringLiteral("12AB"), QStringLiteral(" 3")}, 13},
        {{QStringLiteral("2147483646")}, 2147483647},
    };
    for (const auto& caso : casos) {
        soloCodigos(caso.codigos);
        // Two optionals are nested here: the outer one is empty when the read failed, the inner
        // one when the read worked but there is no number to propose.
        EXPECT_EQ(respuesta(DatosProveedores::ProponerCodigo(ventana)),
                  std::optional<std::optional<qint32>>(caso.propuesto))
            << caso.codigos.join(u',').toStdString();
    }
    // 2147483647 is the greatest qint32, so adding one would overflow. The answer is then a
    // successful read with an empty inner optional, not a failure and not a negative code.
    soloCodigos({QStringLiteral("2147483647")});
    EXPECT_EQ(respuesta(DatosProveedores::ProponerCodigo(ventana)),
              std::optional<std::optional<qint32>>(std::optional<qint32>()))
        << "no 32-bit number follows";
}

// Codes and names compare as the database compares texts, quotes and all.
TEST_F(DatosProveedoresTest, NamesAndCodesAreFoundWithoutRegardToCaseQuotesIncluded) {
    // The code is that of the card asking, and its own row is left out of the search. That is why
    // supplier 3 may keep "O'Brien Components Ltd." while a card without a code finds the same
    // name in use. Case is ignored for accented letters too, Á matching á, but A and Á remain
    // different letters.
    const struct {
        const char* codigo;
        const char* nombre;
        bool nombreUsado;
    } casos[] = {
        {"", "o'brien components ltd.", true},   // a new card: every supplier counts
        {"3", "O'Brien Components Ltd.", false}, // its own name
        {"1", "TRANSPORTES ÁVILA", true},        // another's, in capitals
        {"1", "Transportes Avila", false},       // accents count
        {"1", "Aceros del Norte, S.A.", false},
    };
    for (const auto& caso : casos) {
        EXPECT_EQ(respuesta(DatosProveedores::NombreEnUso(ventana, QString::fromUtf8(caso.codigo),
                                                          QString::fromUtf8(caso.nombre))),
                  std::optional<bool>(caso.nombreUsado))
            << caso.nombre;
    }
    EXPECT_EQ(respuesta(DatosProveedores::CodigoEnUso(ventana, QStringLiteral("10"))),
              std::optional<bool>(true));
    // Codes are compared as texts, not as numbers: "010" is free although "10" is taken.
    EXPECT_EQ(respuesta(DatosProveedores::CodigoEnUso(ventana, QStringLiteral("010"))),
              std::optional<bool>(false));
    run(QStringLiteral("INSERT INTO KALPRO (PRO1COD, PROCNOM) VALUES ('abc', 'x')"));
    EXPECT_EQ(respuesta(DatosProveedores::CodigoEnUso(ventana, QStringLiteral("ABC"))),
              std::optional<bool>(true));
    // The table itself refuses the second spelling, so the rule holds even for an insert that
    // never asked CodigoEnUso.
    EXPECT_FALSE(
        session.cnnConexion.execute(QStringLiteral("INSERT INTO KALPRO (PRO1COD) VALUES ('ABC')")).ok())
        << "\"abc\" and \"ABC\" are one key";
    // 21 characters, one past the limit: the insert fails instead of storing a shortened code.
    EXPECT_FALSE(session.cnnConexion
                     .execute(QStringLiteral("INSERT INTO KALPRO (PRO1COD) VALUES (?)"), {QString(21, u'9')})
                     .ok())
        << "a code holds at most 20 characters";
}

// One call switches both ways: supplier 1 has no leaving date and gets today's, supplier 4 has one
// and loses it. Three outcomes must be told apart in a successful result: a valid date means
// retired, a null date inside the optional means reinstated, and an empty optional means that no
// such supplier exists.
TEST_F(DatosProveedoresTest, RetiresAndReinstatesWithTodaysDateOnly) {
    const db::Result<std::optional<QDate>> retirado =
        DatosProveedores::CambiarBaja(ventana, QStringLiteral("1"));
    ASSERT_TRUE(retirado.ok());
    EXPECT_EQ(retirado.value(), std::optional<QDate>(QDate::currentDate()));
    EXPECT_EQ(columna(QStringLiteral("1"), "PRODBAJ").toString(), QDate::currentDate().toString(Qt::ISODate));
    const db::Result<std::optional<QDate>> readmitido =
        DatosProveedores::CambiarBaja(ventana, QStringLiteral("4"));
    ASSERT_TRUE(readmitido.ok());
    ASSERT_TRUE(readmitido.value().has_value());
    EXPECT_TRUE(readmitido.value()->isNull()) << "reinstated: no leaving date";
    EXPECT_TRUE(columna(QStringLiteral("4"), "PRODBAJ").isNull());
    const db::Result<std::optional<QDate>> nadie =
        DatosProveedores::CambiarBaja(ventana, QStringLiteral("nadie"));
    ASSERT_TRUE(nadie.ok());
    EXPECT_EQ(nadie.value(), std::nullopt) << "a supplier gone is no failure";
}

TEST_F(DatosProveedoresTest, ReferencesComeFromIncidences) {
    EXPECT_EQ(respuesta(DatosProveedores::Referenciado(ventana, QStringLiteral("1"))),
              std::optional<bool>(false))
        << "no incidence: nothing refers to a supplier";
    // Stored as "O'X" and asked for as "o'x": the reference is found whatever the case, and the
    // quote does not break the query.
    conIncidencias({QStringLiteral("O'X")});
    EXPECT_EQ(respuesta(DatosProveedores::Referenciado(ventana, QStringLiteral("o'x"))),
              std::optional<bool>(true));
    EXPECT_EQ(respuesta(DatosProveedores::Referenciado(ventana, QStringLiteral("1"))),
              std::optional<bool>(false));
    // With the table renamed the query cannot run. The result has to be a failure rather than
    // "false", or a caller would take an unchecked supplier for one that nothing refers to.
    run(QStringLiteral("ALTER TABLE KALINC RENAME TO KALINC_FUERA"));
    EXPECT_EQ(respuesta(DatosProveedores::Referenciado(ventana, QStringLiteral("1"))), std::nullopt)
        << "without the incidences the check cannot be made";
}

TEST_F(DatosProveedoresTest, AnInsertedSupplierReadsBackWhole) {
    // Values chosen to be damaged by careless handling: quotes in the code and the name, a type
    // code above 32767, the greatest signed 16-bit number, and notes that look like a formula. The
    // leaving date is left unset and has to come back null.
    ProveedorFila p;
    p.PRO1COD = QStringLiteral("D'Or");
    p.PROCNOM = QStringLiteral("L'Atelier d'Or");
    p.PRODALT = QDate(2025, 2, 28);
    p.TIE2COD = 40000;
    p.PROCOBS = QStringLiteral("=HYPERLINK(\"x\")");
    ASSERT_TRUE(DatosProveedores::Insertar(ventana, p).ok());
    std::vector<ProveedorFila> filas;
    ASSERT_TRUE(DatosProveedores::CargarProveedores(ventana, filas).ok());
    const auto it = std::find_if(filas.begin(), filas.end(),
                                 [](const ProveedorFila& f) { return f.PRO1COD == QStringLiteral("D'Or"); });
    // Asserted, not just expected, because the lines below dereference the iterator.
    ASSERT_NE(it, filas.end());
    EXPECT_EQ(it->PROCNOM, p.PROCNOM);
    EXPECT_EQ(it->PRODALT, p.PRODALT);
    EXPECT_TRUE(it->PRODBAJ.isNull());
    EXPECT_EQ(it->TIE2COD, 40000);
    EXPECT_EQ(it->PROCOBS, p.PROCOBS);
}

TEST_F(DatosProveedoresTest, AcceptedSuppliersHaveATypeProductsAndNoLeavingDate) {
    std::vector<ProveedorFila> filas;
    ASSERT_TRUE(DatosProveedores::CargarAceptados(ventana, filas).ok());
    // The codes are gathered in the order they were loaded, so the comparison fixes the order as
    // well as the selection.
    QStringList codigos;
    for (const ProveedorFila& f : filas) {
        codigos << f.PRO1COD;
    }
    // 4 has left, 10 supplies nothing.
    EXPECT_EQ(codigos, (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
}

// Type codes come from a key counter and run past 16 bits.
TEST_F(DatosProveedoresTest, TypeCodesArePast16Bits) {
    // 70000 does not fit in 16 bits, signed or unsigned; a narrower variable on the way would turn
    // it into another code. The lookup is tried in both directions, by name without regard to case
    // and by code given as text.
    run(QStringLiteral("INSERT INTO KALTIE (TIE1COD, TIECDES) VALUES (70000, 'Grande')"));
    EXPECT_EQ(Consultas::CodigoTipoEvaluacion(session, QStringLiteral("grande")), 70000);
    EXPECT_EQ(Consultas::DescripcionTipoEvaluacion(session, QStringLiteral("70000")),
              QStringLiteral("Grande"));
}

// A type renamed by another workstation after this one read it is not overwritten.
TEST_F(DatosProveedoresTest, ATypeRenamedElsewhereIsNotOverwritten) {
    // The rename is given the old name it expects to find. Inside the transaction that name still
    // matches and the rename answers true; the clash appears only at the commit, because run() has
    // meanwhile stored "Suyo".
    ventana.beginTrans();
    const db::Result<bool> renombrado =
        DatosTipos::Renombrar(ventana, 2, QStringLiteral("Evaluación por histórico"), QStringLiteral("Mío"));
    ASSERT_TRUE(renombrado.ok());
    EXPECT_TRUE(renombrado.value());
    run(QStringLiteral("UPDATE KALTIE SET TIECDES = 'Suyo' WHERE TIE1COD = 2"));
    EXPECT_EQ(ventana.commitTrans().number(), db::errors::kRowChanged);
    // The refused transaction has to be rolled back before the connection is used again. The
    // second attempt then sees "Suyo" where it expects the old name, and the rename itself reports
    // the changed row.
    ASSERT_TRUE(ventana.rollbackTrans().ok());
    EXPECT_EQ(
        DatosTipos::Renombrar(ventana, 2, QStringLiteral("Evaluación por histórico"), QStringLiteral("Mío"))
            .status()
            .number(),
        db::errors::kRowChanged)
        << "the name shown is no longer the stored one";
    EXPECT_EQ(valueOf(QStringLiteral("SELECT TIECDES FROM KALTIE WHERE TIE1COD = 2")).toString(),
              QStringLiteral("Suyo"));
}

// A type deleted here while another workstation gives it to a supplier: the delete's commit is refused.
TEST_F(DatosProveedoresTest, ATypeDeletedHereAndGivenElsewhereIsKept) {
    run(QStringLiteral("INSERT INTO KALTIE (TIE1COD, TIECDES) VALUES (9, 'Nuevo')"));
    ventana.beginTrans();
    // True when asked, but out of date by the commit: supplier 10 receives type 9 in between. The
    // check alone does not protect the type; the refused commit does, and after the rollback type
    // 9 is still stored.
    ASSERT_EQ(respuesta(DatosTipos::Referenciado(ventana, 9)), std::optional<bool>(false));
    const db::Result<bool> borrado = DatosTipos::Borrar(ventana, 9);
    ASSERT_TRUE(borrado.ok());
    EXPECT_TRUE(borrado.value());
    run(QStringLiteral("UPDATE KALPRO SET TIE2COD = 9 WHERE PRO1COD = '10'"));
    EXPECT_FALSE(ventana.commitTrans().ok());
    ASSERT_TRUE(ventana.rollbackTrans().ok());
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM KALTIE WHERE TIE1COD = 9")), 1);
}

} // namespace
