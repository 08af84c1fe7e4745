/*
 * Drives the editor of one imported incidence row through its widgets and reads back the row it
 * accepts. Tests start from the row leida() builds, change a copy where they need other values,
 * and either construct the editor directly and look at aceptada() or go through Editar, which
 * hands the accepted row to a callback. Dialogs opened on the way are answered by the fixture's
 * responder, whose answers have to be queued before the click or key that opens them. Expected
 * names and codes come from the sample company's data, so a change there shows up here.
 */
#include "incidencias_fixture.h"

#include <foundation/optional_date_edit.h>
#include <foundation/picker_base.h>
#include <incidences/detalle_incidencia.h>
#include <incidences/mensajes_detalle.h>
#include <support/captions.h>
#include <support/controls.h>
#include <support/patience.h>
#include <support/spanish_locale.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace dovra;
using namespace dovra::test;

namespace {

// A supplier incidence the import read: a retired detector, a class, two deciders, valuations.
FilaImportada leida() {
    // Among the valuations only vr gets a value and a date; vg, vd and their dates stay at their
    // defaults, and the tests expect 0 and an invalid date for vg. decisores and decisoresCodigos
    // run in parallel, entry 0 of both being the same person, so an edit to one list needs the
    // matching edit to the other.
    FilaImportada f;
    f.numero = 58;
    f.tipo = 2;
    f.fecha = QDate(2025, 2, 14);
    f.origen = QStringLiteral("Transportes Ávila");
    f.origenCodigo = QStringLiteral("2");
    f.detector = QStringLiteral("Ramón Martín Gil");
    f.detectorCodigo = QStringLiteral("rmartin");
    f.gravedad = 3;
    f.vr = 4;
    f.fechaVR = QDate(2025, 2, 20);
    f.descripcion = QStringLiteral("Entrega tardía");
    f.solucion = QStringLiteral("Reclamar");
    f.claseCodigo = QStringLiteral("ENT");
    f.claseDescripcion = QStringLiteral("Retraso en la entrega");
    f.decisores = {QStringLiteral("José López Martín"), QStringLiteral("María García Pérez")};
    f.decisoresCodigos = {QStringLiteral("jlopez"), QStringLiteral("mgarcia")};
    f.estado = QStringLiteral("ERR");
    return f;
}

// Helpers that find the editor's widgets by object name and act on them as a user would; renaming
// a widget in the editor breaks the lookup here.
class EditorFila : public IncidenciasTest {
protected:
    static QComboBox* combo(DetalleIncidencia& editor, const char* nombre) {
        return control<QComboBox>(&editor, QString::fromLatin1(nombre));
    }
    // The user chooses the item of that text.
    static void elegir(DetalleIncidencia& editor, const char* nombre, const QString& texto) {
        QComboBox* caja = combo(editor, nombre);
        const int posicion = caja->findText(texto);
        // An ASSERT in a helper leaves only the helper, not the calling test, so after a missing
        // text the test goes on with the combo unchanged.
        ASSERT_GE(posicion, 0) << nombre << " " << texto.toStdString();
        caja->setCurrentIndex(posicion);
        // QComboBox emits activated for a user's choice but not for setCurrentIndex, so it is sent
        // by hand; without it a slot connected to activated would not run.
        emit caja->activated(posicion);
    }
    static QStringList items(QComboBox* caja) {
        QStringList textos;
        for (int i = 0; i < caja->count(); ++i) {
            textos << caja->itemText(i);
        }
        return textos;
    }
    static OptionalDateEdit* fecha(DetalleIncidencia& editor, const char* nombre) {
        return control<OptionalDateEdit>(&editor, QString::fromLatin1(nombre));
    }
    static void aceptar(DetalleIncidencia& editor) {
        // The accepted row is optional, which is why the tests assert aceptada() after this click
        // before they dereference it.
        control<QPushButton>(&editor, QStringLiteral("botAceptar"))->click();
    }
};

// Every field shows the row, a retired detector included; accepting a change to one field keeps all the
// others as they were, codes and dates too.
TEST_F(EditorFila, AnAcceptedChangeKeepsEveryUntouchedField) {
    DetalleIncidencia editor(session, nullptr, leida());
    // Kind 2 is shown as PRO. The checks up to modificado() read the row as loaded, and filling
    // the widgets must not itself count as a change.
    EXPECT_EQ(editor.TipoActual(), QStringLiteral("PRO"));
    EXPECT_EQ(control<QLineEdit>(&editor, QStringLiteral("txtCodigo"))->text(), QStringLiteral("58"));
    EXPECT_EQ(combo(editor, "cmbDetector")->currentText(), QStringLiteral("Ramón Martín Gil"));
    EXPECT_EQ(combo(editor, "cmbDetector")->currentData().toString(), QStringLiteral("rmartin"));
    EXPECT_EQ(combo(editor, "cmbOrigen")->currentData().toString(), QStringLiteral("2"));
    EXPECT_EQ(combo(editor, "cmbClase")->currentText(), QStringLiteral("ENT Retraso en la entrega"));
    EXPECT_EQ(combo(editor, "cmbGravedad")->currentText(), QStringLiteral("3"));
    EXPECT_EQ(combo(editor, "cmbValRes")->currentText(), QStringLiteral("4"));
    EXPECT_EQ(combo(editor, "cmbValGer")->currentIndex(), -1) << "an empty valuation selects nothing";
    EXPECT_FALSE(fecha(editor, "dtpFValGer")->date().isValid());
    EXPECT_FALSE(editor.modificado());

    control<QPlainTextEdit>(&editor, QStringLiteral("txtDescripcion"))->setPlainText(QStringLiteral("Otra"));
    EXPECT_TRUE(editor.modificado());
    aceptar(editor);
    ASSERT_TRUE(editor.aceptada());
    // The expectation is a second leida() with the same single edit, so a field that gets lost or
    // rewritten on its way through the widgets differs from it.
    FilaImportada esperada = leida();
    esperada.descripcion = QStringLiteral("Otra");
    const FilaImportada& f = *editor.aceptada();
    EXPECT_EQ(f.descripcion, esperada.descripcion);
    EXPECT_EQ(f.tipo, esperada.tipo);
    EXPECT_EQ(f.fecha, esperada.fecha);
    EXPECT_EQ(f.origenCodigo, esperada.origenCodigo);
    EXPECT_EQ(f.origen, esperada.origen);
    EXPECT_EQ(f.detectorCodigo, esperada.detectorCodigo) << "a retired detector is kept";
    EXPECT_EQ(f.detector, esperada.detector);
    EXPECT_EQ(f.gravedad, esperada.gravedad);
    EXPECT_EQ(f.claseCodigo, esperada.claseCodigo);
    EXPECT_EQ(f.claseDescripcion, esperada.claseDescripcion);
    EXPECT_EQ(f.solucion, esperada.solucion);
    EXPECT_EQ(f.decisoresCodigos, esperada.decisoresCodigos);
    EXPECT_EQ(f.decisores, esperada.decisores);
    EXPECT_EQ(f.vr, esperada.vr);
    EXPECT_EQ(f.fechaVR, esperada.fechaVR);
    // The vg combo had no item selected, index -1, and that must come back as 0 without a date,
    // not as the index.
    EXPECT_EQ(f.vg, 0);
    EXPECT_FALSE(f.fechaVG.isValid());
}

// With the default font every caption reads whole, clear of the next, and so do the four dates.
TEST_F(EditorFila, EveryCaptionAndDateReadsWhole) {
    // Declared before the editor, so it is in place when the widgets are built and is destroyed
    // after them.
    const SpanishLocale espanol;
    FilaImportada fila = leida();
    // The base row has only its own date and that of vr; vg and vd are filled too, so that all
    // four date fields have text to show.
    fila.vg = 2;
    fila.fechaVG = QDate(2025, 12, 16);
    fila.vd = 5;
    fila.fechaVD = QDate(2025, 12, 28);
    fila.claseCodigo = QStringLiteral("PRC"); // the longest class of the sample company
    fila.claseDescripcion = QStringLiteral("Proceso fuera de control");
    DetalleIncidencia editor(session, nullptr, fila);
    editor.show();
    // Runs the pending show and layout events first, so that layoutFaults looks at the geometry
    // the user would see.
    QCoreApplication::processEvents();
    const QStringList faltas = layoutFaults(editor);
    EXPECT_TRUE(faltas.isEmpty()) << faltas.join(QStringLiteral("; ")).toStdString();
    editor.hide();
}

// Choices write their codes; a valuation dates itself today, the blank takes the date away; the
// description's empty item empties the field.
TEST_F(EditorFila, ChoicesWriteTheirCodes) {
    DetalleIncidencia editor(session, nullptr, leida());
    elegir(editor, "cmbDetector", QStringLiteral("Ana Sanz Lorente"));
    elegir(editor, "cmbOrigen", QStringLiteral("Aceros del Norte, S.A."));
    // An empty text finds the combo's empty item; after it both the code and the description of
    // the class have to be empty.
    elegir(editor, "cmbClase", QString());
    elegir(editor, "cmbValGer", QStringLiteral("3"));
    EXPECT_EQ(fecha(editor, "dtpFValGer")->date(), QDate::currentDate());
    // The blank of a valuation combo is one space, unlike the class combo's empty text, and
    // findText matches the exact text by default. The row came with vr 4 and a date; choosing the
    // blank brings vr to 0 and clears the date.
    elegir(editor, "cmbValRes", QStringLiteral(" "));
    EXPECT_FALSE(fecha(editor, "dtpFValRes")->date().isValid());
    EXPECT_TRUE(items(combo(editor, "cmbDetector")).contains(QStringLiteral("Ramón Martín Gil")))
        << "the retired detector stays selectable";
    aceptar(editor);
    ASSERT_TRUE(editor.aceptada());
    const FilaImportada& f = *editor.aceptada();
    EXPECT_EQ(f.detectorCodigo, QStringLiteral("asanz"));
    EXPECT_EQ(f.origenCodigo, QStringLiteral("1"));
    EXPECT_TRUE(f.claseCodigo.isEmpty());
    EXPECT_TRUE(f.claseDescripcion.isEmpty());
    EXPECT_EQ(f.vg, 3);
    EXPECT_EQ(f.fechaVG, QDate::currentDate());
    EXPECT_EQ(f.vr, 0);
    EXPECT_FALSE(f.fechaVR.isValid());
}

// Ctrl+T goes through the kinds and back; each step empties the origin and lists the kind's active
// records; a row without a kind has no origin to choose, and keeps the text the sheet gave while the kind
// is not changed.
TEST_F(EditorFila, TheKindCyclesWithItsOrigins) {
    DetalleIncidencia editor(session, nullptr, leida());
    editor.show();
    editor.activateWindow();
    // A keyboard shortcut in Qt fires only while its window is active, so the keys wait for the
    // activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor, dovra::test::kPatienceMs));
    QComboBox* origen = combo(editor, "cmbOrigen");
    // Each entry is the state after one Ctrl+T, starting from PRO: INT, DES, CLI and PRO again, so
    // the order of the entries matters. presente is a name the origin combo must offer, and null
    // means that the kind has no origins; ausente is a retired person it must not offer, and null
    // skips that check.
    const struct {
        const char* tipo;
        const char* presente;
        const char* ausente;
    } pasos[] = {{"INT", "Ana Sanz Lorente", "Ramón Martín Gil"},
                 {"DES", nullptr, nullptr},
                 {"CLI", "Distribuciones Ebro, S.A.", nullptr},
                 {"PRO", "Aceros del Norte, S.A.", nullptr}};
    for (const auto& paso : pasos) {
        QTest::keyClick(&editor, Qt::Key_T, Qt::ControlModifier);
        EXPECT_EQ(editor.TipoActual(), QLatin1String(paso.tipo));
        // Holds from the first step on, where the row's own origin, Transportes Ávila, has to go.
        EXPECT_TRUE(origen->currentText().isEmpty()) << paso.tipo;
        EXPECT_EQ(origen->isEnabled(), paso.presente != nullptr) << paso.tipo;
        EXPECT_EQ(control<QLabel>(&editor, QStringLiteral("imgOrigen"))->isEnabled(),
                  paso.presente != nullptr);
        if (paso.presente) {
            EXPECT_TRUE(items(origen).contains(QString::fromUtf8(paso.presente))) << paso.tipo;
        } else {
            EXPECT_EQ(origen->count(), 0);
        }
        if (paso.ausente) {
            EXPECT_FALSE(items(origen).contains(QString::fromUtf8(paso.ausente))) << "retired: " << paso.tipo;
        }
    }
    aceptar(editor);
    ASSERT_TRUE(editor.aceptada());
    // Four steps end on the starting kind, 2, yet the origin the row came with is not put back:
    // the steps through the other kinds have already emptied it.
    EXPECT_EQ(editor.aceptada()->tipo, 2);
    EXPECT_TRUE(editor.aceptada()->origenCodigo.isEmpty()) << "the kind was changed";

    FilaImportada sinTipo = leida();
    // Kind 0 is shown as DES, the step of the cycle without origins. The row carries an origin
    // name with no code, and that name must survive accepting.
    sinTipo.tipo = 0;
    sinTipo.origen = QStringLiteral("Proveedor libre");
    sinTipo.origenCodigo.clear();
    DetalleIncidencia otro(session, nullptr, sinTipo);
    EXPECT_EQ(otro.TipoActual(), QStringLiteral("DES"));
    EXPECT_FALSE(combo(otro, "cmbOrigen")->isEnabled());
    // An edit in another field, so that a changed row is accepted while its kind stays untouched.
    control<QPlainTextEdit>(&otro, QStringLiteral("txtSolucion"))->setPlainText(QStringLiteral("Otra"));
    aceptar(otro);
    ASSERT_TRUE(otro.aceptada());
    EXPECT_EQ(otro.aceptada()->tipo, 0);
    EXPECT_EQ(otro.aceptada()->origen, QStringLiteral("Proveedor libre"));
}

// Deciders: the picker adds the people not yet listed (and a change even when all were); removing the
// last two of five leaves the third selected; nothing selected removes nothing.
TEST_F(EditorFila, DecidersAreAddedOnceAndRemovedBySelection) {
    FilaImportada cinco = leida();
    // Ordered so that index 2 is jlopez, the row that must be selected once indexes 3 and 4 are
    // gone.
    cinco.decisoresCodigos = {QStringLiteral("admin"), QStringLiteral("mgarcia"), QStringLiteral("jlopez"),
                              QStringLiteral("asanz"), QStringLiteral("poneil")};
    cinco.decisores = {QStringLiteral("Administrador del sistema"), QStringLiteral("María García Pérez"),
                       QStringLiteral("José López Martín"), QStringLiteral("Ana Sanz Lorente"),
                       QStringLiteral("Patricia O'Neil Ruiz")};
    DetalleIncidencia editor(session, nullptr, cinco);
    RegisterList& lista = *control<RegisterList>(&editor, QStringLiteral("lvwDecisores"));
    ASSERT_EQ(lista.count(), 5);
    control<QPushButton>(&editor, QStringLiteral("botBorrar"))->click();
    EXPECT_EQ(lista.count(), 5) << "nothing selected";
    // With five rows this selects 3 and 4, asanz and poneil, and clears the rest. Removing them
    // leaves 0 to 2, and the selection lands on the new last row, 2, which is jlopez.
    for (int i = 0; i < lista.count(); ++i) {
        lista.setSelected(i, i >= 3);
    }
    control<QPushButton>(&editor, QStringLiteral("botBorrar"))->click();
    ASSERT_EQ(lista.count(), 3);
    EXPECT_EQ(lista.selectedCodes(), QStringList{QStringLiteral("jlopez")});
    EXPECT_TRUE(editor.modificado());

    DetalleIncidencia otro(session, nullptr, leida());
    RegisterList& decisores = *control<RegisterList>(&otro, QStringLiteral("lvwDecisores"));
    // The picker is answered while the click on botNuevo is still running, so the answer is queued
    // first. It selects every head, including the two the row already has.
    responder.answer([](QDialog& selector) {
        static_cast<PickerBase&>(selector).lista().selectAll();
        control<QPushButton>(&selector, QStringLiteral("BotAceptar"))->click();
    });
    control<QPushButton>(&otro, QStringLiteral("botNuevo"))->click();
    // Every head of a group: the sample company's three and the evaluation's two deciders.
    EXPECT_EQ(textos(decisores),
              (QStringList{QStringLiteral("José López Martín"), QStringLiteral("María García Pérez"),
                           QStringLiteral("Administrador del sistema"),
                           QStringLiteral("David Navarro Lasheras"), QStringLiteral("Elena Ortiz Blasco")}));
    aceptar(otro);
    ASSERT_TRUE(otro.aceptada());
    // The row's own two deciders keep their places at the front and the three new ones follow, 2 +
    // 3 = 5; the codes must keep the same order as the names checked above.
    EXPECT_EQ(otro.aceptada()->decisoresCodigos,
              (QStringList{QStringLiteral("jlopez"), QStringLiteral("mgarcia"), QStringLiteral("admin"),
                           QStringLiteral("dnavarro"), QStringLiteral("eortiz")}));

    // Starts from the row just accepted, so all five heads are already listed and choosing admin
    // again adds nothing.
    DetalleIncidencia todos(session, nullptr, otro.aceptada().value());
    responder.answer([](QDialog& selector) {
        PickerBase& picker = static_cast<PickerBase&>(selector);
        picker.lista().select(picker.lista().position(QStringLiteral("admin")));
        control<QPushButton>(&selector, QStringLiteral("BotAceptar"))->click();
    });
    control<QPushButton>(&todos, QStringLiteral("botNuevo"))->click();
    EXPECT_EQ(control<RegisterList>(&todos, QStringLiteral("lvwDecisores"))->count(), 5);
    EXPECT_TRUE(todos.modificado()) << "accepting the picker is a change";
}

// The detector's and the origin's pickers put the chosen record in the combo, a withdrawn customer too.
TEST_F(EditorFila, PickersFillTheirCombos) {
    // Done before the editor is built, since the first check expects this customer to be missing
    // from the combo. The picker still lists it, and accepting there must put it in the combo
    // although it was not among the items.
    run(QStringLiteral("UPDATE KALCLI SET CLIDBAJ = '2024-01-01' WHERE CLI1COD = '9'"));
    FilaImportada cliente = leida();
    cliente.tipo = 1;
    cliente.origen.clear();
    cliente.origenCodigo.clear();
    DetalleIncidencia editor(session, nullptr, cliente);
    EXPECT_FALSE(items(combo(editor, "cmbOrigen")).contains(QStringLiteral("L'Horta Conservas, S.A.")));
    // Makes the answer for one code. The inner function copies codigo because it runs later, when
    // the picker is shown.
    const auto elegirCodigo = [](const QString& codigo) {
        return [codigo](QDialog& selector) {
            PickerBase& picker = static_cast<PickerBase&>(selector);
            picker.lista().select(picker.lista().position(codigo));
            control<QPushButton>(&selector, QStringLiteral("BotAceptar"))->click();
        };
    };
    responder.answer(elegirCodigo(QStringLiteral("9")));
    // A click on the label opens the origin's picker; for the detector, Return in its focused
    // combo does the same.
    QTest::mouseClick(control<QLabel>(&editor, QStringLiteral("imgOrigen")), Qt::LeftButton);
    EXPECT_EQ(combo(editor, "cmbOrigen")->currentText(), QStringLiteral("L'Horta Conservas, S.A."));
    responder.answer(elegirCodigo(QStringLiteral("poneil")));
    combo(editor, "cmbDetector")->setFocus();
    QTest::keyClick(combo(editor, "cmbDetector"), Qt::Key_Return);
    EXPECT_EQ(combo(editor, "cmbDetector")->currentData().toString(), QStringLiteral("poneil"));
    aceptar(editor);
    ASSERT_TRUE(editor.aceptada());
    EXPECT_EQ(editor.aceptada()->origenCodigo, QStringLiteral("9"));
    EXPECT_EQ(editor.aceptada()->detectorCodigo, QStringLiteral("poneil"));
    // Together these two counts check that both scripted pickers opened and that no other dialog
    // did.
    EXPECT_EQ(responder.unanswered(), 0);
    EXPECT_EQ(responder.pending(), 0);
}

// Closing: at once without a change; after one the question: "Cancelar" keeps the editor open with the
// edit, "No" leaves the row as it was, "Si" accepts it.
TEST_F(EditorFila, ClosingAfterAChangeAsks) {
    const struct {
        const char* respuesta;
        bool aceptada;
    } casos[] = {{"BotNo", false}, {"BotSi", true}};
    for (const auto& caso : casos) {
        // Runs inside Editar while the editor is open, and queues the answer to the closing
        // question just before each attempt to close. The first attempt, by Escape, is cancelled;
        // the second, by the editor's own BotCancelar button, gets the answer of the case.
        responder.answer([&caso, this](QDialog& dialogo) {
            auto& editor = static_cast<DetalleIncidencia&>(dialogo);
            control<QPlainTextEdit>(&editor, QStringLiteral("txtSolucion"))
                ->setPlainText(QStringLiteral("Otra"));
            responder.answer(ScriptedResponder::click(QStringLiteral("BotCancelar")));
            QTest::keyClick(&editor, Qt::Key_Escape);
            EXPECT_TRUE(editor.isVisible()) << "Cancelar keeps the editor open";
            responder.answer(ScriptedResponder::click(QString::fromLatin1(caso.respuesta)));
            control<QPushButton>(&editor, QStringLiteral("BotCancelar"))->click();
        });
        // Filled only by the callback, so it stays empty when the answer was "No".
        std::optional<FilaImportada> fila;
        DetalleIncidencia::Editar(session, nullptr, leida(),
                                  [&fila](const FilaImportada& tomada) { fila = tomada; });
        EXPECT_EQ(fila.has_value(), caso.aceptada) << caso.respuesta;
        if (fila) {
            EXPECT_EQ(fila->solucion, QStringLiteral("Otra"));
        }
    }
    // Two cases with two attempts to close in each, 2 x 2 = 4 questions.
    EXPECT_EQ(mensajes().count(MensajesDetalle::PreguntaCambios()), 4);

    // Escape on an untouched editor must close it without calling back. The count of questions has
    // to stay at the 4 reached above, because the messages of the whole test are counted together.
    responder.answer(ScriptedResponder::press(Qt::Key_Escape));
    bool tomada = false;
    DetalleIncidencia::Editar(session, nullptr, leida(), [&tomada](const FilaImportada&) { tomada = true; });
    EXPECT_FALSE(tomada);
    EXPECT_EQ(mensajes().count(MensajesDetalle::PreguntaCambios()), 4) << "no change, no question";
}

} // namespace
