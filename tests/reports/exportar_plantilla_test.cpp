/*
 * Runs whole exports from the choice of template to the workbook handed to the desktop. A fake
 * list or record supplies the markers and values, the database holds the templates, and
 * SeleccionarPlantillaExportacion decides between a template, a question to the user and a plain
 * sheet. The tests then reopen the resulting file and read its cells. What happens on the way is
 * recorded too: the progress steps in Progreso, the dialogs in responder and the opened paths in
 * abiertos.
 */
#include "plantilla_fixture.h"
#include <foundation/register_list.h>
#include <reports/exportar_plantilla.h>
#include <reports/exportar_progreso.h>
#include <reports/mostrar_libro.h>
#include <reports/plantillas_sel.h>
#include <spreadsheet/cell_address.h>
#include <spreadsheet/sheet_stream.h>
#include <spreadsheet/workbook.h>
#include <spreadsheet/worksheet.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <memory>

using namespace dovra;
using namespace dovra::reports;
using spreadsheet::CellKind;
using spreadsheet::CellPosition;
using spreadsheet::Workbook;
using spreadsheet::Worksheet;

namespace {

CellPosition en(const QString& direccion) {
    // Dereferenced unchecked: a malformed address here is an error in the test itself.
    return *CellPosition::parse(direccion);
}

// The customer list as the export sees it: three markers, the last one filling its whole cell.
class ListaDePrueba final : public OrigenLista {
public:
    ListaDePrueba() {
        // The label belongs to the window, which deletes it. Its text is what the tests expect as
        // the title shown by the progress.
        auto* titulo = new QLabel(QStringLiteral("Listado de clientes"), &ventana_);
        titulo->setObjectName(QStringLiteral("labTitulo"));
    }

    QWidget* ventana() const override { return &ventana_; }
    qint32 puntoExportacion() const override { return punto; }
    QString grupoInterruptor() const override { return grupo; }
    QString mensajeProgreso() const override {
        return QStringLiteral("Exportando el listado de clientes a Excel ...");
    }
    QString mensajeErrorHojaSimple() const override {
        return QStringLiteral(
            "Error de exportación. Se ha producido un error al exportar los clientes a Excel.");
    }
    // The true on the last marker asks for its whole cell: "Obs. [OBSERVACIONES]" ends up holding
    // just the value, while the other markers keep the text around them.
    QList<Marca> Marcas() const override {
        return {{QStringLiteral("[CÓDIGO]")},
                {QStringLiteral("[NOMBRE]")},
                {QStringLiteral("[OBSERVACIONES]"), true}};
    }
    qint32 filas() override { return qint32(registros.size()); }
    RowValues ValoresFila(qint32 fila) override {
        if (borrados.contains(fila)) {
            // An empty optional is a success without values: the record is gone, and the export
            // must skip the row and not treat it as a failure.
            return std::optional<QVariantList>();
        }
        QVariantList valores;
        for (const QString& valor : registros.at(fila)) {
            // Every value goes in as a string, so codes and formula-like texts reach the sheet as
            // text.
            valores << valor;
        }
        return RowValues(valores);
    }
    FormatoHoja formatoHoja() const override {
        return {{QStringLiteral("Código"), QStringLiteral("Nombre")}, anchos};
    }
    ErrorInfo EscribirPaso(spreadsheet::SheetStream& hoja, qint32 paso) override {
        // Steps count from 0 and row 1 holds the headings, so step 0 writes row 2. The plain sheet
        // takes just the code and the name; the observations appear only through a template.
        EXPECT_TRUE(hoja.setText({paso + 2, 1}, registros.at(paso).at(0)).ok());
        return ErrorDeHoja(hoja.setText({paso + 2, 2}, registros.at(paso).at(1)));
    }

    void anadir(const QString& codigo, const QString& nombre, const QString& observaciones = {}) {
        registros.append({codigo, nombre, observaciones});
    }

    // The point and group select the PLAFYF row that the switch tests update; a test changes
    // either one to ask for another placement.
    qint32 punto = 9;
    QString grupo = QStringLiteral("FIC");
    QList<QStringList> registros;
    // Zero-based positions in registros whose record counts as deleted.
    QSet<qint32> borrados;
    QList<std::pair<QString, double>> anchos;

private:
    // Mutable because ventana() is const yet has to return a pointer through which the window can
    // be changed.
    mutable QWidget ventana_;
};

// What the progress was told.
struct Progreso {
    QString mensaje;
    QString titulo;
    // Stays at -1 until Inicializa is called, so a test can tell an export that never started from
    // one with no steps.
    qint32 maximo = -1;
    qint32 pasos = 0;
    bool cerrado = false;
};

class ProgresoGrabado final : public ProgresoExportacion {
public:
    explicit ProgresoGrabado(Progreso& progreso) : progreso_(progreso) {}
    // The destructor is how the export closes its progress, so the moment of destruction is what
    // the tests record as closed.
    ~ProgresoGrabado() override { progreso_.cerrado = true; }
    void Inicializa(qint32 lonMaximo) override {
        progreso_.maximo = lonMaximo;
        progreso_.pasos = 0;
    }
    void Incrementa() override { ++progreso_.pasos; }

private:
    // Refers to the fixture's record, which outlives the progress object and can still be read
    // after the export has destroyed it.
    Progreso& progreso_;
};

class Exportacion : public test::PlantillasTest {
protected:
    void SetUp() override {
        test::PlantillasTest::SetUp();
        setCreadorProgresoExportacion([this](const DatosProgreso& datos) {
            // Each new progress starts a clean record: only the two texts are given, so the
            // maximum returns to -1 and cerrado to false. A test that exports twice therefore sees
            // the state of its latest export.
            progreso = Progreso{datos.labMensajes, datos.labTitulo};
            return std::make_unique<ProgresoGrabado>(progreso);
        });
        // The three records differ on purpose: one complete, one without observations to show an
        // empty cell, and one whose observation looks like a formula.
        lista.anadir(QStringLiteral("C001"), QStringLiteral("Talleres Ebro"),
                     QStringLiteral("Cliente antiguo"));
        lista.anadir(QStringLiteral("C002"), QStringLiteral("Hierros Aragón"));
        lista.anadir(QStringLiteral("C003"), QStringLiteral("Muebles Utebo"), QStringLiteral("=1+2"));
    }
    void TearDown() override {
        // The creator holds a pointer to this fixture, so it must be gone before the fixture is
        // destroyed.
        setCreadorProgresoExportacion({});
        test::PlantillasTest::TearDown();
    }

    void exportar() { SeleccionarPlantillaExportacion(session, lista); }

    // The workbook the export handed to the desktop last.
    Workbook mostrado() {
        EXPECT_FALSE(abiertos.isEmpty());
        auto leido = Workbook::open(abiertos.value(abiertos.size() - 1));
        EXPECT_TRUE(leido.ok()) << leido.status().description().toStdString();
        return std::move(leido.value());
    }

    // The band is row 4, columns A to C. D4 shares the row but lies outside those columns, and A6
    // stands below the band to show whether rows are pushed down. The cells in mas are written
    // after these.
    static QByteArray plantillaClientes(const QList<std::pair<QString, QString>>& mas = {}) {
        QList<std::pair<QString, QString>> celdas{
            {QStringLiteral("A1"), QStringLiteral("Listado de clientes")},
            {QStringLiteral("A3"), QStringLiteral("Código")},
            {QStringLiteral("B3"), QStringLiteral("Nombre")},
            {QStringLiteral("A4"), QStringLiteral("[CÓDIGO]")},
            {QStringLiteral("B4"), QStringLiteral("Nombre: [nombre]")},
            {QStringLiteral("C4"), QStringLiteral("Obs. [OBSERVACIONES]")},
            {QStringLiteral("D4"), QStringLiteral("fuera de la banda")},
            {QStringLiteral("A6"), QStringLiteral("Fin del listado")}};
        return test::workbookWith(celdas + mas);
    }

    ListaDePrueba lista;
    Progreso progreso;
};

TEST_F(Exportacion, TheDefaultTemplateIsFilledWithoutAsking) {
    // Another template for the same point that is not the default; it must be passed over without
    // asking the user.
    anadirPlantilla(501, 9, QStringLiteral("Otra"), QStringLiteral("E"),
                    test::workbookWith({{QStringLiteral("A1"), QStringLiteral("[CÓDIGO]")}}));
    anadirPlantilla(502, 9, QStringLiteral("Clientes"), QStringLiteral("E"), plantillaClientes(), true);
    exportar();
    EXPECT_TRUE(responder.shown().isEmpty());
    ASSERT_EQ(abiertos.size(), 1);
    EXPECT_EQ(QFileInfo(abiertos.first()).fileName(), QStringLiteral("Listado de clientes.xlsx"));
    // The workbook is kept in a variable because the sheet belongs to it; a reference taken from a
    // temporary would dangle after this statement.
    Workbook libroMostrado = mostrado();
    Worksheet& hoja = *libroMostrado.sheet(0);
    EXPECT_EQ(hoja.text(en(QStringLiteral("A4"))), QStringLiteral("C001"));
    // The second record, one row below the band: the copied row keeps the label "Nombre: " and the
    // lower-case marker has been matched.
    EXPECT_EQ(hoja.text(en(QStringLiteral("B5"))), QStringLiteral("Nombre: Hierros Aragón"));
    EXPECT_EQ(hoja.text(en(QStringLiteral("C4"))), QStringLiteral("Cliente antiguo"));
    EXPECT_EQ(hoja.text(en(QStringLiteral("C5"))), QString());
    EXPECT_EQ(hoja.text(en(QStringLiteral("C6"))), QStringLiteral("=1+2"));
    EXPECT_EQ(hoja.value(en(QStringLiteral("C6"))).kind, CellKind::Text);
    // Only the band's columns move down: what stood below the band follows the last row.
    EXPECT_EQ(hoja.text(en(QStringLiteral("A8"))), QStringLiteral("Fin del listado"));
    EXPECT_EQ(hoja.text(en(QStringLiteral("D4"))), QStringLiteral("fuera de la banda"));
    EXPECT_EQ(hoja.text(en(QStringLiteral("D5"))), QString());
    EXPECT_EQ(progreso.mensaje, QStringLiteral("Exportando el listado de clientes a Excel ..."));
    EXPECT_EQ(progreso.titulo, QStringLiteral("Listado de clientes"));
    // One step more than the three rows; the thousand-row test shows the same with 1001.
    EXPECT_EQ(progreso.maximo, 4);
    EXPECT_EQ(progreso.pasos, 4);
    EXPECT_TRUE(progreso.cerrado);
}

// Enough rows to show that each one gets its own record. Every hundredth observation contains its
// own marker and a formula-like text, and both must come out as written, so a filled row must not
// be searched again.
TEST_F(Exportacion, AThousandRowsFillTheirBands) {
    lista.registros.clear();
    for (int i = 1; i <= 1000; ++i) {
        lista.anadir(QStringLiteral("C%1").arg(i, 4, 10, QLatin1Char('0')),
                     QStringLiteral("Cliente %1").arg(i),
                     i % 100 == 0 ? QStringLiteral("sigue [OBSERVACIONES] =SUMA(A1:A9)") : QString());
    }
    anadirPlantilla(502, 9, QStringLiteral("Clientes"), QStringLiteral("E"), plantillaClientes(), true);
    exportar();
    Workbook libroMostrado = mostrado();
    Worksheet& hoja = *libroMostrado.sheet(0);
    for (int i = 1; i <= 1000; ++i) {
        // The band starts at row 4, so record 1 lands there and record 1000 at row 1003.
        const int fila = 3 + i;
        // Stops at the first wrong row, where EXPECT could report a thousand of them.
        ASSERT_EQ(hoja.text({fila, 1}), QStringLiteral("C%1").arg(i, 4, 10, QLatin1Char('0'))) << fila;
        ASSERT_EQ(hoja.text({fila, 2}), QStringLiteral("Nombre: Cliente %1").arg(i)) << fila;
        ASSERT_EQ(hoja.text({fila, 3}),
                  i % 100 == 0 ? QStringLiteral("sigue [OBSERVACIONES] =SUMA(A1:A9)") : QString())
            << fila;
    }
    // The closing line moves down by the 999 added rows, from 6 to 1005.
    EXPECT_EQ(hoja.text({1005, 1}), QStringLiteral("Fin del listado"));
    EXPECT_EQ(hoja.text({1, 1}), QStringLiteral("Listado de clientes"));
    EXPECT_EQ(progreso.maximo, 1001);
    EXPECT_EQ(progreso.pasos, 1001);
}

// The marker [NO INSERTAR], anywhere outside the band, makes the rows overwrite what lies below.
// A5 and the closing line in A6 are replaced by the second and third records, nothing is pushed
// down to A7, and the marker itself is erased from F1.
TEST_F(Exportacion, NoInsertarPastesOverTheRowsBelowAndDisappears) {
    anadirPlantilla(502, 9, QStringLiteral("Clientes"), QStringLiteral("E"),
                    plantillaClientes({{QStringLiteral("F1"), QStringLiteral("[NO INSERTAR]")},
                                       {QStringLiteral("A5"), QStringLiteral("se pisa")}}),
                    true);
    exportar();
    Workbook libroMostrado = mostrado();
    Worksheet& hoja = *libroMostrado.sheet(0);
    EXPECT_EQ(hoja.text(en(QStringLiteral("F1"))), QString());
    EXPECT_EQ(hoja.text(en(QStringLiteral("A5"))), QStringLiteral("C002"));
    EXPECT_EQ(hoja.text(en(QStringLiteral("A6"))), QStringLiteral("C003"));
    EXPECT_EQ(hoja.text(en(QStringLiteral("A7"))), QString());
}

TEST_F(Exportacion, ARowWhoseRecordIsGoneLeavesNoSheetRow) {
    // Position 1 is the second record, C002. Two rows remain, so C003 follows C001 with no gap and
    // the closing line moves from A6 to A7, one row and not two.
    lista.borrados = {1};
    anadirPlantilla(502, 9, QStringLiteral("Clientes"), QStringLiteral("E"), plantillaClientes(), true);
    exportar();
    Workbook libroMostrado = mostrado();
    Worksheet& hoja = *libroMostrado.sheet(0);
    EXPECT_EQ(hoja.text(en(QStringLiteral("A4"))), QStringLiteral("C001"));
    EXPECT_EQ(hoja.text(en(QStringLiteral("A5"))), QStringLiteral("C003"));
    EXPECT_EQ(hoja.text(en(QStringLiteral("A7"))), QStringLiteral("Fin del listado"));
}

// With no rows to write, the export still opens the workbook and does not report an error, and the
// band keeps its markers unfilled.
TEST_F(Exportacion, AnEmptyListLeavesTheTemplatesMarkers) {
    lista.registros.clear();
    anadirPlantilla(502, 9, QStringLiteral("Clientes"), QStringLiteral("E"), plantillaClientes(), true);
    exportar();
    Workbook libroMostrado = mostrado();
    EXPECT_EQ(libroMostrado.sheet(0)->text(en(QStringLiteral("A4"))), QStringLiteral("[CÓDIGO]"));
}

TEST_F(Exportacion, AStoredLegacyTemplateIsFilledAfterANotice) {
    // The macro is a string literal set by the build, joined here to the file name by the
    // compiler.
    QFile antigua(QStringLiteral(DOVRA_PLANTILLAS_FIXTURES "/antigua.xls"));
    ASSERT_TRUE(antigua.open(QIODevice::ReadOnly));
    anadirPlantilla(502, 9, QStringLiteral("Antigua"), QStringLiteral("E"), antigua.readAll(), true);
    exportar();
    // Exactly one dialog: the notice informs and the export goes on, filling the values read from
    // the old format.
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(
        responder.last().text(QStringLiteral("LabMensaje")),
        QStringLiteral("Plantilla en formato antiguo. La plantilla está guardada en el formato de Excel "
                       "97-2003, del que solo se leen los valores: el libro exportado no tendrá sus "
                       "formatos, anchos de columna ni celdas combinadas. Para conservarlos, ábrala desde "
                       "Plantillas de exportación, guárdela como libro de Excel (.xlsx) y añada ese "
                       "fichero como plantilla."));
    ASSERT_EQ(abiertos.size(), 1);
    Workbook libroMostrado = mostrado();
    EXPECT_EQ(libroMostrado.sheet(0)->text(en(QStringLiteral("A4"))), QStringLiteral("C001"));
    EXPECT_EQ(libroMostrado.sheet(0)->text(en(QStringLiteral("B6"))),
              QStringLiteral("Nombre: Muebles Utebo"));
}

// No marker means no band to fill, which is an error. The workbook is still handed to the desktop
// with its contents untouched, and the progress closes as usual.
TEST_F(Exportacion, ATemplateWithoutMarkersFailsAndShowsWhatItHas) {
    anadirPlantilla(502, 9, QStringLiteral("Vacía"), QStringLiteral("E"),
                    test::workbookWith({{QStringLiteral("A1"), QStringLiteral("Sin marcas")}}), true);
    exportar();
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.last().text(QStringLiteral("LabMensaje")),
              QStringLiteral("Error de exportación. Se ha producido un error al exportar el informe."));
    ASSERT_EQ(abiertos.size(), 1);
    EXPECT_EQ(mostrado().sheet(0)->text(en(QStringLiteral("A1"))), QStringLiteral("Sin marcas"));
    EXPECT_TRUE(progreso.cerrado);
}

TEST_F(Exportacion, WithoutADefaultTheUserChooses) {
    anadirPlantilla(501, 9, QStringLiteral("Resumen"), QStringLiteral("E"),
                    test::workbookWith({{QStringLiteral("B2"), QStringLiteral("[NOMBRE]")}}));
    anadirPlantilla(502, 9, QStringLiteral("Clientes"), QStringLiteral("E"), plantillaClientes());
    // The default of this point, but of the Word kind: it does not count for an Excel export, so
    // the user is still asked.
    anadirPlantilla(503, 9, QStringLiteral("Carta"), QStringLiteral("W"), QByteArrayLiteral("carta"), true);
    responder.answer([](QDialog& dialogo) {
        // A local list widget that hides the fixture's lista inside this lambda. The row is found
        // by the template's number, so the test does not depend on the order in which the chooser
        // shows them.
        auto* lista = dialogo.findChild<RegisterList*>(QStringLiteral("lvwVista"));
        lista->select(lista->position(QStringLiteral("501")));
        dialogo.findChild<QPushButton*>(QStringLiteral("BotAceptar"))->click();
    });
    exportar();
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.last().window, QStringLiteral("PlantillasSel"));
    // The chosen template has its single marker in B2, so the first record's name appears there.
    // The temporary workbook lives until the end of the statement, long enough for this one read.
    EXPECT_EQ(mostrado().sheet(0)->text(en(QStringLiteral("B2"))), QStringLiteral("Talleres Ebro"));
}

TEST_F(Exportacion, CancellingTheChooserExportsNothing) {
    anadirPlantilla(502, 9, QStringLiteral("Clientes"), QStringLiteral("E"), plantillaClientes());
    // Even with a single template the chooser appears when it is not the default, so there is
    // something to cancel.
    responder.answer(ScriptedResponder::click(QStringLiteral("BotCancelar")));
    exportar();
    EXPECT_EQ(responder.shown().size(), 1);
    EXPECT_TRUE(abiertos.isEmpty());
    // Still the initial value: cancelling ends the export before any progress has been set up.
    EXPECT_EQ(progreso.maximo, -1);
}

struct CasoInterruptor {
    // A null pointer is written to the database as a null value, a case apart from the empty
    // string.
    const char* valor; // nullptr: Null
    bool plantilla;
};

void PrintTo(const CasoInterruptor& caso, std::ostream* salida) {
    *salida << (caso.valor ? caso.valor : "Null");
}

class Interruptor : public Exportacion, public testing::WithParamInterface<CasoInterruptor> {};

TEST_P(Interruptor, OnlyTDecidesForTheTemplate) {
    // Changes the switch of the placement that the list names, point 9 and group FIC. A default
    // template is stored in every case, so the switch alone decides between it and the plain
    // sheet.
    run(QStringLiteral("UPDATE PLAFYF SET FYFBHAB = ? WHERE FUP3COD = 9 AND FUN3COD = 'FIC'"),
        {GetParam().valor ? QVariant(QString::fromLatin1(GetParam().valor)) : QVariant()});
    anadirPlantilla(502, 9, QStringLiteral("Clientes"), QStringLiteral("E"), plantillaClientes(), true);
    exportar();
    Workbook libroMostrado = mostrado();
    // Cell A1 tells the two outcomes apart: the template has its title there, the plain sheet its
    // first heading.
    EXPECT_EQ(libroMostrado.sheet(0)->text(en(QStringLiteral("A1"))),
              GetParam().plantilla ? QStringLiteral("Listado de clientes") : QStringLiteral("Código"));
}

INSTANTIATE_TEST_SUITE_P(Casos, Interruptor,
                         testing::Values(CasoInterruptor{"T", true}, CasoInterruptor{"F", false},
                                         CasoInterruptor{"", false}, CasoInterruptor{nullptr, false}));

// The switch is off for group FIC, but the list now names FIP, so the template is used; looking
// the switch up by point alone could have turned it off.
TEST_F(Exportacion, TheSwitchIsTheGroupsTheWindowNames) {
    run(QStringLiteral("UPDATE PLAFYF SET FYFBHAB = 'F' WHERE FUP3COD = 9 AND FUN3COD = 'FIC'"));
    anadirPlantilla(502, 9, QStringLiteral("Clientes"), QStringLiteral("E"), plantillaClientes(), true);
    lista.grupo = QStringLiteral("FIP");
    exportar();
    EXPECT_EQ(mostrado().sheet(0)->text(en(QStringLiteral("A1"))), QStringLiteral("Listado de clientes"));
}

// A default Word template does not count as one for Excel, and with nothing to choose from no
// dialog appears. The headings take row 1 and the three records rows 2 to 4.
TEST_F(Exportacion, APlainSheetWhenThePointHasNoExcelTemplate) {
    anadirPlantilla(503, 9, QStringLiteral("Carta"), QStringLiteral("W"), QByteArrayLiteral("carta"), true);
    exportar();
    EXPECT_TRUE(responder.shown().isEmpty());
    Workbook libroMostrado = mostrado();
    Worksheet& hoja = *libroMostrado.sheet(0);
    EXPECT_EQ(hoja.text(en(QStringLiteral("A1"))), QStringLiteral("Código"));
    EXPECT_EQ(hoja.text(en(QStringLiteral("B4"))), QStringLiteral("Muebles Utebo"));
    EXPECT_EQ(hoja.fillColor(en(QStringLiteral("A1"))), QStringLiteral("#99CCFF"));
    // One step for each row and no more, unlike the template export, which counts one extra.
    EXPECT_EQ(progreso.maximo, 3);
    EXPECT_EQ(progreso.pasos, 3);
}

// The plain sheet goes to its file as it is written, its layout declared first; it reads back as the same
// sheet held whole and formatted after its rows: texts, fitted and given widths, heights, the header's fill.
TEST_F(Exportacion, ThePlainSheetReadsBackAsTheSheetFormattedAfterItsRows) {
    // Column B gets a fixed width on top of the fitted ones, so both ways of setting a width are
    // compared.
    lista.anchos = {{QStringLiteral("B:B"), 30}};
    // The long code forces column A to widen and the line break forces row 5 to grow; the next
    // record tries an empty cell and a text that looks like a formula.
    lista.anadir(QStringLiteral("C-0000000004"), QStringLiteral("Dos\nlíneas"));
    lista.anadir(QString(), QStringLiteral("=SUMA(A1:A2)"));
    exportar();
    Workbook exportado = mostrado();

    Workbook libro = Workbook::create();
    Worksheet& hoja = *libro.sheet(0);
    ASSERT_TRUE(hoja.setText({1, 1}, QStringLiteral("Código")).ok());
    ASSERT_TRUE(hoja.setText({1, 2}, QStringLiteral("Nombre")).ok());
    for (qsizetype fila = 0; fila < lista.registros.size(); ++fila) {
        for (int columna = 1; columna <= 2; ++columna) {
            ASSERT_TRUE(hoja.setText({int(fila) + 2, columna}, lista.registros[fila][columna - 1]).ok());
        }
    }
    // The order matters: the fixed width of column B comes after the fitting, which would
    // otherwise replace the 30.
    for (const spreadsheet::Status& paso :
         {hoja.autoFitColumns(QStringLiteral("A:B")), hoja.autoFitRows(QStringLiteral("A:B")),
          hoja.setColumnWidth(QStringLiteral("B:B"), 30),
          hoja.setFillColorIndex(QStringLiteral("A1:B1"), 37)}) {
        ASSERT_TRUE(paso.ok());
    }
    // The process number keeps test runs going on at the same time from writing the same file.
    const QString ruta =
        QDir(QDir::tempPath())
            .filePath(QStringLiteral("dovra-esperado-%1.xlsx").arg(QCoreApplication::applicationPid()));
    ASSERT_TRUE(libro.save(ruta).ok());
    // Saved and reopened so that both sheets are compared after the same trip through a file. The
    // file is removed before the next check, so a failed open does not leave it behind.
    auto esperado = Workbook::open(ruta);
    QFile::remove(ruta);
    ASSERT_TRUE(esperado.ok());

    const Worksheet& leida = *exportado.sheet(0);
    const Worksheet& debida = *esperado->sheet(0);
    ASSERT_EQ(leida.usedRange()->address(), debida.usedRange()->address());
    // Five records and the heading fill rows 1 to 6 and columns A and B; the loops go one row and
    // one column further to catch anything written outside.
    for (int fila = 1; fila <= 7; ++fila) {
        for (int columna = 1; columna <= 3; ++columna) {
            const CellPosition celda{fila, columna};
            SCOPED_TRACE(celda.address().toStdString());
            EXPECT_EQ(leida.value(celda).kind, debida.value(celda).kind);
            EXPECT_EQ(leida.text(celda), debida.text(celda));
            EXPECT_EQ(leida.fillColor(celda), debida.fillColor(celda));
        }
        EXPECT_EQ(leida.rowHeight(fila), debida.rowHeight(fila)) << fila;
    }
    for (int columna = 1; columna <= 3; ++columna) {
        EXPECT_EQ(leida.columnWidth(columna), debida.columnWidth(columna)) << columna;
    }
    EXPECT_EQ(leida.columnWidth(2), 30);
    // Row 5 holds the fourth record, whose name has a line break; row 2 holds a single line.
    EXPECT_GT(leida.rowHeight(5), leida.rowHeight(2)) << "two lines";
    EXPECT_EQ(leida.value(en(QStringLiteral("B6"))).kind, CellKind::Text) << "text, never a formula";
}

// A desktop without a program for workbooks: the workbook was saved and the user is told where, after
// the progress has closed; nothing calls it a failed export. Both the plain sheet and a template.
TEST_F(Exportacion, ASavedWorkbookTheDesktopCannotOpenIsToldWhereItLies) {
    // The plain sheet goes first because the template stored in the second round stays in the
    // database.
    for (const bool conPlantilla : {false, true}) {
        SCOPED_TRACE(conPlantilla ? "plantilla" : "hoja simple");
        if (conPlantilla) {
            anadirPlantilla(502, 9, QStringLiteral("Clientes"), QStringLiteral("E"), plantillaClientes(),
                            true);
        }
        // Returning false stands for a desktop that could not open the file; the path is still
        // recorded in abiertos, which is where the expected message gets it.
        alAbrir = [](const QString&) { return false; };
        bool progresoCerradoAlAvisar = false;
        responder.answer([this, &progresoCerradoAlAvisar](QDialog& dialogo) {
            // Sampled while the dialog is on show. After the export the progress is closed in any
            // case, so checking it then would prove nothing about the order.
            progresoCerradoAlAvisar = progreso.cerrado;
            dialogo.reject();
        });
        const qsizetype antes = responder.shown().size();
        exportar();
        // The dialogs of both rounds add up in the responder, so the count is compared with the
        // one before this export.
        ASSERT_EQ(responder.shown().size(), antes + 1);
        EXPECT_EQ(responder.last().window, QStringLiteral("Informacion"));
        EXPECT_EQ(responder.last().text(QStringLiteral("LabMensaje")), AvisoLibroSinAbrir(abiertos.last()));
        EXPECT_TRUE(progresoCerradoAlAvisar);
        EXPECT_EQ(mostrado().sheet(0)->text(en(QStringLiteral("A1"))),
                  conPlantilla ? QStringLiteral("Listado de clientes") : QStringLiteral("Código"));
    }
}

// A failure is told once the progress has closed, not behind it.
TEST_F(Exportacion, TheProgressClosesBeforeAFailureIsTold) {
    // A template without markers is the simplest way to make the export fail once its progress is
    // already open.
    anadirPlantilla(502, 9, QStringLiteral("Vacía"), QStringLiteral("E"),
                    test::workbookWith({{QStringLiteral("A1"), QStringLiteral("Sin marcas")}}), true);
    bool progresoCerradoAlAvisar = false;
    responder.answer([this, &progresoCerradoAlAvisar](QDialog& dialogo) {
        progresoCerradoAlAvisar = progreso.cerrado;
        dialogo.reject();
    });
    exportar();
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_TRUE(progresoCerradoAlAvisar);
}

// Point 12 has no placement here, so the choice of template itself fails: the detail names the
// point, and no workbook is opened.
TEST_F(Exportacion, APointWithoutPlacementIsReported) {
    lista.punto = 12;
    exportar();
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.last().text(QStringLiteral("LabMensaje")),
              QStringLiteral(
                  "Error inesperado. Se ha producido un error al seleccionar la plantilla de exportación."));
    EXPECT_TRUE(responder.last().text(QStringLiteral("LabDetalle")).contains(QStringLiteral("12")));
    EXPECT_TRUE(abiertos.isEmpty());
}

// A record window: its markers anywhere in the sheet.
class FichaDePrueba final : public OrigenFicha {
public:
    // A record without a window: the export has to work without a parent for its dialogs or a
    // title label to read.
    QWidget* ventana() const override { return nullptr; }
    qint32 puntoExportacion() const override { return 1; }
    QString mensajeProgreso() const override { return QStringLiteral("Exportando incidencia a Excel ..."); }
    QString mensajeErrorHojaSimple() const override {
        return QStringLiteral("Error indefinido. Se ha producido un error al exportar la incidencia.");
    }
    QString nombreLibro() const override { return QStringLiteral("Incidencia"); }
    QList<Marca> Marcas() const override {
        // The second value contains the first marker on purpose, and the true makes it take its
        // whole cell, dropping the label "Descripción: ".
        return {{QStringLiteral("[NÚMERO]"), QStringLiteral("17")},
                {QStringLiteral("[DESCRIPCIÓN]"), QStringLiteral("Pieza [NÚMERO] rota"), true}};
    }
    // The plain-sheet steps below do nothing and report success; the test stores a default
    // template, so its result does not come from them.
    qint32 pasosHojaSimple() override { return 1; }
    ErrorInfo EscribirCabecera(Worksheet&) override { return {}; }
    ErrorInfo EscribirPaso(Worksheet&, qint32) override { return {}; }
    ErrorInfo FormatearHoja(Worksheet&) override { return {}; }
};

TEST_F(Exportacion, ARecordFillsItsMarkersAnywhere) {
    // Stored for point 1, the one the record names. The first marker appears in two distant cells,
    // once inside a text in lower case, to show that a record has no band and the whole sheet is
    // searched.
    anadirPlantilla(
        504, 1, QStringLiteral("Incidencia"), QStringLiteral("E"),
        test::workbookWith({{QStringLiteral("B2"), QStringLiteral("Incidencia nº [número]")},
                            {QStringLiteral("H40"), QStringLiteral("[NÚMERO]")},
                            {QStringLiteral("C5"), QStringLiteral("Descripción: [DESCRIPCIÓN]")}}),
        true);
    FichaDePrueba ficha;
    SeleccionarPlantillaExportacion(session, ficha);
    Workbook libroMostrado = mostrado();
    Worksheet& hoja = *libroMostrado.sheet(0);
    EXPECT_EQ(hoja.text(en(QStringLiteral("B2"))), QStringLiteral("Incidencia nº 17"));
    EXPECT_EQ(hoja.text(en(QStringLiteral("H40"))), QStringLiteral("17"));
    // The markers go in their order: a value that holds an earlier marker keeps it as it is.
    EXPECT_EQ(hoja.text(en(QStringLiteral("C5"))), QStringLiteral("Pieza [NÚMERO] rota"));
    // Two markers and one step more. The steps count markers and not cells, as [NÚMERO] fills two
    // cells in one step.
    EXPECT_EQ(progreso.maximo, 3);
    EXPECT_EQ(progreso.pasos, 3);
}

} // namespace
