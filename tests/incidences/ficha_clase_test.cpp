/*
 * Drives the class card through its own widgets and checks what reaches the KALCIN table, the list
 * behind the card and the messages shown. A test opens a card with abrir, types into boxes found
 * by name, presses a button with pulsar and then reads the table or the recorded messages. The
 * answer to a dialog has to be queued on the responder before the click or close that raises it. A
 * closing card is destroyed by a deferred delete, so tests that expect it gone hold it in a
 * QPointer and call flushDeferredDeletes, or wait, before looking.
 */
#include "incidencias_fixture.h"

#include <foundation/database_texts.h>
#include <foundation/editing_controller.h>
#include <incidences/clases_incidencias.h>
#include <incidences/ficha_clase_incidencia.h>
#include <incidences/mensajes_clases.h>
#include <support/controls.h>
#include <support/patience.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace dovra;
using namespace dovra::test;

namespace {

// Expected when the row was changed after the card read it. The wording is spelled out here, so a
// change to the text shown by the program fails the test.
const QString kBloqueo = QStringLiteral(
    "Error de bloqueo. El registro que se intenta modificar está siendo modificado por otro usuario. "
    "Inténtelo más tarde.");
// Expected both when the row vanishes between reading and saving and when the card is opened on a
// code that is already gone.
const QString kBorrado = QStringLiteral("Error de bloqueo. Es posible que el registro accedido haya sido "
                                        "borrado de la base de datos desde otra conexión.");

class FichaClaseTest : public IncidenciasTest {
protected:
    // An empty code opens a card for a new class; a code opens the stored one. Pending events run
    // before the card is handed back, so the test works on it after its queued start-up work.
    FichaClaseIncidencia* abrir(const QString& codigo, const QString& descripcion = {}) {
        FichaClaseIncidencia* ficha = FichaClaseIncidencia::Abrir(session, codigo, descripcion, nullptr);
        EXPECT_NE(ficha, nullptr);
        QCoreApplication::processEvents();
        return ficha;
    }
    static QLineEdit* caja(FichaClaseIncidencia* ficha, const char* nombre) {
        return control<QLineEdit>(ficha, QString::fromLatin1(nombre));
    }
    static QComboBox* tipo(FichaClaseIncidencia* ficha) {
        return control<QComboBox>(ficha, QStringLiteral("cmbTipo"));
    }
    // click() runs the connected slots before it returns, and processEvents then delivers what
    // they posted. Deferred deletes are not covered by that, which is why callers flush them
    // separately.
    static void pulsar(FichaClaseIncidencia* ficha, const char* boton) {
        control<QPushButton>(ficha, QString::fromLatin1(boton))->click();
        QCoreApplication::processEvents();
    }
    // A column name cannot be bound as a parameter, so campo is put into the SQL text and must be
    // a literal from the test; the code itself is bound.
    QVariant columna(const QString& codigo, const char* campo) {
        return valueOf(QStringLiteral("SELECT %1 FROM KALCIN WHERE CIN1COD = ?").arg(QLatin1String(campo)),
                       {codigo});
    }
};

TEST_F(FichaClaseTest, ANewClassIsSavedAndShownAtTheEndOfTheList) {
    lanzar("FIC_CIN");
    // The QPointer turns null when the card is destroyed, which is how the end of the test sees
    // that "Aceptar" closed it.
    QPointer<FichaClaseIncidencia> ficha = abrir({});
    EXPECT_EQ(ficha->windowTitle(), QStringLiteral("Clase incidencia - Nueva"));
    QStringList tipos;
    for (int i = 0; i < tipo(ficha)->count(); ++i) {
        tipos << tipo(ficha)->itemText(i);
    }
    // The order is part of the check, since the position in the box is the kind that gets stored.
    EXPECT_EQ(tipos, (QStringList{QStringLiteral("Sin tipo"), QStringLiteral("Reclamaciones de clientes"),
                                  QStringLiteral("Incidencias de proveedores"),
                                  QStringLiteral("Incidencias de procesos internos")}));
    EXPECT_EQ(tipo(ficha)->currentText(), QStringLiteral("Sin tipo"));
    caja(ficha, "txtCodigo")->setText(QStringLiteral("A1"));
    caja(ficha, "txtDescripcion")->setText(QStringLiteral("Golpe en el transporte"));
    // Index 2 is the third entry, "Incidencias de proveedores"; the save must store CINNTIP = 2
    // and the list must show that text.
    tipo(ficha)->setCurrentIndex(2);
    pulsar(ficha, "BotGrabar");
    EXPECT_EQ(columna(QStringLiteral("A1"), "CINCDES").toString(), QStringLiteral("Golpe en el transporte"));
    EXPECT_EQ(columna(QStringLiteral("A1"), "CINNTIP").toInt(), 2);
    EXPECT_EQ(ficha->windowTitle(), QStringLiteral("Clase de incidencia - Golpe en el transporte"));
    EXPECT_FALSE(caja(ficha, "txtCodigo")->isEnabled()) << "a stored code is closed";
    RegisterList& lista = ClasesIncidencias::cargado()->lista();
    EXPECT_EQ(lista.code(lista.count() - 1), QStringLiteral("A1")) << "appended, not sorted in";
    EXPECT_EQ(lista.selectedCodes(), QStringList{QStringLiteral("A1")});
    EXPECT_EQ(lista.text(lista.count() - 1, 2), QStringLiteral("Incidencias de proveedores"));

    // A second save updates the same row, in the list too.
    const int filas = lista.count();
    caja(ficha, "txtDescripcion")->setText(QStringLiteral("Golpe"));
    // "Aceptar" saves and closes, while "Grabar" above saved and left the card open.
    pulsar(ficha, "BotAceptar");
    flushDeferredDeletes();
    EXPECT_TRUE(ficha.isNull());
    // The row was stored as 'A1' and is looked up as 'a1', so the count is 1 only if the column
    // compares without regard to case.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM KALCIN WHERE CIN1COD = 'a1'")), 1);
    EXPECT_EQ(lista.count(), filas);
    EXPECT_EQ(lista.text(lista.position(QStringLiteral("A1")), 1), QStringLiteral("Golpe"));
}

// Each check in its order, with its message; nothing is written.
TEST_F(FichaClaseTest, ValidationRefusesWithEachMessage) {
    const struct {
        const char* codigo;
        const char* descripcion;
        QString mensaje;
    } casos[] = {
        {"Z1", "", MensajesClases::DescripcionObligatoria()},
        {"Z1", "   ", MensajesClases::DescripcionObligatoria()},
        {"Z1", " Todos ", MensajesClases::PalabraReservada()},
        {"toDOS", "Una", MensajesClases::PalabraReservada()},
        {"", "Una", DatabaseTexts::codeRequired()},
        {"ent", "Una", DatabaseTexts::codeTaken()},
    };
    for (const auto& caso : casos) {
        FichaClaseIncidencia* ficha = abrir({});
        caja(ficha, "txtCodigo")->setText(QString::fromUtf8(caso.codigo));
        caja(ficha, "txtDescripcion")->setText(QString::fromUtf8(caso.descripcion));
        responder.answer(ScriptedResponder::closeBox());
        pulsar(ficha, "BotGrabar");
        EXPECT_EQ(mensajes().last(), caso.mensaje) << caso.codigo << " " << caso.descripcion;
        // Six classes exist before the loop; an insert that slipped through would make seven here
        // or in a later round.
        EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM KALCIN")), 6);
        EXPECT_TRUE(caja(ficha, "txtCodigo")->isEnabled()) << "a refused new card stays new";
        // The typed values are still unsaved, so closing asks. "No" drops them, and the next case
        // starts from a fresh card.
        responder.answer(ScriptedResponder::click(QStringLiteral("BotNo")));
        ficha->close();
        flushDeferredDeletes();
    }
    // A code of one blank is a code.
    FichaClaseIncidencia* ficha = abrir({});
    // The code is not trimmed: "" is refused above but " " is accepted, whereas a description of
    // blanks counts as empty.
    caja(ficha, "txtCodigo")->setText(QStringLiteral(" "));
    caja(ficha, "txtDescripcion")->setText(QStringLiteral("En blanco"));
    pulsar(ficha, "BotGrabar");
    EXPECT_TRUE(existeClase(QStringLiteral(" ")));
}

// A failed first save drops its pending insert: the code box opens again, the next save checks the code
// again and writes one row under the code then typed. A check that cannot run says the save failed.
TEST_F(FichaClaseTest, AFailedFirstSaveKeepsTheCardNew) {
    // The trigger leaves reads alone, so the code check passes and the failure comes from the
    // INSERT itself. It fires for X1 alone, which lets X2 be saved later with the trigger still in
    // place.
    run(QStringLiteral("CREATE TRIGGER NO_ALTA BEFORE INSERT ON KALCIN WHEN NEW.CIN1COD = 'X1' "
                       "BEGIN SELECT RAISE(ABORT, 'no'); END"));
    FichaClaseIncidencia* ficha = abrir({});
    caja(ficha, "txtCodigo")->setText(QStringLiteral("X1"));
    caja(ficha, "txtDescripcion")->setText(QStringLiteral("Primera"));
    responder.answer(ScriptedResponder::closeBox());
    pulsar(ficha, "BotGrabar");
    EXPECT_EQ(mensajes().last(), DatabaseTexts::saveFailure());
    EXPECT_TRUE(caja(ficha, "txtCodigo")->isEnabled());
    EXPECT_FALSE(caja(ficha, "txtCodigo")->isReadOnly());
    // "MAT" already exists. Had the card remembered that its code was checked for X1, this save
    // would skip the check and end in a different message.
    caja(ficha, "txtCodigo")->setText(QStringLiteral("MAT"));
    responder.answer(ScriptedResponder::closeBox());
    pulsar(ficha, "BotGrabar");
    EXPECT_EQ(mensajes().last(), DatabaseTexts::codeTaken()) << "the code is checked again";
    caja(ficha, "txtCodigo")->setText(QStringLiteral("X2"));
    pulsar(ficha, "BotGrabar");
    // Counting both codes together shows that X2 was written and that the failed X1 insert was not
    // sent again with it.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM KALCIN WHERE CIN1COD IN ('X1', 'X2')")), 1);
    EXPECT_FALSE(caja(ficha, "txtCodigo")->isEnabled());

    // With the table renamed the check's own query fails. That must not be taken as "code free"
    // nor as "code taken".
    run(QStringLiteral("ALTER TABLE KALCIN RENAME TO KALCIN_FUERA"));
    FichaClaseIncidencia* otra = abrir({});
    caja(otra, "txtCodigo")->setText(QStringLiteral("X3"));
    caja(otra, "txtDescripcion")->setText(QStringLiteral("Sin tabla"));
    responder.answer(ScriptedResponder::closeBox());
    pulsar(otra, "BotGrabar");
    EXPECT_EQ(mensajes().last(), DatabaseTexts::saveFailure()) << "a check that cannot run";
}

// A class of kind -1 shows as "Sin tipo" and is stored as 0 at its next save; "Aceptar" without changes
// writes nothing, and without write access the card only shows.
TEST_F(FichaClaseTest, KindsAcceptWithoutChangesAndReadOnly) {
    FichaClaseIncidencia* ficha = abrir(QStringLiteral("10"), QStringLiteral("Otras causas"));
    // The stored -1 matches no entry of the box, so the card falls back to the first one, index 0,
    // and the save below writes that 0.
    EXPECT_EQ(tipo(ficha)->currentText(), QStringLiteral("Sin tipo"));
    EXPECT_FALSE(caja(ficha, "txtCodigo")->isEnabled());
    caja(ficha, "txtDescripcion")->setText(QStringLiteral("Otras"));
    pulsar(ficha, "BotGrabar");
    EXPECT_EQ(columna(QStringLiteral("10"), "CINNTIP").toInt(), 0);

    QPointer<FichaClaseIncidencia> sinCambios = abrir(QStringLiteral("MAT"));
    EXPECT_EQ(tipo(sinCambios)->currentText(), QStringLiteral("Incidencias de proveedores"));
    // The trigger makes an UPDATE of the table fail, so a card that closes without a message
    // proves that "Aceptar" sent none.
    run(QStringLiteral("CREATE TRIGGER NADA BEFORE UPDATE ON KALCIN BEGIN SELECT RAISE(ABORT, 'no'); END"));
    pulsar(sinCambios, "BotAceptar");
    flushDeferredDeletes();
    EXPECT_TRUE(sinCambios.isNull());
    run(QStringLiteral("DROP TRIGGER NADA"));

    // Access is reduced before the card is opened, and the card is expected to come up read-only
    // with "Grabar" hidden.
    soloLectura();
    QPointer<FichaClaseIncidencia> lectura = abrir(QStringLiteral("ENT"));
    EXPECT_TRUE(caja(lectura, "txtDescripcion")->isReadOnly());
    EXPECT_FALSE(control<QPushButton>(lectura, QStringLiteral("BotGrabar"))->isVisible());
    pulsar(lectura, "BotAceptar");
    flushDeferredDeletes();
    EXPECT_TRUE(lectura.isNull());
    // This covers the whole test: none of the three cards showed a dialog.
    EXPECT_TRUE(responder.shown().isEmpty());
}

TEST_F(FichaClaseTest, ClosingWithChangesAsksAndFollowsTheAnswer) {
    QPointer<FichaClaseIncidencia> ficha = abrir(QStringLiteral("DOC"));
    caja(ficha, "txtDescripcion")->setText(QStringLiteral("Cambiada"));
    responder.answer(ScriptedResponder::click(QStringLiteral("BotCancelar")));
    ficha->close();
    // The flush is needed although the card should survive: a delete posted by mistake would
    // otherwise stay pending and the check would pass wrongly.
    flushDeferredDeletes();
    ASSERT_FALSE(ficha.isNull()) << "Cancelar keeps the card";
    caja(ficha, "txtDescripcion")->setText(QStringLiteral("  "));
    // Two answers are used up in this order by one close: "Si" for the question, then the closing
    // of the message that refuses the blank description.
    responder.answer(ScriptedResponder::click(QStringLiteral("BotSi")));
    responder.answer(ScriptedResponder::closeBox());
    ficha->close();
    flushDeferredDeletes();
    ASSERT_FALSE(ficha.isNull()) << "a refused save at closing keeps the card open";
    EXPECT_EQ(mensajes().last(), MensajesClases::DescripcionObligatoria());
    responder.answer(ScriptedResponder::click(QStringLiteral("BotNo")));
    ficha->close();
    flushDeferredDeletes();
    EXPECT_TRUE(ficha.isNull());
    // Three closing attempts later the table still holds the text it started with.
    EXPECT_EQ(columna(QStringLiteral("DOC"), "CINCDES").toString(),
              QStringLiteral("Documentación incompleta"));

    // "Si" with a valid change saves and closes.
    QPointer<FichaClaseIncidencia> otra = abrir(QStringLiteral("DOC"));
    caja(otra, "txtDescripcion")->setText(QStringLiteral("Documentos"));
    responder.answer(ScriptedResponder::click(QStringLiteral("BotSi")));
    otra->close();
    flushDeferredDeletes();
    EXPECT_TRUE(otra.isNull());
    EXPECT_EQ(columna(QStringLiteral("DOC"), "CINCDES").toString(), QStringLiteral("Documentos"));
}

// Another workstation changed or deleted the class after the card read it: the save is refused, the typed
// values stay. A class deleted before the card read it closes the card with the lock message.
TEST_F(FichaClaseTest, AnotherWorkstationsChangeIsNeverOverwritten) {
    FichaClaseIncidencia* ficha = abrir(QStringLiteral("ENT"));
    caja(ficha, "txtDescripcion")->setText(QStringLiteral("Mía"));
    // The card has already read ENT, so its save must notice that the row no longer matches what
    // it read.
    otroPuesto(QStringLiteral("UPDATE KALCIN SET CINCDES = ? WHERE CIN1COD = 'ENT'"),
               {QStringLiteral("Suya")});
    responder.answer(ScriptedResponder::closeBox());
    pulsar(ficha, "BotGrabar");
    EXPECT_EQ(mensajes().last(), kBloqueo);
    // Neither side loses anything: the box keeps the typed text and the table keeps the other
    // user's.
    EXPECT_EQ(caja(ficha, "txtDescripcion")->text(), QStringLiteral("Mía"));
    EXPECT_EQ(columna(QStringLiteral("ENT"), "CINCDES").toString(), QStringLiteral("Suya"));

    FichaClaseIncidencia* otra = abrir(QStringLiteral("MAT"));
    caja(otra, "txtDescripcion")->setText(QStringLiteral("Mía"));
    otroPuesto(QStringLiteral("DELETE FROM KALCIN WHERE CIN1COD = ?"), {QStringLiteral("MAT")});
    responder.answer(ScriptedResponder::closeBox());
    pulsar(otra, "BotGrabar");
    EXPECT_EQ(mensajes().last(), kBorrado);
    // The refused save must not bring the deleted row back as a new one.
    EXPECT_FALSE(existeClase(QStringLiteral("MAT")));

    // Two new cards with one code: the later is told the code exists.
    FichaClaseIncidencia* primera = abrir({});
    // Both cards are open before either is saved, so N1 is free for both at that moment and the
    // clash can be found only when saving.
    FichaClaseIncidencia* segunda = abrir({});
    for (FichaClaseIncidencia* nueva : {primera, segunda}) {
        caja(nueva, "txtCodigo")->setText(QStringLiteral("N1"));
        caja(nueva, "txtDescripcion")
            ->setText(nueva == primera ? QStringLiteral("Primera") : QStringLiteral("Segunda"));
    }
    pulsar(primera, "BotGrabar");
    responder.answer(ScriptedResponder::closeBox());
    pulsar(segunda, "BotGrabar");
    EXPECT_EQ(mensajes().last(), DatabaseTexts::codeTaken());
    EXPECT_EQ(columna(QStringLiteral("N1"), "CINCDES").toString(), QStringLiteral("Primera"));

    run(QStringLiteral("DELETE FROM KALCIN WHERE CIN1COD = 'PRC'"));
    // The message appears while the card is being opened, so its answer is queued before abrir.
    responder.answer(ScriptedResponder::closeBox());
    QPointer<FichaClaseIncidencia> borrada = abrir(QStringLiteral("PRC"));
    // The card closes itself through later events, so the test waits up to kPatienceMs for the
    // pointer to turn null.
    EXPECT_TRUE(QTest::qWaitFor([&borrada] { return borrada.isNull(); }, kPatienceMs))
        << "the card of a deleted class closes";
    EXPECT_EQ(mensajes().last(), kBorrado);
}

// The code check of a new class whose read fails refuses the save with the read's own failure in the
// details (the class table gone, which they name).
TEST_F(FichaClaseTest, ACodeCheckThatCannotReadTellsItsFailure) {
    run(QStringLiteral("ALTER TABLE KALCIN RENAME TO KALCIN_FUERA"));
    FichaClaseIncidencia* ficha = abrir({});
    caja(ficha, "txtCodigo")->setText(QStringLiteral("NUE"));
    caja(ficha, "txtDescripcion")->setText(QStringLiteral("Nueva"));
    responder.answer(ScriptedResponder::closeBox());
    pulsar(ficha, "BotGrabar");
    // The table gets its name back before the count below, which needs it. The message checks read
    // what the responder recorded and are not affected.
    run(QStringLiteral("ALTER TABLE KALCIN_FUERA RENAME TO KALCIN"));
    EXPECT_EQ(mensajes().last(), DatabaseTexts::saveFailure());
    EXPECT_TRUE(responder.last().text(QStringLiteral("LabDetalle")).contains(QStringLiteral("KALCIN")))
        << responder.last().text(QStringLiteral("LabDetalle")).toStdString();
    EXPECT_EQ(valueOf(QStringLiteral("SELECT COUNT(*) FROM KALCIN WHERE CIN1COD = 'NUE'")).toInt(), 0);
}

} // namespace
