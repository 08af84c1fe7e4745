#include "incidencias_fixture.h"

#include <foundation/database_texts.h>
#include <foundation/register_commands.h>
#include <incidences/clases_incidencias.h>
#include <incidences/ficha_clase_incidencia.h>
#include <incidences/mensajes_clases.h>
#include <support/controls.h>

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTest>

using namespace dovra;
using namespace dovra::test;

namespace {

class RegistroClases : public IncidenciasTest {
protected:
    ClasesIncidencias& abrir() {
        lanzar("FIC_CIN");
        ClasesIncidencias* ventana = ClasesIncidencias::cargado();
        EXPECT_NE(ventana, nullptr);
        return *ventana;
    }
    // Deletes the selection, answering "Si" and closing the given number of messages after it.
    void borrar(ClasesIncidencias& ventana, int avisos = 0) {
        responder.answer(ScriptedResponder::click(QStringLiteral("BotSi")));
        for (int i = 0; i < avisos; ++i) {
            responder.answer(ScriptedResponder::closeBox());
        }
        control<QPushButton>(&ventana, QStringLiteral("BotBorrar"))->click();
    }
    static QList<FichaClaseIncidencia*> fichas() {
        QList<FichaClaseIncidencia*> abiertas;
        for (QWidget* ventana : QApplication::topLevelWidgets()) {
            if (auto* ficha = qobject_cast<FichaClaseIncidencia*>(ventana); ficha && ficha->isVisible()) {
                abiertas << ficha;
            }
        }
        return abiertas;
    }
};

// Codes in the database's text order (10 before 9), the kind's name, an empty name for kind -1; the
// headers sort as texts and each further click reverses.
TEST_F(RegistroClases, ListsTheClassesAndSortsByTheHeaders) {
    ClasesIncidencias& ventana = abrir();
    EXPECT_EQ(ventana.windowTitle(), QStringLiteral("Clases de incidencias"));
    RegisterList& lista = ventana.lista();
    EXPECT_EQ(textos(lista),
              (QStringList{QStringLiteral("10"), QStringLiteral("9"), QStringLiteral("DOC"),
                           QStringLiteral("ENT"), QStringLiteral("MAT"), QStringLiteral("PRC")}));
    EXPECT_EQ(textos(lista, 2),
              (QStringList{QString(), QStringLiteral("Incidencias de proveedores"),
                           QStringLiteral("Sin tipo"), QStringLiteral("Reclamaciones de clientes"),
                           QStringLiteral("Incidencias de proveedores"),
                           QStringLiteral("Incidencias de procesos internos")}));
    lista.sortByColumn(1);
    EXPECT_EQ(lista.sortMark(1), QStringLiteral("A"));
    EXPECT_EQ(textos(lista).first(), QStringLiteral("DOC"));
    lista.sortByColumn(1);
    EXPECT_EQ(lista.sortMark(1), QStringLiteral("D"));
    EXPECT_EQ(textos(lista).first(), QStringLiteral("ENT"));
}

// The middle one of three is used by an incidence: the others go, it stays selected with one message,
// and the reference test ran in the transaction under the write lock.
TEST_F(RegistroClases, DeletesTheSelectionButAReferencedClass) {
    incidenciaDeClase(1, QStringLiteral("doc"));
    ClasesIncidencias& ventana = abrir();
    RegisterList& lista = ventana.lista();
    seleccionar(lista, {QStringLiteral("9"), QStringLiteral("DOC"), QStringLiteral("ENT")});
    borrar(ventana, 1);
    EXPECT_EQ(mensajes(), (QStringList{MensajesClases::PreguntaBorrar(),
                                       MensajesClases::Referenciada(QStringLiteral("DOC"))}));
    EXPECT_FALSE(existeClase(QStringLiteral("9")));
    EXPECT_TRUE(existeClase(QStringLiteral("DOC")));
    EXPECT_FALSE(existeClase(QStringLiteral("ENT")));
    EXPECT_EQ(textos(lista), (QStringList{QStringLiteral("10"), QStringLiteral("DOC"), QStringLiteral("MAT"),
                                          QStringLiteral("PRC")}));
    EXPECT_TRUE(lista.isSelected(lista.position(QStringLiteral("DOC"))));

    // Every row: the list ends empty.
    run(QStringLiteral("DELETE FROM KALINC"));
    lista.selectAll();
    borrar(ventana);
    EXPECT_EQ(lista.count(), 0);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM KALCIN")), 0);
}

// A code with a quote goes like any other; "No" changes nothing.
TEST_F(RegistroClases, AQuotedCodeIsDeletedAndNoKeepsEverything) {
    run(QStringLiteral("INSERT INTO KALCIN (CIN1COD, CINCDES, CINNTIP) VALUES ('O''K', 'Comilla', 0)"));
    ClasesIncidencias& ventana = abrir();
    RegisterList& lista = ventana.lista();
    seleccionar(lista, {QStringLiteral("O'K")});
    responder.answer(ScriptedResponder::click(QStringLiteral("BotNo")));
    control<QPushButton>(&ventana, QStringLiteral("BotBorrar"))->click();
    EXPECT_TRUE(existeClase(QStringLiteral("O'K")));
    borrar(ventana);
    EXPECT_FALSE(existeClase(QStringLiteral("O'K")));
    EXPECT_EQ(lista.position(QStringLiteral("O'K")), -1);
}

// An incidence recorded by another connection after the selection but before the commit: the whole
// delete rolls back, the failure is told and the list shows the file again.
TEST_F(RegistroClases, AFailedDeleteRollsBackAndReloads) {
    ClasesIncidencias& ventana = abrir();
    run(QStringLiteral("CREATE TRIGGER NO_BORRAR BEFORE DELETE ON KALCIN WHEN OLD.CIN1COD = 'MAT' "
                       "BEGIN SELECT RAISE(ABORT, 'no'); END"));
    seleccionar(ventana.lista(), {QStringLiteral("ENT"), QStringLiteral("MAT")});
    borrar(ventana, 1);
    EXPECT_EQ(mensajes().last(), DatabaseTexts::deleteFailure());
    EXPECT_TRUE(existeClase(QStringLiteral("ENT")));
    EXPECT_EQ(ventana.lista().count(), 6);
}

// Without the write grant: no new, delete or import; detail and export stay, and the keys do nothing.
// A grant taken away after the window opened refuses the delete when it runs.
TEST_F(RegistroClases, WithoutWriteAccessOnlyDetailAndExport) {
    soloLectura();
    ClasesIncidencias& ventana = abrir();
    for (const char* boton : {"botNuevo", "BotBorrar", "BotImportar"}) {
        EXPECT_FALSE(control<QPushButton>(&ventana, QString::fromLatin1(boton))->isVisible()) << boton;
    }
    for (const char* boton : {"botDetalle", "BotExportar", "BotCancelar"}) {
        EXPECT_TRUE(control<QPushButton>(&ventana, QString::fromLatin1(boton))->isVisible()) << boton;
    }
    ventana.lista().select(0);
    QTest::keyClick(ventana.lista().activeView(), Qt::Key_Delete);
    QTest::keyClick(ventana.lista().activeView(), Qt::Key_Insert);
    EXPECT_TRUE(responder.shown().isEmpty());
    EXPECT_TRUE(fichas().isEmpty());
    ventana.close();
    flushDeferredDeletes();

    session.strUsuario = QStringLiteral("admin");
    ClasesIncidencias& otra = abrir();
    run(QStringLiteral("UPDATE ACCPYF SET PYFBESC = 'F' WHERE FUN3COD = 'FIC_CIN' AND PER3COD = 1"));
    otra.lista().select(otra.lista().position(QStringLiteral("ENT")));
    borrar(otra, 1);
    EXPECT_TRUE(existeClase(QStringLiteral("ENT")));
}

// Space and a double click open the selected class's card; an empty list opens none.
TEST_F(RegistroClases, DetailOpensTheSelectedClassesCard) {
    ClasesIncidencias& ventana = abrir();
    RegisterList& lista = ventana.lista();
    lista.select(lista.position(QStringLiteral("MAT")));
    QTest::keyClick(lista.activeView(), Qt::Key_Space);
    QCoreApplication::processEvents();
    ASSERT_EQ(fichas().size(), 1);
    EXPECT_EQ(fichas().first()->windowTitle(), QStringLiteral("Clase incidencia - Material defectuoso"));
    control<QPushButton>(&ventana, QStringLiteral("botNuevo"))->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(fichas().size(), 2) << "every opening is a card of its own";

    run(QStringLiteral("DELETE FROM KALCIN"));
    ventana.close();
    for (FichaClaseIncidencia* ficha : fichas()) {
        ficha->close();
    }
    flushDeferredDeletes();
    ClasesIncidencias& vacia = abrir();
    QTest::keyClick(vacia.lista().activeView(), Qt::Key_Space);
    EXPECT_TRUE(fichas().isEmpty());
}

// A reference check whose read fails stops the run with the read's own failure in the details (the
// incidence table gone, which they name), and nothing is deleted.
TEST_F(RegistroClases, AReferenceCheckThatCannotReadTellsItsFailure) {
    run(QStringLiteral("ALTER TABLE KALINC RENAME TO KALINC_FUERA"));
    ClasesIncidencias& ventana = abrir();
    seleccionar(ventana.lista(), {QStringLiteral("ENT")});
    borrar(ventana, 1);
    run(QStringLiteral("ALTER TABLE KALINC_FUERA RENAME TO KALINC"));
    EXPECT_EQ(mensajes().last(), DatabaseTexts::deleteFailure());
    EXPECT_TRUE(responder.last().text(QStringLiteral("LabDetalle")).contains(QStringLiteral("KALINC")))
        << responder.last().text(QStringLiteral("LabDetalle")).toStdString();
    EXPECT_TRUE(existeClase(QStringLiteral("ENT")));
}

} // namespace
