/*
 * Tests the supplier register: its order, what its cells show, and the commands that delete,
 * retire and reinstate. A test opens the window through the fixture, selects rows, queues the
 * answers to the dialogs to come and clicks a button. It then checks the messages, the list and
 * the database separately, because a command must keep the last two in step. Data changed after
 * opening plays the part of another user, since the list still shows what it loaded.
 */
#include "proveedores_fixture.h"

#include <foundation/database_texts.h>
#include <foundation/general.h>
#include <foundation/register_commands.h>
#include <suppliers/mensajes_proveedores.h>
#include <suppliers/proveedores.h>
#include <support/controls.h>

#include <QAbstractItemView>
#include <QPushButton>
#include <QTest>

using namespace dovra;
using namespace dovra::test;

namespace {

class RegistroProveedores : public ProveedoresTest {
protected:
    Proveedores& abrir() {
        lanzar("FIC_PRO");
        Proveedores* ventana = Proveedores::cargado();
        EXPECT_NE(ventana, nullptr);
        return *ventana;
    }

    // Reads the picture's name from the model by supplier code, so it does not depend on where the
    // row stands in the view.
    static QString imagen(RegisterList& lista, const QString& codigo) {
        return lista.model().row(lista.model().rowOfCode(codigo)).image;
    }

    // Asks the database and not the list, so that a row which merely vanished from the window does
    // not pass for deleted.
    bool existe(const QString& codigo) {
        return cuenta(QStringLiteral("SELECT COUNT(*) FROM KALPRO WHERE PRO1COD = ?"), {codigo}) == 1;
    }
};

// The codes go in as 10, 100, 2, which is also their order as text; a list that starts with 2 is
// therefore comparing numbers.
TEST_F(RegistroProveedores, ListsCodesInNumericOrderAndSortsByTheHeaders) {
    run(QStringLiteral("DELETE FROM KALPRO"));
    for (const char* codigo : {"10", "100", "2"}) {
        // The month comes from the length of the code: "2" gives 2024-01-01, "10" gives 2024-02-01
        // and "100" gives 2024-03-01.
        run(QStringLiteral("INSERT INTO KALPRO (PRO1COD, PROCNOM, PRODALT) VALUES (?, ?, ?)"),
            {QString::fromLatin1(codigo), QStringLiteral("P") + QString::fromLatin1(codigo),
             QStringLiteral("2024-0%1-01").arg(QString::fromLatin1(codigo).size())});
    }
    RegisterList& lista = abrir().lista();
    EXPECT_EQ(codigos(lista),
              (QStringList{QStringLiteral("2"), QStringLiteral("10"), QStringLiteral("100")}));
    // No mark yet, although the rows already stand in ascending order: the mark belongs to a
    // header sort.
    EXPECT_TRUE(lista.sortMark(0).isEmpty());
    EXPECT_TRUE(lista.isSelected(0)) << "the first row is selected";

    lista.sortByColumn(0);
    EXPECT_EQ(lista.sortMark(0), QStringLiteral("A")) << "the first click sorts ascending";
    EXPECT_EQ(codigos(lista),
              (QStringList{QStringLiteral("2"), QStringLiteral("10"), QStringLiteral("100")}));
    // A second sort on the same column reverses it. The first one left the order as it was, so
    // this is the step that shows the rows moving.
    lista.sortByColumn(0);
    EXPECT_EQ(codigos(lista),
              (QStringList{QStringLiteral("100"), QStringLiteral("10"), QStringLiteral("2")}));
    lista.sortByColumn(13); // "Fecha de alta": 2 in January, 10 in February, 100 in March
    EXPECT_EQ(codigos(lista),
              (QStringList{QStringLiteral("2"), QStringLiteral("10"), QStringLiteral("100")}));
    // Sorting by another column takes the mark away from this one.
    EXPECT_TRUE(lista.sortMark(0).isEmpty());
}

// Column 13 holds the registration date, 14 the retirement date and 15 the name of the evaluation
// type. Expected dates go through General::shortDateText, so the test does not fix a date format
// of its own.
TEST_F(RegistroProveedores, ShowsTypeNamesDatesAndPictures) {
    RegisterList& lista = abrir().lista();
    const int aceros = lista.position(QStringLiteral("1"));
    EXPECT_EQ(lista.text(aceros, 15), QStringLiteral("Homologado por calidad concertada"));
    EXPECT_EQ(lista.text(aceros, 13), General::shortDateText(QDate(2023, 2, 14)));
    EXPECT_EQ(imagen(lista, QStringLiteral("1")), QStringLiteral("ACTIVO"));
    EXPECT_EQ(imagen(lista, QStringLiteral("4")), QStringLiteral("BAJA"));
    EXPECT_EQ(lista.text(lista.position(QStringLiteral("4")), 14),
              General::shortDateText(QDate(2024, 6, 30)));
}

// The second of three is named by an incidence: the others go, it stays selected, and the run is one
// transaction whose reference test ran under the write lock.
TEST_F(RegistroProveedores, DeletesTheSelectionButAReferencedSupplier) {
    // The incidence is in place before the command runs; it is what makes supplier 2 undeletable.
    conIncidencias({QStringLiteral("2")});
    Proveedores& ventana = abrir();
    RegisterList& lista = ventana.lista();
    seleccionar(lista, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    // Answers are used in the order the dialogs appear: first the yes to the question, then
    // closing the message that names supplier 2.
    responder.answer(ScriptedResponder::click(QStringLiteral("BotSi")));
    responder.answer(ScriptedResponder::closeBox());
    control<QPushButton>(&ventana, QStringLiteral("BotBorrar"))->click();

    EXPECT_EQ(mensajes(), (QStringList{MensajesProveedores::PreguntaBorrar(),
                                       MensajesProveedores::Referenciado(QStringLiteral("2"))}));
    EXPECT_FALSE(existe(QStringLiteral("1")));
    EXPECT_TRUE(existe(QStringLiteral("2")));
    EXPECT_FALSE(existe(QStringLiteral("3")));
    EXPECT_EQ(codigos(lista), (QStringList{QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("10")}));
    EXPECT_TRUE(lista.isSelected(lista.position(QStringLiteral("2"))));
}

// The whole list is selected, so a deletion made in spite of the No would lower the count from the
// sample's five.
TEST_F(RegistroProveedores, NothingIsDeletedWithoutTheYes) {
    Proveedores& ventana = abrir();
    ventana.lista().selectAll();
    responder.answer(ScriptedResponder::click(QStringLiteral("BotNo")));
    control<QPushButton>(&ventana, QStringLiteral("BotBorrar"))->click();
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM KALPRO")), 5);
}

// A failed run leaves nothing deleted, tells so, and the list shows the file again.
TEST_F(RegistroProveedores, AFailedDeleteRollsBackAndReloads) {
    Proveedores& ventana = abrir();
    // The trigger refuses supplier 3 alone. Supplier 1 could be deleted, so finding it afterwards
    // shows that no part of the run was kept.
    run(QStringLiteral("CREATE TRIGGER NO_BORRAR BEFORE DELETE ON KALPRO WHEN OLD.PRO1COD = '3' "
                       "BEGIN SELECT RAISE(ABORT, 'no'); END"));
    seleccionar(ventana.lista(), {QStringLiteral("1"), QStringLiteral("3")});
    responder.answer(ScriptedResponder::click(QStringLiteral("BotSi")));
    responder.answer(ScriptedResponder::closeBox());
    control<QPushButton>(&ventana, QStringLiteral("BotBorrar"))->click();
    EXPECT_EQ(mensajes().last(), DatabaseTexts::deleteFailure());
    EXPECT_TRUE(existe(QStringLiteral("1")));
    // All five rows are back, the two selected ones included, so the list agrees with the database
    // again.
    EXPECT_EQ(ventana.lista().count(), 5);
}

// One click treats each selected row by its own state: 1 is active and gets today's date, 4 is
// retired and has its date cleared.
TEST_F(RegistroProveedores, RetiresTheActiveAndReinstatesTheRetired) {
    Proveedores& ventana = abrir();
    RegisterList& lista = ventana.lista();
    seleccionar(lista, {QStringLiteral("1"), QStringLiteral("4")});
    // Deleted behind the window's back: the list still shows 10, so it can be selected, and the
    // command has to find out that it is gone.
    run(QStringLiteral("DELETE FROM KALPRO WHERE PRO1COD = '10'"));
    lista.setSelected(lista.position(QStringLiteral("10")), true);
    responder.answer(ScriptedResponder::closeBox());
    control<QPushButton>(&ventana, QStringLiteral("botBaja"))->click();

    EXPECT_EQ(columna(QStringLiteral("1"), "PRODBAJ").toString(), QDate::currentDate().toString(Qt::ISODate));
    EXPECT_TRUE(columna(QStringLiteral("4"), "PRODBAJ").isNull());
    EXPECT_EQ(imagen(lista, QStringLiteral("1")), QStringLiteral("BAJA"));
    EXPECT_EQ(imagen(lista, QStringLiteral("4")), QStringLiteral("ACTIVO"));
    EXPECT_TRUE(lista.text(lista.position(QStringLiteral("4")), 14).isEmpty());
    // The missing supplier does not stop the run: 1 and 4 are changed and only 10 is reported.
    EXPECT_EQ(mensajes(), QStringList{MensajesProveedores::BorradoPorOtro(QStringLiteral("10"))});
    EXPECT_EQ(lista.position(QStringLiteral("10")), -1) << "a supplier deleted elsewhere leaves the list";
}

// Hidden buttons are not the only guard: a command asks the grant again when it runs.
TEST_F(RegistroProveedores, AGrantWithdrawnMeanwhileStopsTheCommand) {
    Proveedores& ventana = abrir();
    // Withdrawn after opening, so the button is still there to be clicked and the refusal has to
    // come from the command.
    run(QStringLiteral("UPDATE ACCPYF SET PYFBESC = 'F' WHERE PER3COD = 1 AND FUN3COD = 'FIC_PRO'"));
    ventana.lista().select(ventana.lista().position(QStringLiteral("1")));
    responder.answer(ScriptedResponder::closeBox());
    control<QPushButton>(&ventana, QStringLiteral("botBaja"))->click();
    EXPECT_TRUE(columna(QStringLiteral("1"), "PRODBAJ").isNull());
    // The single dialog is the refusal, and the null date above shows that supplier 1 was not
    // retired.
    EXPECT_EQ(responder.shown().size(), 1);
}

TEST_F(RegistroProveedores, WithoutWriteAccessOnlyTheReadingCommandsShow) {
    session.strUsuario = QStringLiteral("jlopez");
    Proveedores& ventana = abrir();
    for (const char* oculto : {"botNuevo", "BotBorrar", "botBaja", "BotImportar"}) {
        EXPECT_FALSE(control<QPushButton>(&ventana, QString::fromLatin1(oculto))->isVisible()) << oculto;
    }
    QStringList visibles;
    // Starts below zero so that a first button at the very top, y = 0, still counts as lower than
    // the one before.
    int arriba = -1;
    for (const char* boton : {"botDetalle", "BotExportar", "botExpVCard", "BotCancelar"}) {
        auto* pulsado = control<QPushButton>(&ventana, QString::fromLatin1(boton));
        EXPECT_TRUE(pulsado->isVisible()) << boton;
        EXPECT_GT(pulsado->y(), arriba) << boton << " stands under the one before";
        arriba = pulsado->y();
    }
    // A row has to be selected, or the Delete key would have nothing to act on and the check would
    // prove nothing. The key is a way to the command that hiding BotBorrar does not close.
    ventana.lista().select(0);
    QTest::keyClick(ventana.lista().activeView(), Qt::Key_Delete);
    EXPECT_TRUE(responder.shown().isEmpty()) << "Delete does nothing";
}

// A card's save shows the supplier where it stands, or appends a new one, the only row selected.
TEST_F(RegistroProveedores, ActualizarReplacesOrAppendsOneRow) {
    Proveedores& ventana = abrir();
    RegisterList& lista = ventana.lista();
    // A copy of the row, so changing its cell does not touch the list until Actualizar receives
    // it.
    ListRow fila = lista.model().row(lista.model().rowOfCode(QStringLiteral("2")));
    fila.cells[1] = QStringLiteral("Transportes Ávila Nuevo");
    ventana.Actualizar(fila, false);
    EXPECT_EQ(lista.position(QStringLiteral("2")), 1);
    EXPECT_EQ(lista.text(1, 1), QStringLiteral("Transportes Ávila Nuevo"));
    EXPECT_EQ(lista.selectedCodes(), QStringList{QStringLiteral("2")});
    // Code 77 is not in the list, so the row is appended and the count goes from five to six.
    ventana.Actualizar({QStringLiteral("77"), QStringLiteral("ACTIVO"), QStringList(17, QString())}, false);
    EXPECT_EQ(lista.count(), 6);
    // With true as the second argument the row is removed; the code is enough to find it, so
    // picture and cells stay empty.
    ventana.Actualizar({QStringLiteral("77"), {}, {}}, true);
    EXPECT_EQ(lista.count(), 5);
}

// A reference check whose read fails stops the run with the read's own failure in the details (the
// incidence table gone, which they name), and nothing is deleted.
TEST_F(RegistroProveedores, AReferenceCheckThatCannotReadTellsItsFailure) {
    // Renaming the table makes the read of the references fail, which is not the same as finding
    // none: the supplier must not be deleted as if nothing named it.
    run(QStringLiteral("ALTER TABLE KALINC RENAME TO KALINC_FUERA"));
    Proveedores& ventana = abrir();
    seleccionar(ventana.lista(), {QStringLiteral("1")});
    responder.answer(ScriptedResponder::click(QStringLiteral("BotSi")));
    responder.answer(ScriptedResponder::closeBox());
    control<QPushButton>(&ventana, QStringLiteral("BotBorrar"))->click();
    run(QStringLiteral("ALTER TABLE KALINC_FUERA RENAME TO KALINC"));
    EXPECT_EQ(mensajes().last(), DatabaseTexts::deleteFailure());
    // The message is the general one for a failed deletion; the cause, with the table's name, is
    // looked for in the detail text of the last dialog shown.
    EXPECT_TRUE(responder.last().text(QStringLiteral("LabDetalle")).contains(QStringLiteral("KALINC")))
        << responder.last().text(QStringLiteral("LabDetalle")).toStdString();
    EXPECT_TRUE(existe(QStringLiteral("1")));
}

} // namespace
