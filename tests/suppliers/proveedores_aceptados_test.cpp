/*
 * Drives the window of accepted suppliers through its own controls, against the sample company's
 * database. The first fixture opens the window and sets its filter; the tests then compare the
 * list after each search, since changing a control alone must leave the rows as they were. The
 * second fixture adds a PDF printer and a report engine, so that the printed pages can be read
 * back as text. Changes to the data are made before the window opens, because opening it already
 * loads the list.
 */
#include "proveedores_fixture.h"

#include <foundation/database_texts.h>
#include <impresoras_pdf.h>
#include <reports/imprimir.h>
#include <reports/motor.h>
#include <suppliers/mensajes_proveedores.h>
#include <suppliers/proveedores_aceptados.h>
#include <support/controls.h>
#include <texto_pdf.h>

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace dovra;
using namespace dovra::test;

namespace {

class RegistroAceptados : public ProveedoresTest {
protected:
    // Launches the window by its function code, as a user would, then fetches the loaded instance.
    // A window that did not open is reported by the expectation before the reference is formed.
    ProveedoresAceptados& abrir() {
        lanzar("RCA_RPA");
        ProveedoresAceptados* ventana = ProveedoresAceptados::cargado();
        EXPECT_NE(ventana, nullptr);
        return *ventana;
    }
    // Chooses by the type code stored as item data, not by position in the combo. Code 0 is the
    // entry that does not filter by type.
    static void elegirTipo(ProveedoresAceptados& ventana, int tipo) {
        auto* combo = control<QComboBox>(&ventana, QStringLiteral("cmbTie"));
        combo->setCurrentIndex(combo->findData(tipo));
    }
    // An invalid QDate means no bound: its box is unchecked and the date beside it stays
    // untouched. Both boxes are set on each call, so no bound survives from an earlier search.
    static void fechas(ProveedoresAceptados& ventana, const QDate& desde, const QDate& hasta) {
        for (const auto& [casilla, fecha, dia] :
             {std::tuple{"chkFDesde", "dtpFDesde", desde}, std::tuple{"chkFHasta", "dtpFHasta", hasta}}) {
            control<QCheckBox>(&ventana, QString::fromLatin1(casilla))->setChecked(dia.isValid());
            if (dia.isValid()) {
                control<QDateEdit>(&ventana, QString::fromLatin1(fecha))->setDate(dia);
            }
        }
    }
    static void buscar(ProveedoresAceptados& ventana) {
        control<QPushButton>(&ventana, QStringLiteral("BotBuscar"))->click();
    }
};

TEST_F(RegistroAceptados, ListsAcceptedSuppliersByTheFilterOfTheLastSearch) {
    ProveedoresAceptados& ventana = abrir();
    EXPECT_EQ(codigos(ventana.lista()),
              (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_EQ(textos(ventana.lista(), 2).first(), QStringLiteral("Homologado por calidad concertada"));
    EXPECT_EQ(ventana.lista().selectedCodes(), QStringList{QStringLiteral("1")}) << "the first row selected";

    // Type 2 belongs to supplier 2 alone, so a list still holding three rows shows that the combo
    // by itself does not search.
    elegirTipo(ventana, 2);
    EXPECT_EQ(ventana.lista().count(), 3) << "nothing changes until Buscar";
    buscar(ventana);
    EXPECT_EQ(codigos(ventana.lista()), QStringList{QStringLiteral("2")});

    // Back to no type filter, so the cases below depend on the dates alone.
    elegirTipo(ventana, 0);
    // Both bounds are inclusive: supplier 2 is found with 2 May 2023 at either end, and supplier
    // 1, registered on 14 February 2023, with that day as the upper bound. Moving the lower bound
    // to 3 May drops supplier 2 and leaves 3. The last case finds nothing, which must also disable
    // printing.
    const struct {
        QDate desde;
        QDate hasta;
        QStringList listados;
    } casos[] = {
        {QDate(2023, 5, 2), QDate(2023, 5, 2), {QStringLiteral("2")}},
        {QDate(2023, 5, 3), QDate(), {QStringLiteral("3")}},
        {QDate(), QDate(2023, 2, 14), {QStringLiteral("1")}},
        {QDate(2030, 1, 1), QDate(), {}},
    };
    for (const auto& caso : casos) {
        fechas(ventana, caso.desde, caso.hasta);
        buscar(ventana);
        EXPECT_EQ(codigos(ventana.lista()), caso.listados) << caso.desde.toString().toStdString();
        const bool filas = !caso.listados.isEmpty();
        EXPECT_EQ(control<QPushButton>(&ventana, QStringLiteral("BotImprimir"))->isEnabled(), filas);
    }
}

// Several rows are selected at once: Ctrl and a click adds a row, Shift and a click a run of rows.
TEST_F(RegistroAceptados, SeveralRowsCanBeSelected) {
    ProveedoresAceptados& ventana = abrir();
    QAbstractItemView* vista = ventana.lista().activeView();
    // visualRect answers in viewport coordinates, so the click has to go to the viewport and not
    // to the view itself.
    const auto pulsar = [vista](int fila, Qt::KeyboardModifiers teclas) {
        const QRect celda = vista->visualRect(vista->model()->index(fila, 0));
        QTest::mouseClick(vista->viewport(), Qt::LeftButton, teclas, celda.center());
    };
    pulsar(0, Qt::NoModifier);
    pulsar(2, Qt::ControlModifier);
    EXPECT_EQ(ventana.lista().selectedCodes(), (QStringList{QStringLiteral("1"), QStringLiteral("3")}));
    // A plain click drops the earlier selection and moves the anchor back to row 0, so the Shift
    // click takes rows 0 to 2.
    pulsar(0, Qt::NoModifier);
    pulsar(2, Qt::ShiftModifier);
    EXPECT_EQ(ventana.lista().selectedCodes(),
              (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
}

// Suppliers that cannot be read: the load's failure when the window opens, the table's at a search.
TEST_F(RegistroAceptados, ASupplierTableThatCannotBeReadIsToldAtOpeningAndAtSearch) {
    // Renamed before the window opens, so that its first load already fails; the window must come
    // up all the same, empty.
    run(QStringLiteral("ALTER TABLE KALPRO RENAME TO KALPRO_FUERA"));
    ProveedoresAceptados& ventana = abrir();
    EXPECT_EQ(responder.messages(), QStringList{MensajesProveedores::ErrorCargaAceptados()});
    EXPECT_EQ(ventana.lista().count(), 0);
    EXPECT_FALSE(control<QPushButton>(&ventana, QStringLiteral("BotImprimir"))->isEnabled());
    buscar(ventana);
    // value(1) gives an empty string when there was no second message, so the test fails here
    // instead of reading past the list.
    EXPECT_EQ(responder.messages().value(1), DatabaseTexts::tableAccessFailure());
}

// Without bounds the undated supplier is listed first. The bound used here lies before the dates
// of the sample's accepted suppliers, so only the missing date can remove it.
TEST_F(RegistroAceptados, ASupplierWithoutARegistrationDateLeavesWithAnyDateBound) {
    run(QStringLiteral("UPDATE KALPRO SET PRODALT = NULL WHERE PRO1COD = '1'"));
    ProveedoresAceptados& ventana = abrir();
    EXPECT_EQ(ventana.lista().position(QStringLiteral("1")), 0);
    fechas(ventana, QDate(2000, 1, 1), QDate());
    buscar(ventana);
    EXPECT_EQ(ventana.lista().position(QStringLiteral("1")), -1);
}

// The base SetUp runs first, so the session is ready even when the test is then skipped; a skip in
// SetUp keeps the test body from running.
class InformeAceptados : public RegistroAceptados {
protected:
    void SetUp() override {
        RegistroAceptados::SetUp();
        if (!HayPdfToText()) {
            GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
        }
    }
    // The order of these three members matters: the printers take the folder's path and the engine
    // takes the printers, and they are destroyed in reverse.
    QTemporaryDir carpeta;
    ImpresorasPdf impresoras{carpeta.path(), {QStringLiteral("PDF")}, QStringLiteral("PDF")};
    reports::MotorSustituto motor{impresoras};
};

// Every page carries the heads and the true total in its footer; the filter block shows what the rows
// were searched with, not what the controls hold when printing.
TEST_F(InformeAceptados, PrintsEveryRowUnderTheSearchedFilterWithTheRealPageCount) {
    // Codes run from P000 to P129, padded to three digits. "Piezas" marks these rows so that they
    // can be counted in the printed text.
    for (int i = 0; i < 130; ++i) {
        run(QStringLiteral("INSERT INTO KALPRO (PRO1COD, PROCNOM, TIE2COD, PRODALT, PROCSUM) "
                           "VALUES (?, ?, 2, '2024-01-01', 'Piezas')"),
            {QStringLiteral("P%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("Proveedor %1").arg(i)});
    }
    ProveedoresAceptados& ventana = abrir();
    elegirTipo(ventana, 2);
    buscar(ventana);
    ASSERT_EQ(ventana.lista().count(), 131) << "130 and the sample's 2";
    // Changed without a new search: the report must still name type 2, the one the rows were found
    // with.
    elegirTipo(ventana, 1);
    // The answer is queued before the click, because the click opens a dialog that waits for it.
    responder.answer(ScriptedResponder::click(QStringLiteral("BotImprimir")));
    control<QPushButton>(&ventana, QStringLiteral("BotImprimir"))->click();
    ASSERT_EQ(impresoras.documentos().size(), 1);

    const QList<PaginaPdf> paginas = LeerPdf(impresoras.documentos().first());
    // Three pages or more give a first, a middle and a last one, and make the look at page 2 below
    // valid.
    ASSERT_GE(paginas.size(), 3);
    int filas = 0;
    for (int n = 1; n <= paginas.size(); ++n) {
        SCOPED_TRACE(n);
        const PaginaPdf& pagina = paginas.at(n - 1);
        EXPECT_NE(pagina.buscar(QStringLiteral("REGISTRO DE PROVEEDORES ACEPTADOS")), nullptr);
        EXPECT_NE(pagina.buscar(QStringLiteral("Nombre del Proveedor")), nullptr);
        EXPECT_EQ(pagina.lineas.last().texto(), QStringLiteral("Página %1 de %2").arg(n).arg(paginas.size()));
        for (const LineaPdf& linea : pagina.lineas) {
            filas += linea.texto().contains(QStringLiteral("Piezas")) ? 1 : 0;
        }
    }
    // One less than the 131 rows listed, since supplier 2 of the sample does not carry the marker.
    EXPECT_EQ(filas, 130);
    const LineaPdf* filtro = paginas.first().buscar(QStringLiteral("Tipo de evaluación:"));
    ASSERT_NE(filtro, nullptr);
    EXPECT_TRUE(filtro->texto().contains(QStringLiteral("Evaluación por histórico")))
        << filtro->texto().toStdString();
    EXPECT_EQ(paginas.at(1).buscar(QStringLiteral("Tipo de evaluación:")), nullptr)
        << "the filter on page 1 only";
}

// The same dialog, answered with the preview button: the engine holds a view and nothing reaches
// the printer.
TEST_F(InformeAceptados, PreviewsTheReport) {
    ProveedoresAceptados& ventana = abrir();
    responder.answer(ScriptedResponder::click(QStringLiteral("botVista")));
    control<QPushButton>(&ventana, QStringLiteral("BotImprimir"))->click();
    EXPECT_NE(reports::motor().Vista(), nullptr);
    EXPECT_TRUE(impresoras.documentos().isEmpty());
}

} // namespace
