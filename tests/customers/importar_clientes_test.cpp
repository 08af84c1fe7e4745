/*
 * Checks the import of clients from a spreadsheet at two levels. The first tests build rows in
 * memory and hand them to ClientesNuevos together with the codes already taken and the stored
 * clients, then look at the records it returns. The later ones have LibreOffice write real
 * workbooks, answer the register's file choice with them and compare the database, the list and
 * the messages shown. Both levels address cells by the same column positions: 0 code, 1 name, 13
 * principal client, 15 and 16 the two dates.
 */
#include "clientes_fixture.h"

#include <customers/clientes.h>
#include <customers/importar_clientes.h>
#include <customers/mensajes_clientes.h>
#include <support/libreoffice.h>

using namespace dovra;
using namespace dovra::test;

namespace {

// A sheet row from its cells, A onwards; the rest are empty.
reports::FilaHoja fila(int numero, const QStringList& textos) {
    // `numero` is the sheet's own row number, which the error text quotes; it is not an index into
    // the rows passed on.
    reports::FilaHoja leida{numero, {}};
    for (int columna = 0; columna < ImportacionClientes::kColumnas; ++columna) {
        // value() gives an empty string past the end of the list, so {"1"} becomes a full row with
        // text in A and Empty cells in the other columns.
        const QString texto = textos.value(columna);
        leida.celdas << spreadsheet::CellValue{
            texto.isEmpty() ? spreadsheet::CellKind::Empty : spreadsheet::CellKind::Text, texto, 0};
    }
    return leida;
}

// The principal client goes in as a name, as a user would type it in the sheet; turning it into a
// code is the import's work.
QStringList conPrincipal(const QString& codigo, const QString& principal) {
    QStringList textos(ImportacionClientes::kColumnas);
    textos[0] = codigo;
    textos[1] = QStringLiteral("Cliente ") + codigo;
    textos[13] = principal;
    return textos;
}

// Stored clients as code and name. The last name has 120 characters, more than the lookup takes
// from a cell, so it serves as the name that cannot be found.
const std::vector<DatosClientes::Opcion> kGuardados{{QStringLiteral("1"), QStringLiteral("Ebro")},
                                                    {QStringLiteral("9"), QStringLiteral("L'Horta")},
                                                    {QStringLiteral("10"), QString(120, QLatin1Char('x'))}};

TEST(ClientesDeLaHoja, SoloLosCodigosNuevosUnaVez) {
    std::vector<ClienteFila> nuevos;
    // Code 1 is already taken, and A7 repeats a7 from the row before in another case, so rows 2
    // and 4 drop out and rows 3, 5 and 6 remain, in sheet order.
    ASSERT_TRUE(ImportacionClientes::ClientesNuevos({fila(2, {"1"}), fila(3, {"a7"}), fila(4, {"A7"}),
                                                     fila(5, {"O'Neill"}), fila(6, {"20", ""})},
                                                    {"1", "9"}, kGuardados, nuevos)
                    .ok());
    QStringList codigos;
    for (const ClienteFila& cliente : nuevos) {
        codigos << cliente.CLI1COD;
    }
    EXPECT_EQ(codigos, (QStringList{"a7", "O'Neill", "20"}))
        << "a code met before, in any case, is passed over";
    EXPECT_TRUE(nuevos.back().CLICNOM.isEmpty()) << "nothing else of a row is tested";
}

// A principal name as the sheet has it and the code expected for it; an empty code means that no
// stored client matches.
struct CasoPrincipal {
    const char* celda;
    const char* codigo;
};

class PrincipalDeLaHoja : public testing::TestWithParam<CasoPrincipal> {};

TEST_P(PrincipalDeLaHoja, SeBuscaPorNombreEntreLosGuardados) {
    std::vector<ClienteFila> nuevos;
    // An unknown principal is no error: the status must be ok for each case, and the new client
    // simply has an empty CLI2COD.
    ASSERT_TRUE(ImportacionClientes::ClientesNuevos(
                    {fila(2, conPrincipal(QStringLiteral("50"), QString::fromUtf8(GetParam().celda)))}, {},
                    kGuardados, nuevos)
                    .ok());
    ASSERT_EQ(nuevos.size(), 1u);
    EXPECT_EQ(nuevos[0].CLI2COD, QLatin1String(GetParam().codigo));
}

INSTANTIATE_TEST_SUITE_P(
    Nombres, PrincipalDeLaHoja,
    testing::Values(CasoPrincipal{"Ebro", "1"}, CasoPrincipal{"EBRO", "1"}, CasoPrincipal{"L'Horta", "9"},
                    CasoPrincipal{"Nadie", ""}, CasoPrincipal{"", ""},
                    // Looked up by its first 100 characters only.
                    CasoPrincipal{"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"
                                  "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx",
                                  ""}));

TEST(ClientesDeLaHoja, CortaLosTextosYLeeLasFechas) {
    // Stands for the whole test, because the date in column 15 is text and has to be read day
    // first: 05/01/2004 is 5 January, not 1 May.
    const SpanishLocale espanol;
    QStringList textos(ImportacionClientes::kColumnas);
    textos[0] = QStringLiteral("70");
    // Texts over the limit are cut, not refused: 300 characters become 255 here, and 25 become 20
    // in column 4. The code is the exception, as the next test shows.
    textos[1] = QString(300, QLatin1Char('n'));
    textos[4] = QString(25, QLatin1Char('9'));
    // Text that looks like a formula has to arrive as the same characters.
    textos[14] = QStringLiteral("=1+1");
    textos[15] = QStringLiteral("05/01/2004 10:30:00");
    // A date that cannot be read leaves the field null and the import goes on.
    textos[16] = QStringLiteral("no es una fecha");
    std::vector<ClienteFila> nuevos;
    ASSERT_TRUE(ImportacionClientes::ClientesNuevos({fila(2, textos)}, {}, {}, nuevos).ok());
    ASSERT_EQ(nuevos.size(), 1u);
    EXPECT_EQ(nuevos[0].CLICNOM.size(), 255);
    EXPECT_EQ(nuevos[0].CLICTEL.size(), 20);
    EXPECT_EQ(nuevos[0].CLICOBS, QStringLiteral("=1+1"));
    EXPECT_EQ(nuevos[0].CLIDALT, QDate(2004, 1, 5));
    EXPECT_TRUE(nuevos[0].CLIDBAJ.isNull());
}

TEST(ClientesDeLaHoja, UnCodigoDemasiadoLargoHaceFallarLaImportacion) {
    std::vector<ClienteFila> nuevos;
    // The code in row 2 is good, the one in row 3 has 21 characters. The status fails as a whole
    // and names the row by its sheet number, 3, not by its place in the list.
    const db::Status status = ImportacionClientes::ClientesNuevos(
        {fila(2, {"1000"}), fila(3, {QString(21, QLatin1Char('1'))})}, {}, {}, nuevos);
    EXPECT_FALSE(status.ok());
    EXPECT_TRUE(status.description().contains(QStringLiteral("fila 3")));
}

// The import through the register, from workbooks LibreOffice wrote.
class ImportacionDesdeExcel : public ClientesTest {
protected:
    void SetUp() override {
        ClientesTest::SetUp();
        // Skipping in SetUp keeps the test body from running, so no test meets the null `ventana`.
        if (!office.installed()) {
            GTEST_SKIP() << "LibreOffice is not installed";
        }
        ventana = &abrirRegistro();
    }

    void importar(const QString& libro) {
        // The answer has to be waiting before the import starts, since the file is asked for
        // inside ImportarExcel.
        responder.answerFile(libro);
        ventana->ImportarExcel();
    }

    // Dates are taken as QVariant so that a test can give a real date or a date typed as text;
    // those left out stay invalid and stand for empty cells.
    static QVariantList filaHoja(const QString& codigo, const QString& nombre, const QVariant& alta = {},
                                 const QVariant& baja = {}, const QString& principal = {}) {
        QVariantList celdas(ImportacionClientes::kColumnas);
        celdas[0] = codigo;
        celdas[1] = nombre;
        celdas[13] = principal;
        celdas[15] = alta;
        celdas[16] = baja;
        return celdas;
    }

    static QList<QVariantList> cabecera() {
        return {QVariantList{QStringLiteral("Código"), QStringLiteral("Nombre")}};
    }

    LibreOffice office;
    Clientes* ventana = nullptr;
};

TEST_F(ImportacionDesdeExcel, LibrosActualesYAntiguos) {
    for (const QString& formato : {QStringLiteral("xlsx"), QStringLiteral("xls")}) {
        SCOPED_TRACE(formato.toStdString());
        // Both formats go into the same database, so the codes carry the format: XLSX2, then XLS2.
        // With equal codes the second round would be passed over as already stored.
        const QString prefijo = formato.toUpper();
        const auto libro = office.workbook(
            QStringLiteral("clientes_") + formato,
            cabecera() << filaHoja(prefijo + QStringLiteral("'1"), QStringLiteral("Con apóstrofo"),
                                   QDate(2004, 1, 5))
                       << filaHoja(QStringLiteral("1"), QStringLiteral("Ya guardado"))
                       << filaHoja(prefijo + QStringLiteral("2"), QStringLiteral("Retirado"),
                                   QStringLiteral("31/12/2003"), QDate(2024, 11, 30),
                                   QStringLiteral("L'Horta Conservas, S.A."))
                       << filaHoja({}, QStringLiteral("Tras un código vacío"))
                       << filaHoja(prefijo + QStringLiteral("3"), QStringLiteral("No se lee")),
            formato);
        ASSERT_TRUE(libro.has_value());
        importar(*libro);
        EXPECT_TRUE(mensajes().isEmpty()) << mensajes().join(QLatin1Char('|')).toStdString();

        EXPECT_EQ(columna(prefijo + QStringLiteral("'1"), QStringLiteral("CLIDALT")).toString(),
                  QStringLiteral("2004-01-05"));
        // An existing client keeps its stored name; the sheet's "Ya guardado" is not written over
        // it.
        EXPECT_EQ(columna(QStringLiteral("1"), QStringLiteral("CLICNOM")).toString(),
                  QStringLiteral("Distribuciones Ebro, S.A."));
        EXPECT_EQ(columna(prefijo + QStringLiteral("2"), QStringLiteral("CLIDALT")).toString(),
                  QStringLiteral("2003-12-31"));
        EXPECT_EQ(columna(prefijo + QStringLiteral("2"), QStringLiteral("CLIDBAJ")).toString(),
                  QStringLiteral("2024-11-30"));
        EXPECT_EQ(columna(prefijo + QStringLiteral("2"), QStringLiteral("CLI2COD")).toString(),
                  QStringLiteral("9"));
        EXPECT_TRUE(columna(prefijo + QStringLiteral("2"), QStringLiteral("CLIBFCP")).isNull());
        EXPECT_FALSE(existe(prefijo + QStringLiteral("3")));

        RegisterList& lista = ventana->lista();
        // Asserted first because the position is used as a row just below.
        ASSERT_GE(lista.position(prefijo + QStringLiteral("2")), 0);
        EXPECT_EQ(imagen(lista, prefijo + QStringLiteral("2")), QStringLiteral("BAJA"));
        // The list shows the principal's name, while the table holds its code, 9.
        EXPECT_EQ(lista.text(lista.position(prefijo + QStringLiteral("2")), 13),
                  QStringLiteral("L'Horta Conservas, S.A."));
    }
}

TEST_F(ImportacionDesdeExcel, UnFalloNoDejaNadaYRecargaLaLista) {
    QList<QVariantList> filas = cabecera();
    for (int i = 1; i <= 9; ++i) {
        filas << filaHoja(QStringLiteral("N%1").arg(i), QStringLiteral("Nuevo %1").arg(i));
    }
    // Nine good rows come before the bad one, so a count of 0 afterwards shows that the import is
    // kept whole or not at all.
    filas << filaHoja(QString(21, QLatin1Char('5')), QStringLiteral("Código largo"));
    const auto libro = office.workbook(QStringLiteral("fallo"), filas, QStringLiteral("xlsx"));
    ASSERT_TRUE(libro.has_value());
    const int antes = ventana->lista().count();
    importar(*libro);
    EXPECT_EQ(mensajes(), QStringList{MensajesClientes::ErrorImportar()});
    EXPECT_EQ(valueOf(QStringLiteral("SELECT COUNT(*) FROM KALCLI WHERE CLI1COD LIKE 'N%'")).toInt(), 0);
    EXPECT_EQ(ventana->lista().count(), antes);
}

TEST_F(ImportacionDesdeExcel, SinHojaUnoOSinFilasOSinFichero) {
    const auto vacio = office.workbook(QStringLiteral("vacio"), cabecera(), QStringLiteral("xlsx"));
    ASSERT_TRUE(vacio.has_value());
    importar(*vacio);
    EXPECT_TRUE(mensajes().isEmpty());

    importar({});
    EXPECT_TRUE(mensajes().isEmpty()) << "cancelling the file choice does nothing";

    importar(QStringLiteral("/no/existe.xlsx"));
    // The whole list is compared, so this also confirms that the two imports before it added no
    // message.
    EXPECT_EQ(mensajes(), QStringList{MensajesClientes::ErrorImportar()});
}

} // namespace
