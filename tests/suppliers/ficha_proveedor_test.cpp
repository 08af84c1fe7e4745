/*
 * Drives the supplier card as a user would: it opens a card, fills its boxes, presses its buttons
 * and then compares the messages shown with the rows stored. Answers to message boxes and file
 * dialogs are queued in the responder before the click or close that brings them up, in the order
 * they will be needed. A card that closes is deleted later, so tests flush the deferred deletes
 * before asking whether it is gone. Several tests change the tables behind an open card to see
 * that a save refuses instead of overwriting.
 */
#include "proveedores_fixture.h"

#include <foundation/database_texts.h>
#include <foundation/editing_controller.h>
#include <suppliers/ficha_proveedor.h>
#include <suppliers/mensajes_proveedores.h>
#include <suppliers/proveedores.h>
#include <support/controls.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>

using namespace dovra;
using namespace dovra::test;

namespace {

// Spelt out here rather than taken from the message functions, so a change of wording in the
// program shows up as a failure. This one is for a row that still exists but was changed by
// someone else; the next is for a row that is gone.
const QString kBloqueo = QStringLiteral(
    "Error de bloqueo. El registro que se intenta modificar está siendo modificado por otro usuario. "
    "Inténtelo más tarde.");
const QString kBorrado =
    QStringLiteral("Error de bloqueo. Es posible que el registro accedido haya sido borrado "
                   "de la base de datos desde otra conexión.");

class FichaProveedorTest : public ProveedoresTest {
protected:
    // An empty code opens a new card, any other the card of that supplier. The null check only
    // expects, since the asserting macros need a function returning void; a null card would fail
    // at the caller's first use. Pending events run before the caller reads the boxes.
    FichaProveedor* abrir(const QString& codigo, const QString& nombre = {}) {
        FichaProveedor* ficha = FichaProveedor::Abrir(session, codigo, nombre, nullptr);
        EXPECT_NE(ficha, nullptr);
        QCoreApplication::processEvents();
        return ficha;
    }
    static QLineEdit* caja(FichaProveedor* ficha, const char* nombre) {
        return control<QLineEdit>(ficha, QString::fromLatin1(nombre));
    }
    // Runs the events the click left pending, so what follows sees the finished result.
    static void pulsar(FichaProveedor* ficha, const char* boton) {
        control<QPushButton>(ficha, QString::fromLatin1(boton))->click();
        QCoreApplication::processEvents();
    }
};

TEST_F(FichaProveedorTest, ANewSupplierIsProposedTheNextCodeAndSaved) {
    lanzar("FIC_PRO");
    // A QPointer turns null when its card is deleted, which lets the test see the card close
    // without touching freed memory.
    QPointer<FichaProveedor> ficha = abrir({});
    // The fixture's suppliers are 1, 2, 3, 4 and 10, so the next code is 10 + 1.
    EXPECT_EQ(caja(ficha, "txtCodigo")->text(), QStringLiteral("11"));
    EXPECT_TRUE(caja(ficha, "txtCodigo")->isEnabled());
    caja(ficha, "txtNombre")->setText(QStringLiteral("Tornillería D'Ángelo"));
    // Index 1 is the position in the combo box; what gets stored is the code of the type there, 2.
    control<QComboBox>(ficha, QStringLiteral("cmbTie"))->setCurrentIndex(1);
    pulsar(ficha, "BotAceptar");
    flushDeferredDeletes();
    EXPECT_TRUE(ficha.isNull()) << "Aceptar closes after a save";
    EXPECT_EQ(columna(QStringLiteral("11"), "PROCNOM").toString(), QStringLiteral("Tornillería D'Ángelo"));
    EXPECT_EQ(columna(QStringLiteral("11"), "TIE2COD").toInt(), 2);
    EXPECT_EQ(columna(QStringLiteral("11"), "PRODALT").toString(),
              QDate::currentDate().toString(Qt::ISODate));
    EXPECT_TRUE(columna(QStringLiteral("11"), "PRODBAJ").isNull());
    // The list window was launched before the card, so it has to take in the new row and select it
    // without being opened again.
    RegisterList& lista = Proveedores::cargado()->lista();
    EXPECT_EQ(lista.selectedCodes(), QStringList{QStringLiteral("11")}) << "the list shows the new supplier";
    EXPECT_EQ(lista.text(lista.position(QStringLiteral("11")), 15),
              QStringLiteral("Evaluación por histórico"));
}

// Each check in its order, with its message; nothing is written.
TEST_F(FichaProveedorTest, ValidationRefusesWithEachMessage) {
    const struct {
        const char* codigo;
        const char* nombre;
        QString mensaje;
    } casos[] = {
        {"20", "", MensajesProveedores::NombreObligatorio()},
        {"20", "   ", MensajesProveedores::NombreObligatorio()},
        {"20", " Todos ", MensajesProveedores::PalabraReservada()},
        {"TODOS", "Uno", MensajesProveedores::PalabraReservada()},
        {"", "Uno", DatabaseTexts::codeRequired()},
        {"20", "transportes ávila", MensajesProveedores::NombreExiste()},
        {"10", "Uno", DatabaseTexts::codeTaken()},
        {"abc", "O'BRIEN COMPONENTS LTD.", MensajesProveedores::NombreExiste()},
    };
    for (const auto& caso : casos) {
        FichaProveedor* ficha = abrir({});
        caja(ficha, "txtCodigo")->setText(QString::fromUtf8(caso.codigo));
        caja(ficha, "txtNombre")->setText(QString::fromUtf8(caso.nombre));
        // Queued before the click, because the refusal's box opens while the click is being
        // handled.
        responder.answer(ScriptedResponder::closeBox());
        pulsar(ficha, "BotGrabar");
        EXPECT_EQ(mensajes().last(), caso.mensaje) << caso.codigo << " " << caso.nombre;
        EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM KALPRO")), 5);
        EXPECT_TRUE(caja(ficha, "txtCodigo")->isEnabled()) << "a refused new card stays new";
        // The card still holds unsaved text, so closing it asks; "No" discards it and the next
        // case starts from a fresh card.
        responder.answer(ScriptedResponder::click(QStringLiteral("BotNo")));
        ficha->close();
        flushDeferredDeletes();
    }
}

// A failed first save drops its pending insert: the code box stays open and the next save checks the
// code again and writes one row under the code then typed.
TEST_F(FichaProveedorTest, AFailedFirstSaveKeepsTheCardNew) {
    // The trigger refuses only X1. The card's own checks pass, and the failure comes from the
    // insert itself, after the card has begun to save.
    run(QStringLiteral("CREATE TRIGGER NO_ALTA BEFORE INSERT ON KALPRO WHEN NEW.PRO1COD = 'X1' "
                       "BEGIN SELECT RAISE(ABORT, 'no'); END"));
    FichaProveedor* ficha = abrir({});
    caja(ficha, "txtCodigo")->setText(QStringLiteral("X1"));
    caja(ficha, "txtNombre")->setText(QStringLiteral("Primero"));
    responder.answer(ScriptedResponder::closeBox());
    pulsar(ficha, "BotGrabar");
    EXPECT_EQ(mensajes().last(), DatabaseTexts::saveFailure());
    EXPECT_TRUE(caja(ficha, "txtCodigo")->isEnabled());
    // 10 belongs to a stored supplier. The card is still new after the failure, so it has to ask
    // about the code once more.
    caja(ficha, "txtCodigo")->setText(QStringLiteral("10"));
    responder.answer(ScriptedResponder::closeBox());
    pulsar(ficha, "BotGrabar");
    EXPECT_EQ(mensajes().last(), DatabaseTexts::codeTaken()) << "the code is checked again";
    caja(ficha, "txtCodigo")->setText(QStringLiteral("X2"));
    pulsar(ficha, "BotGrabar");
    // Counts both codes: 1 means that X2 was written and that no insert left over from X1 came
    // with it.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM KALPRO WHERE PRO1COD IN ('X1', 'X2')")), 1);
    EXPECT_FALSE(caja(ficha, "txtCodigo")->isEnabled()) << "a stored code is never edited";
    EXPECT_EQ(ficha->windowTitle(), QStringLiteral("Proveedor - Primero"));
}

// Another workstation, a process of its own, renamed, retired or deleted the supplier after the card read
// it: the save is refused, the typed values stay, and nothing of the other's is overwritten.
TEST_F(FichaProveedorTest, ALostUpdateIsRefusedKeepingWhatWasTyped) {
    // A changed row and a deleted row get different messages: the first two cases leave the
    // supplier in place, the third removes it. The second case changes only the leaving date, a
    // column the test does not touch on the card, and that is enough to refuse the save.
    const struct {
        const char* codigo;
        const char* sql;
        QStringList valores;
        QString mensaje;
    } casos[] = {
        {"1",
         "UPDATE KALPRO SET PROCNOM = ? WHERE PRO1COD = '1'",
         {QStringLiteral("Aceros Unidos")},
         kBloqueo},
        {"2", "UPDATE KALPRO SET PRODBAJ = ? WHERE PRO1COD = '2'", {QStringLiteral("2026-01-01")}, kBloqueo},
        {"3", "DELETE FROM KALPRO WHERE PRO1COD = ?", {QStringLiteral("3")}, kBorrado},
    };
    for (const auto& caso : casos) {
        const QString codigo = QString::fromLatin1(caso.codigo);
        const QVariant tel = columna(codigo, "PROCTEL");
        FichaProveedor* ficha = abrir(codigo);
        caja(ficha, "txtTelefono")->setText(QStringLiteral("900 000 000"));
        // Has to come after the card has read the supplier; run earlier, the card would simply
        // show the new values and the save would go through.
        otroPuesto(QString::fromLatin1(caso.sql), caso.valores);
        responder.answer(ScriptedResponder::closeBox());
        pulsar(ficha, "BotGrabar");
        EXPECT_EQ(mensajes().last(), caso.mensaje) << caso.sql;
        EXPECT_EQ(caja(ficha, "txtTelefono")->text(), QStringLiteral("900 000 000"));
        // The stored phone is still the one read before the card opened. For the deleted supplier
        // there is no row, and the value reads as null.
        EXPECT_EQ(columna(codigo, "PROCTEL"), caso.mensaje == kBorrado ? QVariant() : tel);
    }
    EXPECT_EQ(columna(QStringLiteral("1"), "PROCNOM").toString(), QStringLiteral("Aceros Unidos"));
    EXPECT_EQ(columna(QStringLiteral("2"), "PRODBAJ").toString(), QStringLiteral("2026-01-01"));
}

// Two new cards with one code: the later is told, and types another.
TEST_F(FichaProveedorTest, TwoNewCardsWithOneCodeStoreOneSupplier) {
    // Both cards open before either is saved, so both are proposed 11. The first save takes the
    // code, and the second card learns of it only from the check made when it saves.
    FichaProveedor* primera = abrir({});
    FichaProveedor* segunda = abrir({});
    EXPECT_EQ(caja(segunda, "txtCodigo")->text(), caja(primera, "txtCodigo")->text());
    caja(primera, "txtNombre")->setText(QStringLiteral("Primera"));
    caja(segunda, "txtNombre")->setText(QStringLiteral("Segunda"));
    pulsar(primera, "BotGrabar");
    responder.answer(ScriptedResponder::closeBox());
    pulsar(segunda, "BotGrabar");
    EXPECT_EQ(mensajes().last(), DatabaseTexts::codeTaken());
    EXPECT_EQ(columna(QStringLiteral("11"), "PROCNOM").toString(), QStringLiteral("Primera"));
}

// The type is kept by its code: a type the list does not hold stays when the supplier is saved.
TEST_F(FichaProveedorTest, AnUntouchedTypeNeverChanges) {
    // Supplier 2 is given the second of two types with the same name, and supplier 3 a code no
    // type has. Finding the type again by its name could turn 70000 into 2, and taking it from the
    // combo box alone would lose 555.
    run(QStringLiteral("INSERT INTO KALTIE (TIE1COD, TIECDES) VALUES (70000, 'Evaluación por histórico')"));
    run(QStringLiteral("UPDATE KALPRO SET TIE2COD = 70000 WHERE PRO1COD = '2'"));
    run(QStringLiteral("UPDATE KALPRO SET TIE2COD = 555 WHERE PRO1COD = '3'"));
    for (const char* codigo : {"2", "3"}) {
        FichaProveedor* ficha = abrir(QString::fromLatin1(codigo));
        // The fax is changed so that there is something to save; the type is left alone.
        caja(ficha, "txtFax")->setText(QStringLiteral("1"));
        pulsar(ficha, "BotAceptar");
        flushDeferredDeletes();
    }
    EXPECT_EQ(columna(QStringLiteral("2"), "TIE2COD").toInt(), 70000) << "two types of one name";
    EXPECT_EQ(columna(QStringLiteral("3"), "TIE2COD").toInt(), 555) << "a type the list lacks";
}

TEST_F(FichaProveedorTest, ClosingWithChangesAsksAndFollowsTheAnswer) {
    QPointer<FichaProveedor> ficha = abrir(QStringLiteral("2"));
    caja(ficha, "txtFax")->setText(QStringLiteral("111"));
    responder.answer(ScriptedResponder::click(QStringLiteral("BotCancelar")));
    ficha->close();
    // Flushed even though the card should stay: without this, a card already marked for deletion
    // would still look alive.
    flushDeferredDeletes();
    ASSERT_FALSE(ficha.isNull()) << "Cancelar keeps the card";
    // "Si" with a refused validation: the refusal, and the card stays open.
    caja(ficha, "txtNombre")->setText(QString());
    // Two boxes follow one another: the question on closing, answered "Si", and then the refusal
    // caused by the empty name. The answers are used in that order.
    responder.answer(ScriptedResponder::click(QStringLiteral("BotSi")));
    responder.answer(ScriptedResponder::closeBox());
    ficha->close();
    flushDeferredDeletes();
    ASSERT_FALSE(ficha.isNull()) << "a failed save at closing keeps the card open";
    EXPECT_EQ(mensajes().last(), MensajesProveedores::NombreObligatorio());
    responder.answer(ScriptedResponder::click(QStringLiteral("BotNo")));
    ficha->close();
    flushDeferredDeletes();
    EXPECT_TRUE(ficha.isNull());
    EXPECT_TRUE(columna(QStringLiteral("2"), "PROCFAX").isNull()) << "No discards";
}

TEST_F(FichaProveedorTest, ContactDataGoesToAVCardAndComesBack) {
    QTemporaryDir carpeta;
    FichaProveedor* ficha = abrir(QStringLiteral("3"));
    // Typed without pressing any save button, and on two lines, to see that the line break
    // survives the trip through the file.
    control<QPlainTextEdit>(ficha, QStringLiteral("txtObservaciones"))
        ->setPlainText(QStringLiteral("Línea 1\nLínea 2"));
    responder.answerFolder(carpeta.path());
    responder.answer(ScriptedResponder::closeBox());
    pulsar(ficha, "botExpVCard");
    EXPECT_EQ(mensajes().last(), MensajesProveedores::VCardExportada(carpeta.path()));
    const QStringList ficheros = QDir(carpeta.path()).entryList(QDir::Files);
    // Stops the test here if no file was written, since the import below takes the first name of
    // the list.
    ASSERT_EQ(ficheros.size(), 1);

    FichaProveedor* nueva = abrir({});
    // Two boxes filled beforehand to show what an import does to them. The web box is not among
    // the data imported and keeps its text; the fax box takes the other card's value.
    caja(nueva, "txtWeb")->setText(QStringLiteral("se queda"));
    caja(nueva, "txtFax")->setText(QStringLiteral("se vacía"));
    responder.answerFile(QDir(carpeta.path()).filePath(ficheros.first()));
    pulsar(nueva, "BotImpVCard");
    for (const char* nombre : {"txtNombre", "txtTelefono", "txtFax", "txtEmail", "txtDireccion",
                               "txtPoblacion", "txtProvincia", "txtCodigoPostal", "txtNIF"}) {
        EXPECT_EQ(caja(nueva, nombre)->text(), caja(ficha, nombre)->text()) << nombre;
    }
    EXPECT_EQ(control<QPlainTextEdit>(nueva, QStringLiteral("txtObservaciones"))->toPlainText(),
              QStringLiteral("Línea 1\nLínea 2"));
    EXPECT_EQ(caja(nueva, "txtWeb")->text(), QStringLiteral("se queda"));
    // Nothing is stored by the import itself; the card is only marked as modified.
    EXPECT_TRUE(nueva->controlador().booModificado()) << "an imported card counts as changed";
}

TEST_F(FichaProveedorTest, WithoutWriteAccessTheCardOnlyShows) {
    // The user is changed before the card opens, so the card is built with that user's rights.
    session.strUsuario = QStringLiteral("jlopez");
    QPointer<FichaProveedor> ficha = abrir(QStringLiteral("1"));
    EXPECT_TRUE(caja(ficha, "txtNombre")->isReadOnly());
    EXPECT_FALSE(control<QPushButton>(ficha, QStringLiteral("BotGrabar"))->isVisible());
    EXPECT_FALSE(control<QPushButton>(ficha, QStringLiteral("BotImpVCard"))->isVisible());
    EXPECT_TRUE(control<QPushButton>(ficha, QStringLiteral("botExpVCard"))->isVisible());
    // With nothing to write, Aceptar only closes: no question and no message may appear.
    pulsar(ficha, "BotAceptar");
    flushDeferredDeletes();
    EXPECT_TRUE(ficha.isNull());
    EXPECT_TRUE(responder.shown().isEmpty());
}

// A question of the card whose read fails tells the read's own failure: the supplier table gone, the
// details name it; the save is refused and nothing is stored.
TEST_F(FichaProveedorTest, ACheckThatCannotReadTellsItsFailure) {
    // Renaming the table makes every read of it fail. The card still opens, but without being able
    // to work out a code to propose, and it tells so at once.
    run(QStringLiteral("ALTER TABLE KALPRO RENAME TO KALPRO_FUERA"));
    FichaProveedor* ficha = abrir({});
    ASSERT_FALSE(responder.shown().isEmpty());
    EXPECT_EQ(mensajes().last(), MensajesProveedores::ErrorLeer());
    EXPECT_TRUE(responder.last().text(QStringLiteral("LabDetalle")).contains(QStringLiteral("KALPRO")))
        << "the proposed code";
    caja(ficha, "txtCodigo")->setText(QStringLiteral("X1"));
    caja(ficha, "txtNombre")->setText(QStringLiteral("Primero"));
    pulsar(ficha, "BotGrabar");
    EXPECT_EQ(mensajes().last(), DatabaseTexts::saveFailure());
    EXPECT_TRUE(responder.last().text(QStringLiteral("LabDetalle")).contains(QStringLiteral("KALPRO")))
        << "the name and code checks";
    // The table gets its name back so that the rows can be counted; the refused save left no X1
    // behind.
    run(QStringLiteral("ALTER TABLE KALPRO_FUERA RENAME TO KALPRO"));
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM KALPRO WHERE PRO1COD = 'X1'")), 0);
}

} // namespace
