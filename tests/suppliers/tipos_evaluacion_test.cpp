/*
 * Drives the window of evaluation types by its buttons and compares three things: the rows it
 * lists, the rows of table KALTIE and the boxes it showed. Each test opens the window through the
 * fixture, edits or deletes in its list, and then reads the table by SQL to tell a pending change
 * from a stored one. The cases count on three types being stored beforehand, with codes 1 to 3.
 * Answers to boxes are queued in the responder before the click or close that brings the box up.
 */
#include "proveedores_fixture.h"

#include <foundation/database_texts.h>
#include <suppliers/mensajes_proveedores.h>
#include <suppliers/tipos_evaluacion.h>
#include <support/controls.h>

#include <QPointer>
#include <QPushButton>

using namespace dovra;
using namespace dovra::test;

namespace {

class CatalogoTipos : public ProveedoresTest {
protected:
    // The reference lasts only as long as the window: once it is closed and the deferred deletes
    // are flushed it dangles, so tests that look at the window after closing it hold a QPointer
    // instead.
    TiposEvaluacion& abrir() {
        lanzar("FIC_TIE");
        TiposEvaluacion* ventana = TiposEvaluacion::cargado();
        EXPECT_NE(ventana, nullptr);
        return *ventana;
    }
    // Finds the button by its object name; click() runs the connected slots before it returns, so
    // their effects can be checked on the next line.
    static void pulsar(QWidget& ventana, const char* boton) {
        control<QPushButton>(&ventana, QString::fromLatin1(boton))->click();
    }
    // Ends an in-place edit of the type's name with this text, as the list does; answers whether it took.
    static bool renombrar(TiposEvaluacion& ventana, const QString& codigo, const QString& nombre) {
        return ventana.lista().renameRow(ventana.lista().position(codigo), nombre);
    }
    // Reads the table and not the list, so a rename still pending in the window does not show
    // here.
    QString nombre(int codigo) {
        return valueOf(QStringLiteral("SELECT TIECDES FROM KALTIE WHERE TIE1COD = ?"), {codigo}).toString();
    }
};

TEST_F(CatalogoTipos, AddsNamesAndKeepsWithGrabar) {
    TiposEvaluacion& ventana = abrir();
    EXPECT_EQ(ventana.labTitulo->text(), QStringLiteral("Listado de tipos de evaluación"));
    EXPECT_EQ(ventana.lista().view(), RegisterList::View::Icons);
    pulsar(ventana, "botNuevo");
    pulsar(ventana, "botNuevo");
    // Skips the three stored types; both new rows carry the same name, so a repeated name is
    // accepted.
    EXPECT_EQ(codigos(ventana.lista()).mid(3),
              (QStringList{QStringLiteral("Sin nombre"), QStringLiteral("Sin nombre")}));
    EXPECT_EQ(ventana.lista().code(3), QStringLiteral("4")) << "keys from the counter";
    EXPECT_EQ(ventana.lista().code(4), QStringLiteral("5"));
    EXPECT_TRUE(ventana.booModificado());

    // The limit is 100 characters: 101 are refused, 100 taken, and an empty name is refused. The
    // order matters, as the last name taken is the one expected in the list and the table below;
    // its apostrophe must reach the table unchanged.
    const struct {
        QString texto;
        bool tomado;
    } casos[] = {{QString(), false},
                 {QString(101, u'x'), false},
                 {QString(100, u'y'), true},
                 {QStringLiteral("Auditoría de O'Neil"), true}};
    for (const auto& caso : casos) {
        EXPECT_EQ(renombrar(ventana, QStringLiteral("4"), caso.texto), caso.tomado) << caso.texto.size();
    }
    EXPECT_EQ(ventana.lista().text(3, 0), QStringLiteral("Auditoría de O'Neil"));
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM KALTIE")), 3) << "nothing committed before Grabar";
    pulsar(ventana, "BotGrabar");
    EXPECT_FALSE(ventana.booModificado());
    EXPECT_EQ(nombre(4), QStringLiteral("Auditoría de O'Neil"));
    EXPECT_EQ(nombre(5), QStringLiteral("Sin nombre"));
}

// Three selected, the middle one used by a supplier: the others go, the middle is told by its name.
TEST_F(CatalogoTipos, DeletesButTheTypesSuppliersHave) {
    run(QStringLiteral("INSERT INTO KALTIE (TIE1COD, TIECDES) VALUES (7, 'Libre A'), (8, 'Libre B')"));
    TiposEvaluacion& ventana = abrir();
    RegisterList& lista = ventana.lista();
    lista.select(lista.position(QStringLiteral("7")));
    lista.setSelected(lista.position(QStringLiteral("3")), true);
    // By order of selection (7, 3, 8) or by code (3, 7, 8), type 8 comes after the refused 3, so a
    // deletion that stopped at the refusal would leave it behind.
    lista.setSelected(lista.position(QStringLiteral("8")), true);
    responder.answer(ScriptedResponder::closeBox());
    pulsar(ventana, "BotBorrar");
    EXPECT_EQ(mensajes(),
              QStringList{MensajesProveedores::TipoReferenciado(QStringLiteral("Auditoría en origen"))});
    // Five rows less 7 and 8 leave three.
    EXPECT_EQ(codigos(lista).size(), 3);
    pulsar(ventana, "BotAceptar");
    flushDeferredDeletes();
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM KALTIE WHERE TIE1COD IN (3, 7, 8)")), 1);
}

TEST_F(CatalogoTipos, ClosingAsksAndFollowsTheAnswer) {
    QPointer<TiposEvaluacion> ventana = &abrir();
    ventana->close();
    // The closed window is destroyed only when deferred deletes run; without this the QPointer
    // would not yet be null.
    flushDeferredDeletes();
    EXPECT_TRUE(ventana.isNull()) << "nothing changed, nothing asked";
    EXPECT_TRUE(responder.shown().isEmpty());

    ventana = &abrir();
    // Without a rename that took, closing would ask nothing and the answer queued next would go
    // unused.
    ASSERT_TRUE(renombrar(*ventana, QStringLiteral("1"), QStringLiteral("Otro")));
    responder.answer(ScriptedResponder::click(QStringLiteral("BotCancelar")));
    ventana->close();
    flushDeferredDeletes();
    ASSERT_FALSE(ventana.isNull()) << "Cancelar keeps the window and its changes";
    EXPECT_TRUE(ventana->booModificado());
    responder.answer(ScriptedResponder::click(QStringLiteral("BotNo")));
    ventana->close();
    flushDeferredDeletes();
    EXPECT_TRUE(ventana.isNull());
    EXPECT_EQ(nombre(1), QStringLiteral("Homologado por calidad concertada")) << "No discards the rename";
}

// Two users rename one type: the later "Grabar" is refused, and answering "Si" at closing with that
// refusal keeps the window open.
TEST_F(CatalogoTipos, TheLaterOfTwoRenamesIsRefused) {
    QPointer<TiposEvaluacion> ventana = &abrir();
    ASSERT_TRUE(renombrar(*ventana, QStringLiteral("2"), QStringLiteral("Mío")));
    // Must come after the window has read the old name and before its "Grabar": that makes the
    // window's rename the later one.
    otroPuesto(QStringLiteral("UPDATE KALTIE SET TIECDES = ? WHERE TIE1COD = 2"), {QStringLiteral("Suyo")});
    responder.answer(ScriptedResponder::closeBox());
    pulsar(*ventana, "BotGrabar");
    EXPECT_EQ(nombre(2), QStringLiteral("Suyo"));
    EXPECT_TRUE(ventana->booModificado());
    // Two boxes come in turn: the question at closing, then the refusal of the save that "Si"
    // starts.
    responder.answer(ScriptedResponder::click(QStringLiteral("BotSi")));
    responder.answer(ScriptedResponder::closeBox());
    ventana->close();
    flushDeferredDeletes();
    EXPECT_FALSE(ventana.isNull());
    EXPECT_EQ(nombre(2), QStringLiteral("Suyo"));
}

// A reference check whose read fails stops the deletion with the read's own failure in the details (the
// supplier table gone, which they name), and the type stays.
TEST_F(CatalogoTipos, AReferenceCheckThatCannotReadTellsItsFailure) {
    run(QStringLiteral("INSERT INTO KALTIE (TIE1COD, TIECDES) VALUES (7, 'Libre A')"));
    // Done before the window opens, so the deletion's check for suppliers finds no table to read.
    run(QStringLiteral("ALTER TABLE KALPRO RENAME TO KALPRO_FUERA"));
    TiposEvaluacion& ventana = abrir();
    ventana.lista().select(ventana.lista().position(QStringLiteral("7")));
    responder.answer(ScriptedResponder::closeBox());
    pulsar(ventana, "BotBorrar");
    run(QStringLiteral("ALTER TABLE KALPRO_FUERA RENAME TO KALPRO"));
    EXPECT_EQ(mensajes().last(), DatabaseTexts::deleteFailure());
    EXPECT_TRUE(responder.last().text(QStringLiteral("LabDetalle")).contains(QStringLiteral("KALPRO")))
        << responder.last().text(QStringLiteral("LabDetalle")).toStdString();
    EXPECT_GE(ventana.lista().position(QStringLiteral("7")), 0) << "the type stays listed";
    EXPECT_EQ(nombre(7), QStringLiteral("Libre A"));
}

} // namespace
