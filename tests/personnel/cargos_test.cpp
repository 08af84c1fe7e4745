/*
 * Drives the list of positions and the sheet of one position through their real buttons and keys,
 * then compares the screen with the database. A sheet is opened by the position's code, with 0 for
 * a new one, and its edits reach the tables only when "BotGrabar" is pressed. Answers to questions
 * are queued before the action that asks them, and the messages shown are read back afterwards.
 * The tests cover deleting, rights, saving, equal names, two sheets on one position and printing.
 */
#include "personal_fixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

using namespace dovra;
using namespace dovra::test;

namespace {

class CargosTest : public PersonalTest {
protected:
    // Chooses an entry by the code stored with it, since two entries may show the same text. A
    // missing code gives -1, which would clear the combo, so the assertion stops before that; it
    // leaves only this helper, and the calling test goes on.
    static void elegirDato(QWidget* ventana, const char* nombre, qint32 codigo) {
        auto* combo = control<QComboBox>(ventana, QString::fromLatin1(nombre));
        const int posicion = combo->findData(codigo);
        ASSERT_GE(posicion, 0) << codigo;
        combo->setCurrentIndex(posicion);
    }
};

// Three positions selected, the middle one held by an employee: the other two go with their tasks, the
// middle one stays and is named in the message; the row now in the second place is selected.
TEST_F(CargosTest, DeletesTheFreePositionsWithTheirTasks) {
    run(QStringLiteral("INSERT INTO ACCCAR (CAR1COD, CARCDES) VALUES (95, 'Becario'), (96, 'Conductor')"));
    run(QStringLiteral("INSERT INTO ACCTAR (TAR1COD, TARCDES, CAR2COD) VALUES (920, 'Archivar', 95), "
                       "(921, 'Conducir', 96)"));
    CargosR& ventana = cargos();
    RegisterList& lista = ventana.lista();
    // The expected list is what was shown before, less 95 and 96, so the test holds whatever other
    // positions the fixture has and also checks that their order is kept.
    QStringList restantes = codigos(lista);
    EXPECT_TRUE(restantes.contains(QStringLiteral("95")) && restantes.contains(QStringLiteral("96")));
    restantes.removeAll(QStringLiteral("95"));
    restantes.removeAll(QStringLiteral("96"));
    for (int at = 0; at < lista.count(); ++at) {
        // Sets every row to selected or not, so a row already selected when the window opened
        // cannot slip into the deletion.
        lista.setSelected(at, QStringList{"95", "2", "96"}.contains(lista.code(at)));
    }
    // The answer is queued first because the question appears while the key press is still being
    // handled.
    responder.answer(ScriptedResponder::click(QStringLiteral("BotSi")));
    QTest::keyClick(lista.activeView(), Qt::Key_Delete);
    // One question covers the three positions, and then only the refused one gets a message of its
    // own.
    EXPECT_EQ(
        mensajes(),
        (QStringList{QStringLiteral("Los cargos seleccionados serán borrados definitivamente de la base de "
                                    "datos. ¿Está seguro de que desea continuar?"),
                     QStringLiteral("Error de integridad referencial. No se permite el borrado del registro "
                                    "Responsable de calidad por que está siendo referenciado. Para poder "
                                    "borrar el registro debe eliminar las referencias al mismo.")}));
    EXPECT_EQ(codigos(lista), restantes);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM ACCCAR WHERE CAR1COD IN (95, 96)")), 0);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM ACCTAR WHERE CAR2COD IN (95, 96)")), 0);
    // The refused position must keep its three tasks: a deletion that removed tasks and then
    // failed on the position would show here.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM ACCTAR WHERE CAR2COD = 2")), 3);
}

// Without the write grant the list offers no "Nuevo" nor "Borrar", and the sheet opens locked.
TEST_F(CargosTest, WithoutWriteAccess) {
    // The user is changed before the windows are opened, so that they are built with his rights.
    session.strUsuario = QStringLiteral("jlopez");
    CargosR& ventana = cargos();
    EXPECT_FALSE(ventana.accesoEscritura());
    DetalleCargo* ficha = hoja(2);
    ASSERT_NE(ficha, nullptr);
    EXPECT_TRUE(control<QLineEdit>(ficha, QStringLiteral("txtCargo"))->isReadOnly());
    EXPECT_TRUE(control<QPushButton>(ficha, QStringLiteral("BotGrabar"))->isHidden());
    EXPECT_FALSE(control<QPushButton>(ficha, QStringLiteral("botNuevo"))->isEnabled());
    EXPECT_EQ(textos(ficha->tareas()), tareas(2));
    pulsar(ficha, "BotAceptar");
    // Leaving a locked sheet asks nothing, as there can be no changes to save.
    EXPECT_TRUE(responder.shown().isEmpty());
}

// The sheet of a position: its fields, its tasks edited, added and removed, saved in the list's order;
// the list shows the new name.
TEST_F(CargosTest, EditsAndSavesThePositionAndItsTasks) {
    CargosR& ventana = cargos();
    DetalleCargo* ficha = hoja(2);
    ASSERT_NE(ficha, nullptr);
    EXPECT_EQ(control<QLineEdit>(ficha, QStringLiteral("txtCargo"))->text(),
              QStringLiteral("Responsable de calidad"));
    EXPECT_EQ(control<QComboBox>(ficha, QStringLiteral("cmbDepartamento"))->currentText(),
              QStringLiteral("Calidad"));
    EXPECT_EQ(control<QComboBox>(ficha, QStringLiteral("cmbDependencia"))->currentText(),
              QStringLiteral("Director general"));
    // The position is left out of its own list of superiors, so it cannot be made to depend on
    // itself.
    EXPECT_EQ(control<QComboBox>(ficha, QStringLiteral("cmbDependencia"))->findData(2), -1) << "not itself";
    EXPECT_EQ(textos(ficha->tareas()), tareas(2));
    // Filling the boxes while loading must not count as an edit, or closing an untouched sheet
    // would ask about saving.
    EXPECT_FALSE(ficha->controlador().booModificado());

    RegisterList& lista = ficha->tareas();
    lista.select(0);
    // Delete removes the selected first task and Insert adds a row at the end, so three tasks
    // become two and then three again.
    QTest::keyClick(lista.activeView(), Qt::Key_Delete);
    QTest::keyClick(lista.activeView(), Qt::Key_Insert);
    EXPECT_TRUE(lista.renameRow(lista.count() - 1, QStringLiteral("Formar a los auditores internos.")));
    // 256 characters is one over the limit: the rename returns false and the row keeps its text,
    // as the saved tasks below confirm.
    EXPECT_FALSE(lista.renameRow(0, QString(256, QLatin1Char('x')))) << "a task holds 255 characters";
    control<QLineEdit>(ficha, QStringLiteral("txtCargo"))->setText(QStringLiteral("Jefa de calidad"));
    control<QPlainTextEdit>(ficha, QStringLiteral("txtObservaciones"))
        ->setPlainText(QStringLiteral("Con coche."));
    EXPECT_TRUE(ficha->controlador().booModificado());
    pulsar(ficha, "BotGrabar");
    EXPECT_TRUE(responder.shown().isEmpty()) << mensajes().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(tareas(2), (QStringList{"Planificar y realizar las auditorías internas.",
                                      "Valorar las incidencias y seguir las acciones correctivas.",
                                      "Formar a los auditores internos."}));
    EXPECT_EQ(valueOf(QStringLiteral("SELECT CARCOBS FROM ACCCAR WHERE CAR1COD = 2")).toString(),
              QStringLiteral("Con coche."));
    EXPECT_EQ(ficha->windowTitle(), QStringLiteral("Cargo - Jefa de calidad"));
    // The list was open during the save and must show the new name without being opened again. The
    // row is looked up by code because a new name may change its place.
    EXPECT_EQ(ventana.lista().text(ventana.lista().position(QStringLiteral("2")), 0),
              QStringLiteral("Jefa de calidad"));
    EXPECT_EQ(ventana.lista().current(), ventana.lista().position(QStringLiteral("2")));
}

// A new position takes its key at its first save; the second save updates the same row, its tasks again
// with new keys.
TEST_F(CargosTest, ANewPositionSavedTwice) {
    DetalleCargo* ficha = hoja(0);
    ASSERT_NE(ficha, nullptr);
    EXPECT_EQ(ficha->windowTitle(), QStringLiteral("Cargo - Nuevo"));
    control<QLineEdit>(ficha, QStringLiteral("txtCargo"))->setText(QStringLiteral("Almacenero"));
    elegirDato(ficha, "cmbDepartamento", 3);
    elegirDato(ficha, "cmbDependencia", 3);
    pulsar(ficha, "botNuevo");
    ficha->tareas().renameRow(0, QStringLiteral("Recibir la mercancía."));
    // The counter is read before the save, which takes the next value: a counter of 20 would give
    // the new position code 21.
    const qint32 codigo =
        valueOf(QStringLiteral("SELECT CLTNVAL FROM ACCCLT WHERE CLTCTAB = 'ACCCAR'")).toInt() + 1;
    pulsar(ficha, "BotGrabar");
    ASSERT_EQ(ficha->lonCodigo(), codigo);
    const int primeraClave =
        valueOf(QStringLiteral("SELECT TAR1COD FROM ACCTAR WHERE CAR2COD = ?"), {codigo}).toInt();
    // Adds a second task and leaves it blank; it is saved as an empty text, not dropped.
    pulsar(ficha, "botNuevo");
    pulsar(ficha, "BotGrabar");
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM ACCCAR WHERE CARCDES = 'Almacenero'")), 1);
    EXPECT_EQ(valueOf(QStringLiteral("SELECT GRU2COD FROM ACCCAR WHERE CAR1COD = ?"), {codigo}).toInt(), 3);
    EXPECT_EQ(tareas(codigo), (QStringList{"Recibir la mercancía.", ""}));
    // Even the lowest key after the second save is above the first one, so the tasks were written
    // as new rows rather than updated in place.
    EXPECT_GT(valueOf(QStringLiteral("SELECT MIN(TAR1COD) FROM ACCTAR WHERE CAR2COD = ?"), {codigo}).toInt(),
              primeraClave);
}

// Two positions of one name are kept apart by their codes.
TEST_F(CargosTest, TwoPositionsOfOneName) {
    // With equal names only the code tells the two apart; choosing the second, 40001, would fail
    // if the text were used to find the entry.
    run(QStringLiteral(
        "INSERT INTO ACCCAR (CAR1COD, CARCDES) VALUES (40000, 'Técnico'), (40001, 'Técnico')"));
    DetalleCargo* ficha = hoja(4);
    ASSERT_NE(ficha, nullptr);
    elegirDato(ficha, "cmbDependencia", 40001);
    pulsar(ficha, "BotGrabar");
    EXPECT_EQ(valueOf(QStringLiteral("SELECT CAR2COD FROM ACCCAR WHERE CAR1COD = 4")).toInt(), 40001);
    // The sheet is closed and opened again so that the combo is filled from the saved row, not
    // from what was chosen before.
    ficha->close();
    DetalleCargo* otra = hoja(4);
    ASSERT_NE(otra, nullptr);
    EXPECT_EQ(control<QComboBox>(otra, QStringLiteral("cmbDependencia"))->currentData().toInt(), 40001);
}

// Two sheets on one position: the later save is refused with the lock message and loses nothing typed;
// the tasks the first saved stay.
TEST_F(CargosTest, TwoSheetsOnOnePosition) {
    // Both sheets are opened before either one saves, so they start from the same stored state and
    // the second becomes outdated at the first save.
    DetalleCargo* primera = hoja(4);
    DetalleCargo* segunda = hoja(4);
    ASSERT_TRUE(primera && segunda);
    pulsar(primera, "botNuevo");
    // Position 4 starts with two tasks, rows 0 and 1, so the one just added is row 2.
    primera->tareas().renameRow(2, QStringLiteral("Limpiar el puesto al acabar."));
    pulsar(primera, "BotGrabar");
    segunda->tareas().renameRow(0, QStringLiteral("Preparar la máquina."));
    pulsar(segunda, "BotGrabar");
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_TRUE(segunda->controlador().booModificado());
    EXPECT_EQ(segunda->tareas().text(0, 0), QStringLiteral("Preparar la máquina."));
    // The first task still has its old text, so nothing of the refused save was written.
    EXPECT_EQ(tareas(4),
              (QStringList{"Preparar y alimentar la máquina asignada.",
                           "Registrar las piezas defectuosas del turno.", "Limpiar el puesto al acabar."}));
}

// The printed sheet: the bands, the general data and the tasks as the sheet shows them, saved or not.
TEST_F(CargosTest, PrintsTheRequirementsSheet) {
    if (!HayPdfToText()) {
        GTEST_SKIP() << "pdftotext is not installed";
    }
    DetalleCargo* ficha = hoja(2);
    ASSERT_NE(ficha, nullptr);
    // Typed but not saved: finding this text on the page shows that printing takes the sheet's
    // contents, not the stored row.
    control<QPlainTextEdit>(ficha, QStringLiteral("txtExperiencia"))
        ->setPlainText(QStringLiteral("Cinco años."));
    const QList<PaginaPdf> paginas = imprimir(ficha);
    ASSERT_EQ(paginas.size(), 1);
    const PaginaPdf& pagina = paginas.first();
    for (const char* texto :
         {"FICHA DE REQUERIMIENTOS POR PUESTO DE TRABAJO/CARGOS", "DESCRIPCIÓN GENERAL DEL CARGO",
          "Nombre del cargo:", "Responsable de calidad", "Calidad", "Director general",
          "DESCRIPCIÓN DE LAS TAREAS A REALIZAR", "Planificar y realizar las auditorías internas.",
          "CARACTERÍSTICAS PERSONALES QUE SE DEBEN CUMPLIR PARA CUBRIR EL CARGO",
          "Experiencia requerida:", "Cinco años."}) {
        EXPECT_NE(pagina.buscar(QString::fromUtf8(texto)), nullptr) << texto;
    }
    const LineaPdf* primera = pagina.buscar(QStringLiteral("Mantener el manual"));
    const LineaPdf* segunda = pagina.buscar(QStringLiteral("Planificar y realizar"));
    // A text that is not found gives a null pointer, so both are checked before their positions
    // are read.
    ASSERT_TRUE(primera && segunda);
    // A smaller arriba() is higher on the page.
    EXPECT_LT(primera->arriba(), segunda->arriba()) << "tasks in the list's order";
}

} // namespace
