/*
 * Exports the customer list to a workbook and to vCards, then reads the results back from disk. A
 * replaced document opener records the path of each workbook instead of starting a program, and
 * the helper that reopens it expects one recorded path. Workbook tests cover the plain sheet, the
 * stored template and the switch that chooses between them, with a second reading through
 * LibreOffice in the first two where it is installed. The vCard test works from the list's
 * selection and a scripted folder answer.
 */
#include "clientes_fixture.h"

#include <excel_templates.h>

#include <customers/clientes.h>
#include <customers/mensajes_clientes.h>
#include <foundation/funcionalidades.h>
#include <foundation/general.h>
#include <spreadsheet/document_opener.h>
#include <spreadsheet/workbook.h>
#include <spreadsheet/worksheet.h>
#include <support/libreoffice.h>
#include <support/scoped_home.h>
#include <vcard/vcard.h>

#include <QDir>
#include <QTemporaryDir>

using namespace dovra;
using namespace dovra::test;

namespace {

// The parse result is dereferenced unchecked, so pass only well-formed addresses such as "A1".
spreadsheet::CellPosition en(const char* direccion) {
    return *spreadsheet::CellPosition::parse(QLatin1String(direccion));
}

class ExportacionDeClientes : public ClientesTest {
protected:
    // The rows are changed before the register opens, so its list already holds them. Customer 10
    // gets a name that looks like a formula, and O'1 puts an apostrophe into a code, which would
    // end a quoted SQL text early.
    void SetUp() override {
        ClientesTest::SetUp();
        spreadsheet::setDocumentOpener([this](const QString& ruta) {
            abiertos << ruta;
            return true;
        });
        run(QStringLiteral("UPDATE KALCLI SET CLICNOM = '=1+1' WHERE CLI1COD = '10'"));
        anadir(QStringLiteral("O'1"), QStringLiteral("Código con apóstrofo"));
        ventana = &abrirRegistro();
    }
    // The opener captures this fixture, so it is replaced before the fixture is destroyed.
    void TearDown() override {
        spreadsheet::setDocumentOpener({});
        ClientesTest::TearDown();
    }

    // Expects exactly one path, so a test that exports twice has to clear abiertos in between.
    // With none recorded, value(0) yields an empty path rather than failing on the index.
    spreadsheet::Workbook mostrado() {
        EXPECT_EQ(abiertos.size(), 1);
        auto leido = spreadsheet::Workbook::open(abiertos.value(0));
        EXPECT_TRUE(leido.ok());
        return std::move(leido.value());
    }

    // Row 3 is the row repeated for each customer: five customers fill rows 3 to 7, and "Fin"
    // moves from A5 to A9. E3 mixes fixed text with a field and F3 holds two fields, so
    // replacement inside a longer text is covered too.
    void plantillaPredeterminada() {
        storeExcelTemplate(session.cnnConexion,
                           {.numero = 1,
                            .punto = 9,
                            .nombre = QStringLiteral("Clientes"),
                            .fichero = QStringLiteral("Clientes")},
                           workbookWith({{QStringLiteral("A1"), QStringLiteral("Clientes")},
                                         {QStringLiteral("A3"), QStringLiteral("[CÓDIGO]")},
                                         {QStringLiteral("B3"), QStringLiteral("[NOMBRE]")},
                                         {QStringLiteral("C3"), QStringLiteral("[PRINCIPAL]")},
                                         {QStringLiteral("D3"), QStringLiteral("[FECHA BAJA]")},
                                         {QStringLiteral("E3"), QStringLiteral("Obs.: [OBSERVACIONES]")},
                                         {QStringLiteral("F3"), QStringLiteral("[CP] [POBLACIÓN]")},
                                         {QStringLiteral("A5"), QStringLiteral("Fin")}}));
    }

    ScopedHome casa;
    QStringList abiertos;
    // Not owned here; a test that closes the register must point this at the new one.
    Clientes* ventana = nullptr;
};

TEST_F(ExportacionDeClientes, HojaSimpleLeidaDeVueltaCeldaACelda) {
    ventana->ExportarExcel();
    EXPECT_TRUE(mensajes().isEmpty()) << mensajes().join(QLatin1Char('|')).toStdString();
    spreadsheet::Workbook libro = mostrado();
    spreadsheet::Worksheet& hoja = *libro.sheet(QStringLiteral("Hoja1"));
    EXPECT_EQ(hoja.text(en("A1")), QStringLiteral("Código"));
    EXPECT_EQ(hoja.text(en("Q1")), QStringLiteral("Fecha de baja"));
    EXPECT_EQ(hoja.fillColor(en("A1")), QStringLiteral("#99CCFF"));
    // The list's order: 1, 2, 9, 10, O'1.
    EXPECT_EQ(hoja.text(en("A2")), QStringLiteral("1"));
    EXPECT_EQ(hoja.text(en("O2")), QStringLiteral("Pedidos los lunes.Entrega en muelle 3.")) << "on one line";
    EXPECT_EQ(hoja.value(en("P2")).kind, spreadsheet::CellKind::Date);
    // Row 1 holds the headings, so the second customer is in row 3, the fourth (10) in row 5 and
    // the fifth (O'1) in row 6.
    EXPECT_EQ(hoja.text(en("N3")), QStringLiteral("Distribuciones Ebro, S.A."));
    // The kind is checked besides the text, because a formula cell could still show the same
    // characters.
    EXPECT_EQ(hoja.value(en("B5")).kind, spreadsheet::CellKind::Text);
    EXPECT_EQ(hoja.text(en("B5")), QStringLiteral("=1+1")) << "a text is never a formula";
    EXPECT_EQ(hoja.value(en("Q5")).kind, spreadsheet::CellKind::Date);
    EXPECT_EQ(hoja.text(en("A6")), QStringLiteral("O'1"));
    EXPECT_EQ(hoja.value(en("P6")).kind, spreadsheet::CellKind::Empty);

    LibreOffice office;
    // The skip comes after the checks on the workbook itself, so those run on machines without
    // LibreOffice as well.
    if (!office.installed()) {
        GTEST_SKIP() << "LibreOffice is not installed";
    }
    const auto lineas = office.csvLines(abiertos.value(0));
    ASSERT_TRUE(lineas.has_value());
    ASSERT_EQ(lineas->size(), 6);
    EXPECT_TRUE(
        lineas->at(0).startsWith(QStringLiteral("Código,Nombre,Dirección,Persona de contacto,Teléfono")));
    EXPECT_TRUE(lineas->at(1).startsWith(QStringLiteral("1,\"Distribuciones Ebro, S.A.\"")));
    EXPECT_TRUE(lineas->at(4).startsWith(QStringLiteral("10,=1+1,"))) << lineas->at(4).toStdString();
    EXPECT_TRUE(lineas->at(4).endsWith(QStringLiteral("20/09/2018,30/11/2024")))
        << lineas->at(4).toStdString();
}

TEST_F(ExportacionDeClientes, PlantillaDelPuntoNueveConLosRetiradosYElApostrofo) {
    plantillaPredeterminada();
    ventana->ExportarExcel();
    EXPECT_TRUE(mensajes().isEmpty()) << mensajes().join(QLatin1Char('|')).toStdString();
    spreadsheet::Workbook libro = mostrado();
    spreadsheet::Worksheet& hoja = *libro.sheet(0);
    const QStringList codigos{"1", "2", "9", "10", "O'1"};
    for (int i = 0; i < codigos.size(); ++i) {
        // Rows and columns count from 1: i = 0 reads A3 and i = 4 reads A7.
        EXPECT_EQ(hoja.text({3 + i, 1}), codigos[i]);
    }
    // Customer 2 has customer 1 as its principal, shown by name and not by code; customer 1 has
    // none, so C3 is blank instead of keeping the placeholder.
    EXPECT_EQ(hoja.text(en("C4")), QStringLiteral("Distribuciones Ebro, S.A."));
    EXPECT_TRUE(hoja.text(en("C3")).isEmpty());
    EXPECT_EQ(hoja.text(en("D6")), General::shortDateText(QDate(2024, 11, 30)));
    EXPECT_EQ(hoja.text(en("B6")), QStringLiteral("=1+1"));
    // The template keeps the line break that the plain sheet drops from the same notes.
    EXPECT_EQ(hoja.text(en("E3")), QStringLiteral("Obs.: Pedidos los lunes.\r\nEntrega en muelle 3."));
    EXPECT_EQ(hoja.text(en("F5")), QStringLiteral("46012 Valencia"));
    EXPECT_EQ(hoja.text(en("A9")), QStringLiteral("Fin")) << "moved down by the four rows inserted";

    LibreOffice office;
    if (!office.installed()) {
        GTEST_SKIP() << "LibreOffice is not installed";
    }
    const auto lineas = office.csvLines(abiertos.value(0));
    ASSERT_TRUE(lineas.has_value());
    EXPECT_TRUE(lineas->join(QLatin1Char('\n')).contains(QStringLiteral("O'1,Código con apóstrofo")));
}

TEST_F(ExportacionDeClientes, ElInterruptorEsElDelGrupoDelModuloMostrado) {
    plantillaPredeterminada();
    // Only FIC is switched off. With the same template stored, module 1 must fall back to the
    // plain sheet while module 0 still uses the template.
    run(QStringLiteral("UPDATE PLAFYF SET FYFBHAB = 'F' WHERE FUP3COD = 9 AND FUN3COD = 'FIC'"));
    moduloActual() = 1;
    ventana->ExportarExcel();
    EXPECT_EQ(mostrado().sheet(0)->text(en("A1")), QStringLiteral("Código")) << "FIC is off: the plain sheet";
    // Without this the second reading would find two paths and reopen the first workbook.
    abiertos.clear();
    moduloActual() = 0;
    ventana->ExportarExcel();
    EXPECT_EQ(mostrado().sheet(0)->text(en("A1")), QStringLiteral("Clientes")) << "FIP is on: the template";
}

TEST_F(ExportacionDeClientes, VCardDeLosSeleccionados) {
    // Both names are 189 characters long and differ only in the last one, so shortening them for a
    // file name would make them equal. Three files are still expected below, so neither card may
    // overwrite the other.
    run(QStringLiteral("UPDATE KALCLI SET CLICNOM = ? WHERE CLI1COD = '1'"),
        {QString(188, QLatin1Char('A')) + "1"});
    run(QStringLiteral("UPDATE KALCLI SET CLICNOM = ? WHERE CLI1COD = '2'"),
        {QString(188, QLatin1Char('A')) + "2"});
    // The old register is really deleted before a new one opens, so the list is built again with
    // the changed names.
    ventana->close();
    flushDeferredDeletes();
    ventana = &abrirRegistro();
    RegisterList& lista = ventana->lista();
    // select() starts the selection and setSelected() adds to it, which leaves 1, 2 and 9 chosen.
    lista.select(lista.position(QStringLiteral("1")));
    lista.setSelected(lista.position(QStringLiteral("2")), true);
    lista.setSelected(lista.position(QStringLiteral("9")), true);
    QTemporaryDir carpeta;
    responder.answerFolder(carpeta.path());
    ventana->ExportarVCard();
    EXPECT_EQ(mensajes(), QStringList{MensajesClientes::AvisoVCard(carpeta.path())});
    const QStringList ficheros = QDir(carpeta.path()).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(ficheros.size(), 3) << ficheros.join(QLatin1Char('|')).toStdString();
    // The final dot of the name does not stay in the file name.
    const VCD::Result<VCD::DatosContacto> leido =
        VCD::LeerVCard(carpeta.filePath(QStringLiteral("L'Horta Conservas, S.A.vcf")));
    ASSERT_TRUE(leido.ok());
    const VCD::DatosContacto& horta = leido.value();
    EXPECT_EQ(horta.Web, QStringLiteral("www.lhorta.example"));
    EXPECT_EQ(horta.CodigoPostal, QStringLiteral("46012"));

    // An empty folder answer stands for a cancelled dialog; the message count stays at 1.
    responder.answerFolder({});
    ventana->ExportarVCard();
    EXPECT_EQ(mensajes().size(), 1) << "cancelled: nothing";

    // Selecting everything and inverting leaves nothing selected, whatever was chosen before.
    lista.selectAll();
    lista.invertSelection();
    QTemporaryDir vacia;
    responder.answerFolder(vacia.path());
    ventana->ExportarVCard();
    EXPECT_EQ(mensajes().size(), 2) << "nothing selected: the notice all the same";
    EXPECT_TRUE(QDir(vacia.path()).entryList(QDir::Files).isEmpty());
}

} // namespace
