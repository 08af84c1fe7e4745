#include "list_fixture.h"

#include <excel_templates.h>

#include <nonconformities/no_conformidades.h>

#include <foundation/register_list.h>
#include <spreadsheet/cell_address.h>
#include <spreadsheet/workbook.h>
#include <spreadsheet/worksheet.h>
#include <support/controls.h>
#include <support/libreoffice.h>

using namespace dovra;

namespace {

class NoConformidadesExportacionTest : public test::NoConformidadesVentanaTest {
protected:
    void exportar(NoConformidades& ventana) {
        test::control<QPushButton>(&ventana, QStringLiteral("BotExportar"))->click();
    }
    // A template of point 4, the default one, whose band (row 2) holds the markers given.
    void plantilla(const QStringList& marcas) {
        test::storeExcelTemplate(session.cnnConexion,
                                 {.numero = 1,
                                  .punto = 4,
                                  .nombre = QStringLiteral("No conformidades"),
                                  .fichero = QStringLiteral("no_conformidades")},
                                 test::workbookWith(test::alongRow(2, marcas)));
    }
};

// The plain sheet: the list's rows as the list shows them; the kind's name, "Sin tipo" for a row without a
// kind and the audits' name; dates as dates; user text as text, its line breaks removed. Read back by
// LibreOffice too.
TEST_F(NoConformidadesExportacionTest, ThePlainSheetWritesTheListedRows) {
    run(QStringLiteral("UPDATE PLAFYF SET FYFBHAB = 'F' WHERE FUP3COD = 4"));
    run(QStringLiteral("UPDATE KALINC SET INCCDES = ? WHERE INC1COD = 904"),
        {QStringLiteral("=cmd|' /C calc'!A0\r\n[DESCRIPCIÓN] \"comillas\"")});
    NoConformidades& ventana = abrir();
    exportar(ventana);
    ASSERT_EQ(abiertos.size(), 1);
    spreadsheet::Workbook libro = ultimoLibro();
    const spreadsheet::Worksheet& hoja = *libro.sheet(0);
    const auto fila = [&hoja](int numero) { return rowTexts(hoja, numero, 14); };
    EXPECT_EQ(fila(1), (QStringList{"Código", "Fecha", "Origen", "Detector", "Gravedad", "V.R.", "Fecha V.R.",
                                    "V.G.", "Fecha V.G.", "Tipo incidencia", "Descripción",
                                    "Solución inmediata", "Clase de incidencia", "Usuario registrador"}));
    EXPECT_EQ(fila(2).at(0), QStringLiteral("100"));
    EXPECT_EQ(fila(2).at(9), QStringLiteral("Sin tipo"));
    EXPECT_EQ(fila(2).at(10), QStringLiteral("=cmd|' /C calc'!A0[DESCRIPCIÓN] \"comillas\""));
    EXPECT_EQ(fila(3).mid(2, 2), (QStringList{"Auditoría interna 2025", "Auditor externo"}));
    EXPECT_EQ(fila(3).at(9), QStringLiteral("No conformidades de auditorías"));
    EXPECT_EQ(fila(4).at(0), QStringLiteral(" 12"));
    EXPECT_EQ(fila(4).at(9), QStringLiteral("Incidencias de proveedores"));
    EXPECT_EQ(fila(5).at(12), QStringLiteral("NCX Entrega fuera de plazo"));
    EXPECT_EQ(fila(5).at(13), QStringLiteral("Beatriz Solans Mur"));
    EXPECT_EQ(hoja.value({5, 2}).kind, spreadsheet::CellKind::Date) << "a date cell";
    EXPECT_EQ(fila(7), QStringList(14, QString())) << "five rows";

    test::LibreOffice office;
    if (!office.installed()) {
        GTEST_SKIP() << "LibreOffice is not installed";
    }
    const std::optional<QStringList> lineas = office.csvLines(abiertos.first());
    ASSERT_TRUE(lineas);
    ASSERT_EQ(lineas->size(), 6);
    EXPECT_TRUE(lineas->at(1).contains(QStringLiteral("=cmd|"))) << lineas->at(1).toStdString();
    EXPECT_TRUE(lineas->at(1).contains(QStringLiteral("Sin tipo")));
}

// The template: each non-conformity as stored at export time with its actions and deciders, read once;
// markers of actions missing come out empty, a fourth action fills the markers numbered 4 the template
// holds, an audit has no kind name and its texts as origin and detector, kind 0 is "Sin tipo".
TEST_F(NoConformidadesExportacionTest, TheTemplateFillsActionsAndDeciders) {
    for (qint32 clave = 9003; clave <= 9006; ++clave) {
        accion(902, clave, {}, QStringLiteral("Acción %1").arg(clave));
    }
    plantilla({"[CÓDIGO]", "[CTIPO]", "[ORIGEN]", "[DETECTOR]", "[ACCIÓN1]", "[FECHA CIERRE2]", "[ACCIÓN3]",
               "[ACCIÓN4]", "[DECISORES]", "[NTIPO] [VALG]"});
    NoConformidades& ventana = abrir();
    run(QStringLiteral("UPDATE KALINC SET INCNVAG = 2 WHERE INC1COD = 903"));
    exportar(ventana);
    ASSERT_EQ(abiertos.size(), 1);
    spreadsheet::Workbook libro = ultimoLibro();
    const spreadsheet::Worksheet& hoja = *libro.sheet(0);
    const auto fila = [&hoja](int numero) { return rowTexts(hoja, numero, 10); };
    EXPECT_EQ(fila(2), (QStringList{"100", "Sin tipo", "", "Carlos Vicén Alda", "", "", "", "", "", "0 "}));
    EXPECT_EQ(fila(3), (QStringList{"40", "", "Auditoría interna 2025", "Auditor externo", "", "", "", "", "",
                                    "4 4"}));
    EXPECT_EQ(fila(4),
              (QStringList{"12", "Incidencias de proveedores", "Envases Huerva", "Beatriz Solans Mur",
                           "Acción 9003", "", "Acción 9005", "Acción 9006", "Ana Lasarte Puyo", "2 "}));
    EXPECT_EQ(fila(5), (QStringList{"7", "Reclamaciones de clientes", "Conservas del Moncayo",
                                    "Ana Lasarte Puyo", "Cambiar el embalaje.", "30/04/2025", "", "",
                                    "Beatriz Solans Mur, Carlos Vicén Alda", "1 3"}));
    EXPECT_EQ(fila(6).at(9), QStringLiteral("3 2")) << "the stored value at export time";
    EXPECT_EQ(fila(7), QStringList(10, QString())) << "no band copy left below the last row";
}

} // namespace
