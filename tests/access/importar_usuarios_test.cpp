/*
 * Checks the import of employees from a workbook into ACCUSU. The parameterized tests build real
 * workbooks with LibreOffice, pass them through the register's import button and compare the
 * stored columns and the list; they are skipped where LibreOffice is not installed. Another test
 * feeds files that cannot be imported and expects one message for each and no new row. The last
 * two call ImportacionEmpleados directly with rows made in memory, to check the matching of names
 * and codes and the cells that end an import.
 */
#include "ficha_fixture.h"

#include <access/importar_usuarios.h>
#include <access/usuarios.h>
#include <foundation/register_list.h>
#include <spreadsheet/workbook.h>
#include <spreadsheet/worksheet.h>
#include <support/libreoffice.h>

#include <QFile>

namespace dovra::test {
namespace {

// The register's import from workbooks that LibreOffice Calc wrote, in both formats.
class ImportarUsuarios : public FichaTest, public testing::WithParamInterface<const char*> {
protected:
    // One row of the sheet, columns A to Q.
    static QVariantList fila(const QString& codigo, const QString& nombre, const QString& cargo = {},
                             const QString& perfil = {}, const QVariant& nacimiento = {},
                             const QVariant& baja = {}, const QString& postal = {}) {
        // The position in this list is the column in the sheet, so the order must not change: 0 is
        // the code, 2 the position, 3 the profile, 10 the postal code, 13 the birth date and 16
        // the leaving date. Entries 6, 8 and 15 are always empty cells.
        return {codigo,
                nombre,
                cargo,
                perfil,
                QStringLiteral("c@ejemplo.example"),
                QStringLiteral("1X"),
                {},
                QStringLiteral("976"),
                {},
                QStringLiteral("Calle Mayor 1"),
                postal,
                QStringLiteral("Zaragoza"),
                QStringLiteral("Utebo"),
                nacimiento,
                QStringLiteral("Teruel"),
                {},
                baja};
    }
    // The first row of the sheet holds titles and is not imported; without it the first employee
    // of a test would be taken for the titles.
    static QVariantList cabecera() {
        QVariantList titulos;
        for (int columna = 0; columna < 17; ++columna) {
            titulos << QStringLiteral("Columna %1").arg(columna + 1);
        }
        return titulos;
    }
    // Puts the title row before the given rows and writes the format of the running parameter,
    // "xlsx" or "xls". The result is empty if no workbook could be made, so callers check it
    // before use.
    std::optional<QString> libro(const QList<QVariantList>& filas) {
        return office.workbook(QStringLiteral("empleados"), QList<QVariantList>{cabecera()} + filas,
                               QString::fromLatin1(GetParam()));
    }
    void importar(Usuarios& usuarios, const QString& ruta) {
        // The answer to the file dialog must be queued before the click that opens it.
        responder.answerFile(ruta);
        pulsar(&usuarios, "BotImportar");
    }

    LibreOffice office;
};

TEST_P(ImportarUsuarios, AddsTheNewCodesUntilTheFirstEmptyCodeAndSkipsTheStoredOnes) {
    if (!office.installed()) {
        GTEST_SKIP() << "LibreOffice is not installed";
    }
    // A second profile named as the sample's "Empleado", with a higher code: the lowest code is taken.
    run(QStringLiteral("INSERT INTO ACCPER (PER1COD, PERCDES) VALUES (9, 'Empleado')"));
    // 300 characters, longer than the 255 that are kept of a name.
    const QString largo(300, QLatin1Char('n'));
    // Six rows, of which two are stored. "nuevo1" is new, "admin" exists already, "O'Brien" is new
    // with an unknown position and an unreadable date, "NUEVO1" repeats the first but for case,
    // the empty code ends the reading, and "despues" lies beyond it.
    const auto ruta = libro({fila(QStringLiteral("nuevo1"), largo, QStringLiteral("operario de producción"),
                                  QStringLiteral("Empleado"), QDate(1990, 5, 17), QDate(2025, 6, 30),
                                  QStringLiteral("5000012345678")),
                             fila(QStringLiteral("admin"), QStringLiteral("Otro nombre")),
                             fila(QStringLiteral("O'Brien"), QStringLiteral("Sean O'Brien"),
                                  QStringLiteral("Nadie"), {}, QStringLiteral("no es fecha")),
                             fila(QStringLiteral("NUEVO1"), QStringLiteral("Repetido")),
                             fila({}, QStringLiteral("sin código")),
                             fila(QStringLiteral("despues"), QStringLiteral("No se lee"))});
    ASSERT_TRUE(ruta.has_value());
    Usuarios& usuarios = registro();
    const int antes = usuarios.lista().count();
    importar(usuarios, *ruta);
    // A successful import shows no dialog; the text of the last one is only fetched if this check
    // fails.
    EXPECT_TRUE(responder.shown().isEmpty())
        << responder.last().text(QStringLiteral("LabMensaje")).toStdString();
    ASSERT_FALSE(responder.fileFilters().isEmpty());
    // The filter offered first must not be the one limited to xls, under which an xlsx workbook
    // would not be listed.
    EXPECT_FALSE(
        responder.fileFilters().first().startsWith(QStringLiteral("Libro de Microsoft Excel(*.xls)")));

    // Texts too long for their column are cut and do not fail the import: the name to 255
    // characters and the postal code from 13 digits to the first 10.
    EXPECT_EQ(columna(QStringLiteral("nuevo1"), QStringLiteral("USUCNOM")).toString(), largo.left(255));
    EXPECT_EQ(columna(QStringLiteral("nuevo1"), QStringLiteral("CAR2COD")).toInt(), 4);
    // Profiles 3 and 9 are both named "Empleado", and the lower code wins.
    EXPECT_EQ(columna(QStringLiteral("nuevo1"), QStringLiteral("PER2COD")).toInt(), 3);
    EXPECT_EQ(columna(QStringLiteral("nuevo1"), QStringLiteral("USUCCOP")).toString(),
              QStringLiteral("5000012345"));
    EXPECT_EQ(columna(QStringLiteral("nuevo1"), QStringLiteral("USUDFEN")).toString(),
              QStringLiteral("1990-05-17"));
    EXPECT_EQ(columna(QStringLiteral("nuevo1"), QStringLiteral("USUDBAJ")).toString(),
              QStringLiteral("2025-06-30"));
    EXPECT_EQ(columna(QStringLiteral("nuevo1"), QStringLiteral("USUBUSU")).toString(), QStringLiteral("F"));
    EXPECT_TRUE(columna(QStringLiteral("nuevo1"), QStringLiteral("USUCCON")).isNull());
    // An empty cell gives an empty text, not Null.
    EXPECT_FALSE(columna(QStringLiteral("nuevo1"), QStringLiteral("USUCNSS")).isNull());
    // The stored employee keeps his name: a row with a known code is skipped and does not update
    // anything.
    EXPECT_EQ(columna(QStringLiteral("admin"), QStringLiteral("USUCNOM")).toString(),
              QStringLiteral("Administrador del sistema"));
    // A position name that matches nothing gives 0 and a text that is no date gives Null; neither
    // keeps the employee from being stored. The apostrophe in the code must come through unchanged
    // as well.
    EXPECT_EQ(columna(QStringLiteral("O'Brien"), QStringLiteral("CAR2COD")).toInt(), 0);
    EXPECT_TRUE(columna(QStringLiteral("O'Brien"), QStringLiteral("USUDFEN")).isNull());
    EXPECT_FALSE(existe(QStringLiteral("despues")));
    EXPECT_EQ(usuarios.lista().count(), antes + 2);
    // The new employees follow the existing ones in the order of the sheet: nuevo1 at index antes,
    // O'Brien at antes + 1.
    EXPECT_EQ(usuarios.lista().code(antes + 1), QStringLiteral("O'Brien"));
}

TEST_P(ImportarUsuarios, AFailureOnTheFifthRowStoresNothingAndTheListShowsTheDatabase) {
    if (!office.installed()) {
        GTEST_SKIP() << "LibreOffice is not installed";
    }
    // Makes the database itself refuse the fifth employee. ABORT undoes only the statement that it
    // stops, so e1 to e4 would remain if the import did not take them back.
    run(QStringLiteral("CREATE TRIGGER quinta BEFORE INSERT ON ACCUSU WHEN NEW.USU1COD = 'e5' BEGIN "
                       "SELECT RAISE(ABORT, 'no'); END"));
    QList<QVariantList> filas;
    for (int numero = 1; numero <= 6; ++numero) {
        filas << fila(QStringLiteral("e%1").arg(numero), QStringLiteral("Empleado %1").arg(numero));
    }
    const auto ruta = libro(filas);
    ASSERT_TRUE(ruta.has_value());
    Usuarios& usuarios = registro();
    const int antes = usuarios.lista().count();
    importar(usuarios, *ruta);
    EXPECT_EQ(mensajes(),
              QStringList{QStringLiteral(
                  "Error de importación. Se ha producido un error al importar los empleados desde Excel.")});
    // The pattern matches "e" and one more character, which covers e1 to e6.
    EXPECT_EQ(valueOf(QStringLiteral("SELECT COUNT(*) FROM ACCUSU WHERE USU1COD LIKE 'e_'")).toInt(), 0);
    EXPECT_EQ(usuarios.lista().count(), antes);
}

// Runs both parameterized tests once for each format; the values go to LibreOffice through
// GetParam().
INSTANTIATE_TEST_SUITE_P(Formatos, ImportarUsuarios, testing::Values("xlsx", "xls"));

using ImportarUsuariosFicheros = FichaTest;

TEST_F(ImportarUsuariosFicheros, ADamagedProtectedOrHoja1LessWorkbookStoresNothing) {
    QTemporaryDir carpeta;
    const QString roto = carpeta.filePath(QStringLiteral("roto.xlsx"));
    QFile fichero(roto);
    ASSERT_TRUE(fichero.open(QIODevice::WriteOnly));
    // Starts with the signature of a zip archive, as an xlsx file does, but no archive follows, so
    // the failure comes from the content and not from the name or the first bytes.
    fichero.write("PK\x03\x04 no es un libro");
    fichero.close();
    QStringList rutas{roto, QStringLiteral(SPREADSHEET_FIXTURES "/zip_encrypted.xlsx")};
    // A workbook whose only sheet is not "Hoja1".
    LibreOffice office;
    // Only this case needs LibreOffice, so the test goes on with the other two files where it is
    // missing.
    if (office.installed()) {
        // The sheet has a usable code under its titles, so reading whichever sheet comes first
        // would store a row and change the count below.
        const auto datos = office.workbook(QStringLiteral("Datos"),
                                           {{QStringLiteral("Codigo"), QStringLiteral("Nombre")},
                                            {QStringLiteral("sinhoja"), QStringLiteral("Sin hoja")}},
                                           QStringLiteral("xlsx"), QStringLiteral("Datos"));
        ASSERT_TRUE(datos.has_value());
        rutas << *datos;
    }
    Usuarios& usuarios = registro();
    const int antes = valueOf(QStringLiteral("SELECT COUNT(*) FROM ACCUSU")).toInt();
    for (const QString& ruta : rutas) {
        SCOPED_TRACE(ruta.toStdString());
        // A missing file could raise the same message and let the case pass for the wrong reason.
        ASSERT_TRUE(QFile::exists(ruta));
        responder.answerFile(ruta);
        pulsar(&usuarios, "BotImportar");
        EXPECT_EQ(
            mensajes().last(),
            QStringLiteral(
                "Error de importación. Se ha producido un error al importar los empleados desde Excel."));
    }
    // last() alone could be satisfied by the message of the previous file; the total shows that
    // each file raised its own.
    EXPECT_EQ(mensajes().size(), rutas.size());
    EXPECT_EQ(valueOf(QStringLiteral("SELECT COUNT(*) FROM ACCUSU")).toInt(), antes);
}

// The rows and the names as the import reads them, without a workbook.
TEST(ImportacionEmpleados, TakesTheLowestCodeOfANameAndSkipsCodesWithoutRegardToCase) {
    // Builds a row of 17 cells in which only the code (0) and the position (2) are filled.
    const auto fila = [](const char* codigo, const char* cargo) {
        reports::FilaHoja hoja;
        hoja.celdas = QList<spreadsheet::CellValue>(17);
        hoja.celdas[0].text = QString::fromUtf8(codigo);
        hoja.celdas[2].text = QString::fromUtf8(cargo);
        return hoja;
    };
    // The higher code comes first, so taking the first match would give 7 and not 4.
    const std::vector<ImportacionEmpleados::Nombre> cargos{{7, QStringLiteral("Operario")},
                                                           {4, QStringLiteral("OPERARIO")}};
    const std::vector<ImportacionEmpleados::Nuevo> nuevos = ImportacionEmpleados::EmpleadosNuevos(
        {fila("a1", "operario"), fila("A1", "Operario"), fila("b'2", ""), fila("admin", "")},
        {QStringLiteral("Admin")}, cargos, {});
    // "A1" repeats "a1" within the sheet and "admin" matches the stored "Admin", both without
    // regard to case, so two of the four rows remain. The size is asserted because both are
    // indexed below.
    ASSERT_EQ(nuevos.size(), 2u);
    EXPECT_EQ(nuevos[0].fila.CAR2COD, 4);
    // The name is taken from the matched position, not from the sheet, where it was written
    // "operario".
    EXPECT_EQ(nuevos[0].cargo, QStringLiteral("OPERARIO"));
    EXPECT_EQ(nuevos[1].fila.USU1COD, QStringLiteral("b'2"));
    EXPECT_EQ(nuevos[1].fila.CAR2COD, 0);
}

// An error value in a read column or a code longer than the code column ends the import before anything is
// stored; an error in a date column, or a formula's text, does not.
TEST(ImportacionEmpleados, ErrorCellsAndLongCodesEndTheImport) {
    struct Caso {
        // Index of the cell from 0, so 13 stands for column N of the sheet.
        int columna;
        spreadsheet::CellKind tipo;
        QString texto;
        bool admitida;
    };
    // The first two cases mark the limit of a code: 15 characters are accepted and 16 are not.
    // Columns 13 and 16 are the dates, where an error value is tolerated, while in columns 1, 12
    // and 14 it ends the import.
    const Caso casos[] = {
        {0, spreadsheet::CellKind::Text, QStringLiteral("ABCDEFGHIJKLMNO"), true},
        {0, spreadsheet::CellKind::Text, QStringLiteral("ABCDEFGHIJKLMNOP"), false},
        {1, spreadsheet::CellKind::Error, QStringLiteral("#N/A"), false},
        {12, spreadsheet::CellKind::Error, QStringLiteral("#REF!"), false},
        {14, spreadsheet::CellKind::Error, QStringLiteral("#VALUE!"), false},
        {13, spreadsheet::CellKind::Error, QStringLiteral("#N/A"), true},
        {16, spreadsheet::CellKind::Error, QStringLiteral("#N/A"), true},
        {9, spreadsheet::CellKind::Text, QStringLiteral("=HYPERLINK(\"http://ejemplo.example\")"), true},
    };
    for (const Caso& caso : casos) {
        reports::FilaHoja hoja;
        hoja.numero = 2;
        hoja.celdas = QList<spreadsheet::CellValue>(17);
        // A valid code comes first so that only the cell under test can cause a refusal. In the
        // cases of column 0 the text below replaces it, so this order matters.
        hoja.celdas[0].text = QStringLiteral("e1");
        hoja.celdas[caso.columna].kind = caso.tipo;
        hoja.celdas[caso.columna].text = caso.texto;
        EXPECT_EQ(ImportacionEmpleados::ComprobarFilas({hoja}).ok(), caso.admitida)
            << caso.columna << " " << caso.texto.toStdString();
    }
}

} // namespace
} // namespace dovra::test
