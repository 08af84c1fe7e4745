/*
 * Exports the employee register through its own buttons and opens the resulting files to compare
 * them with the list and the table. The document opener is replaced so that a finished workbook is
 * noted in abiertos instead of reaching the desktop, and mostrado() reads it back from there. With
 * a template stored for point 7 and its switch on, the export fills that template; otherwise it
 * writes a plain sheet. The vCard export takes another path: it asks for a folder and writes its
 * files there.
 */
#include "ficha_fixture.h"

#include <excel_templates.h>

#include <access/usuarios.h>
#include <foundation/funcionalidades.h>
#include <foundation/general.h>
#include <foundation/register_list.h>
#include <reports/exportar_progreso.h>
#include <spreadsheet/cell_address.h>
#include <spreadsheet/document_opener.h>
#include <spreadsheet/workbook.h>
#include <spreadsheet/worksheet.h>
#include <support/scoped_home.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace dovra::test {
namespace {

using spreadsheet::CellKind;
using spreadsheet::CellPosition;
using spreadsheet::Workbook;

// The register's exports, with the desktop replaced by the list of workbooks handed to it.
class ExportarUsuarios : public FichaTest {
protected:
    void SetUp() override {
        FichaTest::SetUp();
        // Returning true tells the exporter that the document was opened.
        spreadsheet::setDocumentOpener([this](const QString& ruta) {
            abiertos << ruta;
            return true;
        });
        // A name that looks like a formula, and dates to go as dates.
        run(QStringLiteral("UPDATE ACCUSU SET USUCNOM = '=1+1', USUDFEN = '1990-05-17', USUCNSS = '28/1234' "
                           "WHERE USU1COD = 'asanz'"));
    }
    void TearDown() override {
        // The opener captures this fixture, so it is taken away before the fixture is destroyed;
        // otherwise a later export would append to a list that no longer exists.
        spreadsheet::setDocumentOpener({});
        reports::setCreadorProgresoExportacion({});
        FichaTest::TearDown();
    }
    Workbook mostrado() {
        EXPECT_EQ(abiertos.size(), 1);
        // value(0) gives an empty path when nothing was exported, where at(0) would be out of
        // range.
        auto leido = Workbook::open(abiertos.value(0));
        EXPECT_TRUE(leido.ok());
        return std::move(leido.value());
    }
    static CellPosition en(const char* direccion) {
        // The parsed result is dereferenced unchecked, so it takes well-formed addresses like the
        // literals used here.
        return *CellPosition::parse(QString::fromLatin1(direccion));
    }
    // The default template of point 7, its first sheet holding the texts at the cells given.
    void anadirPlantilla(const QList<std::pair<QString, QString>>& celdas) {
        storeExcelTemplate(session.cnnConexion,
                           {.numero = 1,
                            .punto = 7,
                            .nombre = QStringLiteral("Personal"),
                            .fichero = QStringLiteral("Personal")},
                           workbookWith(celdas));
    }

    ScopedHome casa;
    QStringList abiertos;
};

TEST_F(ExportarUsuarios, ThePlainSheetHoldsEveryRowAsListedTextsAsTextsAndDatesAsDates) {
    Usuarios& usuarios = registro();
    usuarios.lista().select(0); // the export takes every row, selected or not
    pulsar(&usuarios, "BotExportar");
    Workbook libro = mostrado();
    spreadsheet::Worksheet* hoja = libro.sheet(QStringLiteral("Hoja1"));
    ASSERT_NE(hoja, nullptr);
    EXPECT_EQ(hoja->text(en("A1")), QStringLiteral("Código"));
    EXPECT_EQ(hoja->text(en("Q1")), QStringLiteral("F. de baja"));
    const int filas = usuarios.lista().count();
    for (int fila = 0; fila < filas; ++fila) {
        for (int columna = 0; columna < 17; ++columna) {
            // Sheet rows and columns count from 1 and row 1 holds the headings, so list row 0,
            // column 0 is the cell at row 2, column 1.
            const spreadsheet::CellValue valor = hoja->value({fila + 2, columna + 1});
            const QString lista = usuarios.lista().text(fila, columna);
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(fila).arg(columna).toStdString());
            // Columns 13, 15 and 16 of the list are the dates, N, P and Q on the sheet. An empty
            // date must leave an empty cell and not a date cell without a value.
            if (columna == 13 || columna == 15 || columna == 16) {
                EXPECT_EQ(valor.kind, lista.isEmpty() ? CellKind::Empty : CellKind::Date);
                EXPECT_EQ(valor.text, General::LeerFecha(lista).toString(QStringLiteral("dd/MM/yyyy")));
            } else {
                EXPECT_EQ(valor.kind, lista.isEmpty() ? CellKind::Empty : CellKind::Text);
                EXPECT_EQ(valor.text, lista);
            }
        }
    }
    // The first row after the data is blank, so the export wrote no row beyond those listed.
    EXPECT_TRUE(hoja->text({filas + 2, 1}).isEmpty());
    const int ana = usuarios.lista().position(QStringLiteral("asanz")) + 2;
    // The name "=1+1" has to arrive as text; stored as a formula it would show a result in place
    // of the name.
    EXPECT_EQ(hoja->value({ana, 2}).kind, CellKind::Text);
    EXPECT_EQ(hoja->text({ana, 2}), QStringLiteral("=1+1"));
    EXPECT_EQ(hoja->text({ana, 14}), QStringLiteral("17/05/1990"));
}

TEST_F(ExportarUsuarios, TheDefaultTemplateOfPointSevenFillsABandPerRowWithTheStoredValues) {
    // Row 3 is the band, repeated per employee. D3 mixes fixed text with a mark, and A5 stands
    // below the band to show where the inserted rows push it.
    anadirPlantilla({{QStringLiteral("A1"), QStringLiteral("Personal")},
                     {QStringLiteral("A3"), QStringLiteral("[CÓDIGO]")},
                     {QStringLiteral("B3"), QStringLiteral("[NOMBRE]")},
                     {QStringLiteral("C3"), QStringLiteral("[FECHA NACIMIENTO]")},
                     {QStringLiteral("D3"), QStringLiteral("Cargo: [CARGO]")},
                     {QStringLiteral("A5"), QStringLiteral("Fin")}});
    // The list is loaded before the deletions below, so it still shows poneil when the export
    // runs.
    Usuarios& usuarios = registro();
    // A row whose employee another workstation deleted meanwhile takes no band.
    run(QStringLiteral("DELETE FROM ACCHDC WHERE USU2COD = 'poneil'"));
    run(QStringLiteral("DELETE FROM ACCUSU WHERE USU1COD = 'poneil'"));
    pulsar(&usuarios, "BotExportar");
    Workbook libro = mostrado();
    spreadsheet::Worksheet* llena = libro.sheet(0);
    // Advances just for the employees that got a band, so after the loop it is the row following
    // the last one.
    int banda = 3;
    for (int fila = 0; fila < usuarios.lista().count(); ++fila) {
        const QString codigo = usuarios.lista().code(fila);
        if (codigo == QLatin1String("poneil")) {
            continue;
        }
        SCOPED_TRACE(codigo.toStdString());
        EXPECT_EQ(llena->text({banda, 1}), codigo);
        EXPECT_EQ(llena->text({banda, 2}), columna(codigo, QStringLiteral("USUCNOM")).toString());
        ++banda;
    }
    // Bands start at row 3, hence the 3. The sum holds while asanz is listed before poneil, whose
    // skipped row shifts the bands after it up by one.
    const int ana = usuarios.lista().position(QStringLiteral("asanz")) + 3;
    EXPECT_EQ(llena->value({ana, 2}).kind, CellKind::Text);
    EXPECT_EQ(llena->value({ana, 3}).kind, CellKind::Date);
    EXPECT_EQ(llena->text({ana, 3}), QStringLiteral("17/05/1990"));
    EXPECT_EQ(llena->text({ana, 4}), QStringLiteral("Cargo: Operario de producción"));
    // The bands were inserted: what stood below the band moved down.
    EXPECT_EQ(llena->text({banda + 1, 1}), QStringLiteral("Fin"));
}

TEST_F(ExportarUsuarios, TheSwitchOfTheModuleShownDecidesBetweenTemplateAndPlainSheet) {
    anadirPlantilla({{QStringLiteral("A2"), QStringLiteral("[CÓDIGO]")}});
    run(QStringLiteral("UPDATE PLAFYF SET FYFBHAB = 'F' WHERE FUP3COD = 7 AND FUN3COD = 'GRH'"));
    Usuarios& usuarios = registro();
    // The module is a global read at the time of the export, so it is set just before each press.
    // Module 1 falls under the switched-off GRH row and gets the plain sheet; module 0 still gets
    // the template.
    moduloActual() = 1;
    pulsar(&usuarios, "BotExportar");
    moduloActual() = 0;
    pulsar(&usuarios, "BotExportar");
    // Two workbooks are expected, so mostrado(), which insists on one, does not serve here. The
    // order of abiertos is the order of the presses.
    ASSERT_EQ(abiertos.size(), 2);
    Workbook simple = std::move(Workbook::open(abiertos.at(0)).value());
    Workbook conPlantilla = std::move(Workbook::open(abiertos.at(1)).value());
    EXPECT_EQ(simple.sheet(0)->text(en("A1")), QStringLiteral("Código"));
    EXPECT_EQ(conPlantilla.sheet(0)->text(en("A2")), usuarios.lista().code(0));
}

TEST_F(ExportarUsuarios, VCardWritesOneFilePerSelectedRowAndTellsOnlyACompleteExport) {
    Usuarios& usuarios = registro();
    QTemporaryDir carpeta;
    usuarios.lista().select(usuarios.lista().position(QStringLiteral("mgarcia")));
    usuarios.lista().setSelected(usuarios.lista().position(QStringLiteral("jlopez")), true);
    // Queued before the press, because the export asks for its folder while the button is being
    // handled.
    responder.answerFolder(carpeta.path());
    pulsar(&usuarios, "botExpVCard");
    // Sorted by name, so the expected order does not depend on which row was selected first.
    const QStringList ficheros = QDir(carpeta.path()).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(ficheros, (QStringList{QStringLiteral("José López Martín.vcf"),
                                     QStringLiteral("María García Pérez.vcf")}));
    QFile garcia(QDir(carpeta.path()).filePath(QStringLiteral("María García Pérez.vcf")));
    ASSERT_TRUE(garcia.open(QIODevice::ReadOnly));
    // The texts looked for are plain ASCII, so reading the file as Latin-1 does not affect the
    // checks.
    const QString texto = QString::fromLatin1(garcia.readAll());
    EXPECT_TRUE(texto.contains(QStringLiteral("UID:25184763K")));
    EXPECT_TRUE(texto.contains(QStringLiteral("EMAIL;TYPE=INTERNET:mgarcia@ejemplo.example")));
    EXPECT_TRUE(responder.last().text(QStringLiteral("LabMensaje")).contains(carpeta.path()));

    // Cancelled: no file and no notice.
    const int mostrados = responder.shown().size();
    responder.answerFolder(QString());
    pulsar(&usuarios, "botExpVCard");
    EXPECT_EQ(responder.shown().size(), mostrados);
}

} // namespace
} // namespace dovra::test
