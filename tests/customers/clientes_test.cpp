/*
 * Drives the customer register through its buttons, its keys and Actualizar, then checks the list,
 * the table, the messages and the cards that opened. RegistroClientes opens the window through its
 * registered functionality, as the program would. Cards are independent windows, found by walking
 * the application's top-level widgets, and they read their record only after events have been
 * processed. Confirmations are modal, so their answer is queued before the click or key that
 * raises them.
 */
#include "clientes_fixture.h"

#include <customers/clientes.h>
#include <customers/ficha_cliente.h>
#include <customers/funcionalidades_customers.h>
#include <customers/mensajes_clientes.h>
#include <foundation/funcionalidades.h>
#include <foundation/general.h>
#include <foundation/register_commands.h>
#include <foundation/twips.h>
#include <support/controls.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

using namespace dovra;
using namespace dovra::test;

namespace {

// The customer register on the sample company, opened as the functionality FIC_CLI.
class RegistroClientes : public ClientesTest {
protected:
    // Closes the cards as well as the register, which is all the base class looks for, and does so
    // before calling it, because the base then flushes the deferred deletes. The loop walks a copy
    // of the widget list, so closing windows does not disturb it.
    void TearDown() override {
        for (QWidget* ventana : QApplication::topLevelWidgets()) {
            if (qobject_cast<FichaCliente*>(ventana) || qobject_cast<Clientes*>(ventana)) {
                ventana->close();
            }
        }
        ClientesTest::TearDown();
    }

    // Registers the customer functionalities before looking up FIC_CLI, then runs the action found
    // and returns the window it loaded. A test may call it again after closing the first window.
    Clientes& abrir() {
        customers::registrarCustomers();
        const FunctionalityAction* abrir = funcionalidadRegistrada(QStringLiteral("FIC_CLI"));
        EXPECT_NE(abrir, nullptr);
        (*abrir)(session);
        Clientes* ventana = Clientes::cargado();
        EXPECT_NE(ventana, nullptr);
        return *ventana;
    }

    // Sends the key to the list's active view, so the list's own key handling is tested and not a
    // button.
    static void pulsar(RegisterList& lista, Qt::Key tecla) { QTest::keyClick(lista.activeView(), tecla); }

    // Only visible cards count, so one that is closed but still waiting to be deleted is left out.
    // Qt promises no order for top-level widgets, so tests must not rely on a card's position
    // here.
    static QList<FichaCliente*> fichas() {
        QList<FichaCliente*> abiertas;
        for (QWidget* ventana : QApplication::topLevelWidgets()) {
            if (auto* ficha = qobject_cast<FichaCliente*>(ventana); ficha && ficha->isVisible()) {
                abiertas << ficha;
            }
        }
        return abiertas;
    }
};

TEST_F(RegistroClientes, AbreConLosCodigosEnOrdenNumerico) {
    anadir(QStringLiteral("100"), QStringLiteral("Cien"), QStringLiteral("2003-12-31"));
    anadir(QStringLiteral("A7"), QStringLiteral("Letra"));
    // Twenty characters fill the whole padded width, so this code has no blanks in front and sorts
    // last.
    anadir(QString(20, QLatin1Char('2')), QStringLiteral("Muy largo"));
    Clientes& ventana = abrir();
    EXPECT_EQ(ventana.windowTitle(), QStringLiteral("Clientes"));
    EXPECT_EQ(ventana.labTitulo->text(), QStringLiteral("Listado de clientes"));
    RegisterList& lista = ventana.lista();
    // Padded with blanks to 20 characters: fewer characters, more blanks in front.
    const QStringList abierta{"1", "2", "9", "10", "A7", "100", QString(20, QLatin1Char('2'))};
    // 10 and A7 both get 18 blanks in front and 1 comes before A; 100 gets only 17, so it follows
    // them both.
    EXPECT_EQ(codigos(lista), abierta);
    EXPECT_EQ(lista.selectedCodes(), QStringList{"1"});
    for (int columna = 0; columna < lista.model().columnCount(); ++columna) {
        EXPECT_TRUE(lista.sortMark(columna).isEmpty()) << "no header shows a mark at opening";
    }

    // The first sort by the code column is ascending and matches the opening order; the second
    // reverses it and leaves the mark D.
    lista.sortByColumn(0);
    EXPECT_EQ(codigos(lista), abierta);
    lista.sortByColumn(0);
    QStringList descendente = abierta;
    std::reverse(descendente.begin(), descendente.end());
    EXPECT_EQ(codigos(lista), descendente);
    EXPECT_EQ(lista.sortMark(0), QStringLiteral("D"));

    const int dos = lista.position(QStringLiteral("2"));
    EXPECT_EQ(lista.text(dos, 13), QStringLiteral("Distribuciones Ebro, S.A."))
        << "the principal by its name";
    EXPECT_EQ(lista.text(dos, 15), General::shortDateText(QDate(2020, 6, 15)));
    EXPECT_EQ(imagen(lista, QStringLiteral("10")), QStringLiteral("BAJA"));
    EXPECT_EQ(imagen(lista, QStringLiteral("9")), QStringLiteral("CLIENTE"));
    EXPECT_EQ(lista.text(lista.position(QStringLiteral("9")), 1), QStringLiteral("L'Horta Conservas, S.A."));
}

TEST_F(RegistroClientes, LasFechasSeOrdenanPorSuFecha) {
    vaciar();
    anadir(QStringLiteral("1"), QStringLiteral("Uno"), QStringLiteral("2004-01-05"));
    anadir(QStringLiteral("2"), QStringLiteral("Dos"), QStringLiteral("2003-12-31"),
           QStringLiteral("2025-03-05"));
    anadir(QStringLiteral("3"), QStringLiteral("Tres"));
    RegisterList& lista = abrir().lista();
    lista.sortByColumn(15);
    // Sorted as text in day, month, year order, 05/01/2004 would come before 31/12/2003; sorted as
    // dates, customer 2 comes before customer 1.
    EXPECT_EQ(codigos(lista), (QStringList{"3", "2", "1"})) << "without a date first, then by the date";
    lista.sortByColumn(16);
    // Customer 2 is the only one with a retirement date, so the two blanks go ahead of it.
    EXPECT_EQ(codigos(lista).last(), QStringLiteral("2"));
    // Sorting by another column clears the mark of the previous one.
    EXPECT_TRUE(lista.sortMark(15).isEmpty());
}

TEST_F(RegistroClientes, SinEscrituraSoloMiraYExporta) {
    soloLectura();
    Clientes& ventana = abrir();
    // Listed from top to bottom, because the position check below uses each name's index.
    const QStringList visibles{"botDetalle", "BotExportar", "botExpVCard", "BotCancelar"};
    for (const char* nombre : {"botDetalle", "botNuevo", "BotBorrar", "botBaja", "BotImportar", "BotExportar",
                               "botExpVCard", "BotCancelar"}) {
        EXPECT_EQ(control<QPushButton>(&ventana, QLatin1String(nombre))->isVisible(),
                  visibles.contains(QLatin1String(nombre)))
            << nombre;
    }
    for (int i = 0; i < visibles.size(); ++i) {
        // The visible buttons close up over the hidden ones: the tops fall at 840, 1320, 1800 and
        // 2280 twips.
        EXPECT_EQ(control<QPushButton>(&ventana, visibles[i])->y(), twips(840 + 480 * i))
            << "packed without gaps";
    }
    for (const char* item : {"mnuNuevo", "mnuBorrar", "mnuBaja", "mnuImportar"}) {
        EXPECT_FALSE(ventana.comandos().item(QLatin1String(item))->isVisible()) << item;
    }
    RegisterList& lista = ventana.lista();
    // The keys must obey the profile too, since hiding the buttons does not by itself stop Delete
    // and Insert: no question, no card, and the four customers remain.
    pulsar(lista, Qt::Key_Delete);
    pulsar(lista, Qt::Key_Insert);
    EXPECT_TRUE(responder.shown().isEmpty());
    EXPECT_TRUE(fichas().isEmpty());
    EXPECT_EQ(lista.count(), 4);

    pulsar(lista, Qt::Key_Space);
    ASSERT_EQ(fichas().size(), 1) << "the detail still opens the card";
    EXPECT_EQ(fichas().first()->windowTitle(), QStringLiteral("Cliente - Distribuciones Ebro, S.A."));
}

TEST_F(RegistroClientes, NuevoAbreFichasIndependientesYDetalleLaDelActual) {
    Clientes& ventana = abrir();
    control<QPushButton>(&ventana, QStringLiteral("botNuevo"))->click();
    control<QPushButton>(&ventana, QStringLiteral("botNuevo"))->click();
    // Each card reads its record once its show has been handled.
    QCoreApplication::processEvents();
    ASSERT_EQ(fichas().size(), 2);
    EXPECT_EQ(fichas().first()->windowTitle(), QStringLiteral("Cliente - Nuevo"));
    // Nothing has been saved yet, so whichever card comes first proposes 11, one more than the
    // highest sample code, 10.
    EXPECT_EQ(control<QLineEdit>(fichas().first(), QStringLiteral("txtCodigo"))->text(),
              QStringLiteral("11"));

    RegisterList& lista = ventana.lista();
    lista.select(lista.position(QStringLiteral("9")));
    control<QPushButton>(&ventana, QStringLiteral("botDetalle"))->click();
    QCoreApplication::processEvents();
    ASSERT_EQ(fichas().size(), 3);
    // The card is looked for by its code, because the order of the open windows is not fixed.
    bool hallada = false;
    for (FichaCliente* ficha : fichas()) {
        hallada |= control<QLineEdit>(ficha, QStringLiteral("txtCodigo"))->text() == QLatin1String("9");
    }
    EXPECT_TRUE(hallada);
}

TEST_F(RegistroClientes, UnaListaVaciaNoAbreDetalle) {
    vaciar();
    RegisterList& lista = abrir().lista();
    EXPECT_EQ(lista.count(), 0);
    EXPECT_TRUE(lista.selectedCodes().isEmpty());
    pulsar(lista, Qt::Key_Space);
    EXPECT_TRUE(fichas().isEmpty());
    EXPECT_TRUE(responder.shown().isEmpty());
}

TEST_F(RegistroClientes, BorrarDejaElReferenciadoYSigueConLosDemas) {
    // An incidence that names customer 2 is what blocks its deletion.
    run(QStringLiteral("INSERT INTO KALINC (INC1COD, CLI2COD) VALUES (1, '2')"));
    Clientes& ventana = abrir();
    RegisterList& lista = ventana.lista();
    lista.selectAll();
    // Leaves 1, 2 and 9 selected, with the referenced customer in the middle, so the test shows
    // that the deletion goes on after a refusal.
    lista.setSelected(lista.position(QStringLiteral("10")), false);

    responder.answer(ScriptedResponder::click(QStringLiteral("BotSi")));
    control<QPushButton>(&ventana, QStringLiteral("BotBorrar"))->click();
    // One confirmation covers the whole selection; after it, only the refused customer gets a
    // message.
    EXPECT_EQ(mensajes(), (QStringList{MensajesClientes::ConfirmarBorrado(),
                                       MensajesClientes::BorradoReferenciado(QStringLiteral("2"))}));
    EXPECT_FALSE(existe(QStringLiteral("1")));
    EXPECT_TRUE(existe(QStringLiteral("2")));
    EXPECT_FALSE(existe(QStringLiteral("9")));
    EXPECT_EQ(codigos(lista), (QStringList{"2", "10"}));
    // Customer 2 keeps its selection because it was not deleted. Customer 10 was unselected before
    // and is selected now because it moved up into the place of 9, the last one deleted.
    EXPECT_EQ(lista.selectedCodes(), (QStringList{"2", "10"})) << "the row now at the last deleted place";
}

// The table unreadable: at load the window says it could not read the table and opens empty; a refill
// after a failed command says it could not reach it.
TEST_F(RegistroClientes, UnaTablaIlegibleSeDiceAlAbrirYAlRellenar) {
    // Renaming the table makes reading it fail but keeps its rows, so it can be put back
    // afterwards.
    run(QStringLiteral("ALTER TABLE KALCLI RENAME TO KALCLI_FUERA"));
    Clientes& ventana = abrir();
    EXPECT_EQ(mensajes(), QStringList{MensajesClientes::ErrorLeer()});
    EXPECT_EQ(ventana.lista().count(), 0);
    run(QStringLiteral("ALTER TABLE KALCLI_FUERA RENAME TO KALCLI"));
    ventana.close();
    // The closed window has to be really gone, so that the next opening starts with a fresh load
    // of the restored table.
    flushDeferredDeletes();

    Clientes& otra = abrir();
    otra.lista().selectAll();
    // The rows are already loaded and selected, so the failure now hits the delete command and the
    // refill that follows it.
    run(QStringLiteral("ALTER TABLE KALCLI RENAME TO KALCLI_FUERA"));
    responder.answer(ScriptedResponder::click(QStringLiteral("BotSi")));
    control<QPushButton>(&otra, QStringLiteral("BotBorrar"))->click();
    // The confirmation and earlier messages come first, so only the last one is compared. If there
    // were none, value would give an empty string instead of reading out of range.
    EXPECT_EQ(mensajes().value(mensajes().size() - 1), MensajesClientes::ErrorCargar());
}

TEST_F(RegistroClientes, BorrarSinSeleccionPreguntaYNoHaceNada) {
    RegisterList& lista = abrir().lista();
    lista.selectAll();
    // Opening selects the first row, so everything is selected and then inverted to leave no
    // selection at all.
    lista.invertSelection();
    ASSERT_TRUE(lista.selectedCodes().isEmpty());
    responder.answer(ScriptedResponder::click(QStringLiteral("BotSi")));
    pulsar(lista, Qt::Key_Delete);
    // The question is asked before the selection is looked at, and answering yes to it deletes
    // nothing.
    EXPECT_EQ(mensajes(), QStringList{MensajesClientes::ConfirmarBorrado()});
    EXPECT_EQ(lista.count(), 4);
}

TEST_F(RegistroClientes, RetirarYReadmitirEnUnaPasada) {
    Clientes& ventana = abrir();
    RegisterList& lista = ventana.lista();
    // Customer 9 is active and 10 is retired, so a single click must move each of them the
    // opposite way.
    lista.select(lista.position(QStringLiteral("9")));
    lista.setSelected(lista.position(QStringLiteral("10")), true);
    control<QPushButton>(&ventana, QStringLiteral("botBaja"))->click();
    EXPECT_TRUE(responder.shown().isEmpty());

    EXPECT_EQ(columna(QStringLiteral("9"), QStringLiteral("CLIDBAJ")).toString(),
              QDate::currentDate().toString(Qt::ISODate));
    // Readmission stores a null, not an empty text.
    EXPECT_TRUE(columna(QStringLiteral("10"), QStringLiteral("CLIDBAJ")).isNull());
    // Both directions record the user who made the change.
    for (const char* codigo : {"9", "10"}) {
        EXPECT_EQ(columna(QLatin1String(codigo), QStringLiteral("MOD2USU")).toString(),
                  QStringLiteral("mgarcia"));
    }
    EXPECT_EQ(imagen(lista, QStringLiteral("9")), QStringLiteral("BAJA"));
    EXPECT_EQ(lista.text(lista.position(QStringLiteral("9")), 16),
              General::shortDateText(QDate::currentDate()));
    EXPECT_EQ(imagen(lista, QStringLiteral("10")), QStringLiteral("CLIENTE"));
    EXPECT_TRUE(lista.text(lista.position(QStringLiteral("10")), 16).isEmpty());
    EXPECT_EQ(lista.text(lista.position(QStringLiteral("10")), 15),
              General::shortDateText(QDate(2018, 9, 20)))
        << "the registration date stays";
}

TEST_F(RegistroClientes, RetirarUnoQueOtroBorroLoQuitaYSigue) {
    Clientes& ventana = abrir();
    RegisterList& lista = ventana.lista();
    lista.select(lista.position(QStringLiteral("1")));
    lista.setSelected(lista.position(QStringLiteral("9")), true);
    // The row goes from the table after it was selected, so the register still lists a customer
    // that no longer exists.
    run(QStringLiteral("DELETE FROM KALCLI WHERE CLI1COD = '1'"));
    control<QPushButton>(&ventana, QStringLiteral("botBaja"))->click();
    EXPECT_EQ(mensajes(), QStringList{MensajesClientes::BajaDeBorrado(QStringLiteral("1"))});
    EXPECT_EQ(lista.position(QStringLiteral("1")), -1);
    // The missing customer comes first in the selection, so a date on 9 proves that the pass went
    // on after the message.
    EXPECT_FALSE(columna(QStringLiteral("9"), QStringLiteral("CLIDBAJ")).isNull());
}

TEST_F(RegistroClientes, ActualizarSustituyeAnadeOQuitaUnaFila) {
    Clientes& ventana = abrir();
    RegisterList& lista = ventana.lista();
    ClienteFila cliente;
    cliente.CLI1COD = QStringLiteral("9");
    cliente.CLICNOM = QStringLiteral("Nuevo nombre");
    cliente.CLIDBAJ = QDate(2025, 3, 5);
    cliente.principal = QStringLiteral("Distribuciones Ebro, S.A.");
    // With false as second argument the row is replaced or added; with true it is removed.
    ventana.Actualizar(cliente, false);
    const int nueve = lista.position(QStringLiteral("9"));
    EXPECT_EQ(lista.text(nueve, 1), QStringLiteral("Nuevo nombre"));
    // The record leaves this field unset, so the old text must be cleared and not kept.
    EXPECT_EQ(lista.text(nueve, 2), QString()) << "every cell takes the new values";
    EXPECT_EQ(lista.text(nueve, 13), QStringLiteral("Distribuciones Ebro, S.A."));
    EXPECT_EQ(imagen(lista, QStringLiteral("9")), QStringLiteral("BAJA"));
    EXPECT_EQ(lista.selectedCodes(), QStringList{"9"});

    // No row has this code, so the same call now adds one, making five, and selects it.
    cliente.CLI1COD = QStringLiteral("77");
    ventana.Actualizar(cliente, false);
    EXPECT_EQ(lista.count(), 5);
    EXPECT_EQ(lista.selectedCodes(), QStringList{"77"});
    ventana.Actualizar(cliente, true);
    EXPECT_EQ(lista.count(), 4);
    ventana.Actualizar(cliente, true);
    EXPECT_EQ(lista.count(), 4) << "a code without a row changes nothing";
}

} // namespace
