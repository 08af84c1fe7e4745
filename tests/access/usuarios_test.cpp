/*
 * Tests the users register through its window: what the list shows, how it sorts, its menu and
 * views, and the commands that delete employees or retire and reinstate them. Each test prepares
 * the rows, the grant and the logged-in user first, and only then asks registro() for the window.
 * Commands are driven by button clicks or by keys sent to the list's active view, with the answers
 * to their questions queued beforehand. The outcome is then checked on both sides, in the table
 * and in the list, which must agree without the window being reopened.
 */
#include "ficha_fixture.h"

#include <access/funcionalidades_access.h>
#include <access/mensajes_usuarios.h>
#include <access/usuarios.h>
#include <foundation/funcionalidades.h>
#include <foundation/general.h>
#include <foundation/register_list.h>
#include <foundation/twips.h>
#include <support/controls.h>
#include <support/deferred_deletes.h>
#include <support/session_fixture.h>

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <algorithm>

using namespace dovra;
using namespace dovra::test;

namespace {

// The users register on the sample company.
class RegistroUsuarios : public FichaTest {
protected:
    // Logs in as jlopez, whose profile is given the employees to look at (escritura false) or to change.
    void comoJlopez(bool escritura) {
        // The grant belongs to profile 3 and not to the user, so it reaches every employee with
        // that profile. OR REPLACE lets it overwrite a grant the sample may already hold,
        // whichever way that one was set.
        run(QStringLiteral("INSERT OR REPLACE INTO ACCPYF (PER3COD, FUN3COD, PYFBESC, ESP2COD) "
                           "VALUES (3, 'PER_USU', ?, 0)"),
            {escritura ? QStringLiteral("T") : QStringLiteral("F")});
        session.strUsuario = QStringLiteral("jlopez");
    }

    // Walks the positions as displayed, so after a sort it gives the sorted order.
    static QStringList codigos(const RegisterList& lista) {
        QStringList mostrados;
        for (int at = 0; at < lista.count(); ++at) {
            mostrados << lista.code(at);
        }
        return mostrados;
    }

    // Goes through the model by code, so the answer does not depend on how the list is sorted at
    // the time.
    static QString imagen(RegisterList& lista, const QString& codigo) {
        return lista.model().row(lista.model().rowOfCode(codigo)).image;
    }

    static void pulsar(RegisterList& lista, Qt::Key tecla) { QTest::keyClick(lista.activeView(), tecla); }
};

TEST_F(RegistroUsuarios, ListaLosEmpleadosConSusCodigosComoDato) {
    Usuarios& ventana = registro();
    RegisterList& lista = ventana.lista();
    EXPECT_TRUE(ventana.isVisible());
    EXPECT_EQ(ventana.windowTitle(), QStringLiteral("Usuarios"));
    EXPECT_EQ(ventana.labTitulo->text(), QStringLiteral("Listado de empleados"));
    EXPECT_EQ(codigos(lista), (QStringList{"admin", "asanz", "cmoreno", "dnavarro", "eortiz", "fblasco",
                                           "imarin", "jlopez", "lruiz", "mgarcia", "poneil", "rmartin"}))
        << "in code order, unsorted";

    // Two numberings are in play: position() gives the place in the list, which text() takes, and
    // rowOfCode() the row in the model, which index() takes. They are looked up separately and
    // must not be exchanged.
    const int mgarcia = lista.position(QStringLiteral("mgarcia"));
    const QModelIndex nombre = lista.model().index(lista.model().rowOfCode(QStringLiteral("mgarcia")), 1);
    // The code is asked of the name's cell, in column 1, so it must be carried as data and not
    // only as the text of its own column.
    EXPECT_EQ(lista.model().data(nombre, RegisterModel::kCodeRole).toString(), QStringLiteral("mgarcia"));
    EXPECT_EQ(lista.text(mgarcia, 1), QStringLiteral("María García Pérez"));
    EXPECT_EQ(lista.text(mgarcia, 4), QStringLiteral("mgarcia@ejemplo.example"));
    EXPECT_EQ(lista.text(mgarcia, 15), General::shortDateText(QDate(2020, 3, 2)));
    EXPECT_FALSE(lista.text(mgarcia, 2).isEmpty()) << "the position by its description";
    EXPECT_FALSE(lista.text(mgarcia, 3).isEmpty()) << "the profile by its description";
    EXPECT_TRUE(lista.text(lista.position(QStringLiteral("asanz")), 3).isEmpty()) << "profile 0 is none";

    // The image depends on two facts: a leaving date gives BAJA and comes before the rest, then a
    // user gives USUARIO and anyone else EMPLEADO.
    EXPECT_EQ(imagen(lista, QStringLiteral("admin")), QStringLiteral("USUARIO"));
    EXPECT_EQ(imagen(lista, QStringLiteral("asanz")), QStringLiteral("EMPLEADO"));
    EXPECT_EQ(imagen(lista, QStringLiteral("rmartin")), QStringLiteral("BAJA")) << "retired, though a user";
    EXPECT_EQ(lista.text(lista.position(QStringLiteral("rmartin")), 16),
              General::shortDateText(QDate(2024, 10, 31)));
}

// A date column sorts by the date, not by its text, with the rows without one first.
TEST_F(RegistroUsuarios, LasFechasSeOrdenanPorLaFecha) {
    // The six employees the cases sort, alone in the list.
    run(QStringLiteral("DELETE FROM ACCUSU WHERE USU1COD NOT IN ('admin', 'asanz', 'jlopez', 'mgarcia', "
                       "'poneil', 'rmartin')"));
    // With no ELSE, the CASE sets the date of jlopez, poneil and rmartin to null. The other three
    // are picked to tell the two orders apart: written day first with two digits, 01/12/1990,
    // 05/01/1990 and 20/12/1989 would sort as asanz, admin, mgarcia, the exact reverse of the
    // order by date.
    run(QStringLiteral("UPDATE ACCUSU SET USUDFEN = CASE USU1COD WHEN 'admin' THEN '1990-01-05' "
                       "WHEN 'mgarcia' THEN '1989-12-20' WHEN 'asanz' THEN '1990-12-01' END"));
    struct Caso {
        int columna;
        QStringList ascendente;
    };
    // In column 13 the first three names are the undated rows, put in alphabetical order because
    // the test sorts them so before comparing; mgarcia (1989), admin (January 1990) and asanz
    // (December 1990) follow. In column 15 all six have a date.
    const Caso casos[] = {
        {13, {"jlopez", "poneil", "rmartin", "mgarcia", "admin", "asanz"}},
        {15, {"admin", "mgarcia", "rmartin", "jlopez", "asanz", "poneil"}},
    };
    RegisterList& lista = registro().lista();
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.columna);
        // The first sort on a column is ascending and a second one on the same column turns it
        // round, so the two calls in this loop depend on their order.
        lista.sortByColumn(caso.columna);
        EXPECT_EQ(lista.sortMark(caso.columna), QStringLiteral("A"));
        QStringList mostrados = codigos(lista);
        // Rows without a date come first, in any order among themselves.
        const qsizetype sinFecha = caso.columna == 13 ? 3 : 0;
        // Only the undated rows at the front are put in a fixed order; the dated ones stay as the
        // list gave them. For column 15 the range is empty and nothing moves.
        std::sort(mostrados.begin(), mostrados.begin() + sinFecha);
        EXPECT_EQ(mostrados, caso.ascendente);

        lista.sortByColumn(caso.columna);
        EXPECT_EQ(lista.sortMark(caso.columna), QStringLiteral("D"));
        QStringList descendente = codigos(lista);
        // Descending order leaves the undated rows last, so reversing brings them to the front
        // again. For column 13, asanz, admin, mgarcia and the three undated become the three
        // undated, mgarcia, admin, asanz, which one expected list can check.
        std::reverse(descendente.begin(), descendente.end());
        std::sort(descendente.begin(), descendente.begin() + sinFecha);
        EXPECT_EQ(descendente, caso.ascendente);
    }
    EXPECT_TRUE(lista.sortMark(13).isEmpty()) << "another header's click takes the mark away";
}

// The popup's entries in their groups: the row commands, the workbook, the vCard, the selection, the views.
TEST_F(RegistroUsuarios, ElMenuEmergenteSeparaSusGrupos) {
    QStringList entradas;
    for (const QAction* entrada : control<QMenu>(&registro(), QStringLiteral("mnuEdicion"))->actions()) {
        // The part after a tab in an action's text is its shortcut, so only what precedes it is
        // compared. A text without a tab comes back whole.
        entradas << (entrada->isSeparator() ? QStringLiteral("-") : entrada->text().section(u'\t', 0, 0));
    }
    EXPECT_EQ(entradas, (QStringList{"Detalle ...", "Nuevo ...", "Borrar", "Dar de baja", "-",
                                     "Importar desde Excel ...", "Exportar a Excel", "-", "Exportar a vCard",
                                     "-", "Seleccionar todo", "Invertir selección", "-", "Ver", "Alinear"}));
}

TEST_F(RegistroUsuarios, LasVistasCompartenLaSeleccion) {
    Usuarios& ventana = registro();
    RegisterList& lista = ventana.lista();
    lista.select(lista.position(QStringLiteral("jlopez")));
    // select leaves jlopez as the selection and setSelected adds poneil to it, so there are two
    // rows to carry from view to view.
    lista.setSelected(lista.position(QStringLiteral("poneil")), true);
    const QItemSelectionModel* seleccion = lista.activeView()->selectionModel();
    for (int vista = 0; vista < 4; ++vista) {
        SCOPED_TRACE(vista);
        control<QPushButton>(&ventana, QStringLiteral("botVista(%1)").arg(vista))->click();
        // Comparing the pointers proves that the views share one selection model; equal codes
        // alone would also fit a selection copied at each change.
        EXPECT_EQ(lista.activeView()->selectionModel(), seleccion);
        EXPECT_EQ(lista.selectedCodes(), (QStringList{"jlopez", "poneil"}));
    }
}

TEST_F(RegistroUsuarios, SinEscrituraSuprimirEInsertarNoHacenNada) {
    comoJlopez(false);
    Usuarios& ventana = registro();
    RegisterList& lista = ventana.lista();
    EXPECT_FALSE(control<QPushButton>(&ventana, QStringLiteral("BotBorrar"))->isVisible());
    EXPECT_FALSE(control<QPushButton>(&ventana, QStringLiteral("botBaja"))->isVisible());
    EXPECT_FALSE(control<QPushButton>(&ventana, QStringLiteral("botNuevo"))->isVisible());
    // The buttons stand 480 twips apart from 840 down. With three hidden, the detail button is at
    // 840, the workbook export at 1320 and the close button at 2280, which leaves one place, at
    // 1800, between the last two.
    EXPECT_EQ(control<QPushButton>(&ventana, QStringLiteral("botDetalle"))->y(), twips(840));
    // The exports stay for every user; the close button moves up under them into the freed places.
    EXPECT_EQ(control<QPushButton>(&ventana, QStringLiteral("BotExportar"))->y(), twips(840 + 480));
    EXPECT_EQ(control<QPushButton>(&ventana, QStringLiteral("BotCancelar"))->y(), twips(840 + 3 * 480))
        << "the close button moves up into the freed place";

    const int empleados = lista.count();
    lista.select(lista.position(QStringLiteral("poneil")));
    // The hidden buttons do not stop the keys, so the commands themselves have to refuse. A
    // selected row makes sure that Delete has something it could act on.
    pulsar(lista, Qt::Key_Delete);
    pulsar(lista, Qt::Key_Insert);
    EXPECT_TRUE(responder.shown().isEmpty()) << "no question asked";
    EXPECT_TRUE(existe(QStringLiteral("poneil")));
    EXPECT_EQ(lista.count(), empleados);
}

TEST_F(RegistroUsuarios, SuprimirBorraLosSeleccionadosTrasPreguntar) {
    RegisterList& lista = registro().lista();
    QStringList restantes = codigos(lista);
    // asanz needs a row after it, because the last check expects the selection to pass to the row
    // that moves up. The assertions end the test before at(sitio) could go out of range; here
    // sitio is 1 and the row moving up is cmoreno.
    const qsizetype sitio = restantes.indexOf(QStringLiteral("asanz"));
    ASSERT_GE(sitio, 0);
    ASSERT_LT(sitio + 1, restantes.size());
    restantes.removeAt(sitio);
    lista.select(lista.position(QStringLiteral("asanz")));

    // The answer is queued before the key is pressed, as the question comes up while the key is
    // being handled.
    responder.answer(ScriptedResponder::click(QStringLiteral("BotNo")));
    pulsar(lista, Qt::Key_Delete);
    EXPECT_EQ(mensajes(), QStringList{MensajesUsuarios::ConfirmarBorrado()});
    EXPECT_TRUE(existe(QStringLiteral("asanz"))) << "No deletes nothing";

    responder.answer(ScriptedResponder::click(QStringLiteral("BotSi")));
    pulsar(lista, Qt::Key_Delete);
    EXPECT_FALSE(existe(QStringLiteral("asanz")));
    EXPECT_EQ(codigos(lista), restantes);
    // Once asanz has gone, the same index in the remaining codes names its successor.
    EXPECT_EQ(lista.selectedCodes(), QStringList{restantes.at(sitio)}) << "the row now in its place";
}

TEST_F(RegistroUsuarios, NadieSeBorraASiMismo) {
    // A user whom nothing refers to, so that only being the one logged in stops the delete.
    run(QStringLiteral(
        "INSERT INTO ACCUSU (USU1COD, USUCNOM, USUBUSU, PER2COD) VALUES ('lgil', 'Luis Gil', 'T', 3)"));
    // Called for its grant to profile 3, which lgil has too; the user it logs in is replaced on
    // the next line. Without the right to change employees, the delete would stop before reaching
    // the check under test.
    comoJlopez(true);
    session.strUsuario = QStringLiteral("LGIL");
    RegisterList& lista = registro().lista();
    const int empleados = lista.count();
    lista.select(lista.position(QStringLiteral("lgil")));
    responder.answer(ScriptedResponder::click(QStringLiteral("BotSi")));
    pulsar(lista, Qt::Key_Delete);
    // Two messages are expected in this order: the refusal comes only after the question has been
    // answered with yes.
    EXPECT_EQ(mensajes().join(QLatin1Char('\n')).toStdString(),
              (QStringList{MensajesUsuarios::ConfirmarBorrado(),
                           QStringLiteral("No se puede borrar a sí mismo, debe ser borrado por otro "
                                          "usuario con los privilegios de acceso suficientes.")})
                  .join(QLatin1Char('\n'))
                  .toStdString())
        << "the codes compare without regard to case";
    EXPECT_TRUE(existe(QStringLiteral("lgil")));
    EXPECT_EQ(lista.count(), empleados);
    // A refused delete leaves the selection where it was, unlike a completed one, which moves it
    // to the next row.
    EXPECT_EQ(lista.selectedCodes(), QStringList{"lgil"});
}

TEST_F(RegistroUsuarios, DarDeBajaYDeAltaAlSeleccionado) {
    Usuarios& ventana = registro();
    RegisterList& lista = ventana.lista();
    lista.select(lista.position(QStringLiteral("poneil")));
    QPushButton* baja = control<QPushButton>(&ventana, QStringLiteral("botBaja"));

    // One button serves both ways: it retires an employee without a leaving date and reinstates
    // one who has it.
    baja->click();
    EXPECT_TRUE(responder.shown().isEmpty()) << "no question asked";
    // Only the first ten characters, the yyyy-MM-dd part, are compared, so a time stored after the
    // date would not matter.
    EXPECT_EQ(
        valueOf(QStringLiteral("SELECT USUDBAJ FROM ACCUSU WHERE USU1COD = 'poneil'")).toString().left(10),
        QDate::currentDate().toString(Qt::ISODate));
    // This position is used again after the second click. It still holds then because the list is
    // in code order and neither click changes the code.
    const int poneil = lista.position(QStringLiteral("poneil"));
    EXPECT_EQ(imagen(lista, QStringLiteral("poneil")), QStringLiteral("BAJA"));
    EXPECT_EQ(lista.text(poneil, 16), General::shortDateText(QDate::currentDate()));
    EXPECT_EQ(lista.selectedCodes(), QStringList{"poneil"});

    baja->click();
    // Reinstating clears the date to null rather than to an empty text, and the image returns to
    // EMPLEADO because poneil is not a user.
    EXPECT_TRUE(valueOf(QStringLiteral("SELECT USUDBAJ FROM ACCUSU WHERE USU1COD = 'poneil'")).isNull());
    EXPECT_EQ(imagen(lista, QStringLiteral("poneil")), QStringLiteral("EMPLEADO"));
    EXPECT_TRUE(lista.text(poneil, 16).isEmpty());
}

} // namespace
