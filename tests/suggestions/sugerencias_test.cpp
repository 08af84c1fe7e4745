/*
 * Exercises the suggestion window against the sample database: numbering, checks before saving,
 * failed saves, closing with changes, choosing the author and printing. Tests open the window,
 * fill its widgets directly, click its buttons and then read the KALSUG row or the message shown.
 * The sample data holds five suggestions, so a new window shows number 6 and the row counts are
 * measured from 5. Answers for dialogs must be queued before the action that raises them. Windows
 * are destroyed by a deferred delete, so a test flushes those deletes before it checks that a
 * pointer has become null.
 */
#include "sugerencias_fixture.h"

#include <suggestions/sugerencias.h>

#include <reports/imprimir.h>

#include <foundation/general.h>
#include <foundation/picker_base.h>
#include <foundation/register_list.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>

using namespace dovra;

namespace {

// Compared whole with what the window shows, so a change of wording there has to be made here too.
const QString kMensajeGrabacion = QStringLiteral(
    "Error de base de datos. Se ha producido un error al intentar grabar la sugerencia. Compruebe "
    "la conexión con la base de datos.");
// Shared by two cases of the checks test: a window with nothing filled in and one where only the
// addressee is missing.
const QString kMensajeDestinatario = QStringLiteral(
    "No ha introducido ningún destinatario de la sugerencia. Por favor, introduzca algún destinatario.");

// Helpers for opening, filling and reading the window; the database queries and the handling of
// windows left open come from the shared fixture.
class SugerenciasVentanaTest : public test::SugerenciasTest {
protected:
    // Returns a QPointer so that a test can tell, after the deferred deletes have run, whether the
    // window was closed or kept.
    QPointer<Sugerencias> abrir() {
        Sugerencias* ventana = Sugerencias::Abrir(session);
        EXPECT_NE(ventana, nullptr);
        // It takes its number once its show has been handled.
        QCoreApplication::processEvents();
        return ventana;
    }
    // Fills the least a save accepts: one addressee and a description. Date and author already
    // have valid defaults in a new window, so a test can spoil one field afterwards and know which
    // check will stop it.
    static void rellenar(Sugerencias& ventana, const QString& destinatario = QStringLiteral("Dirección")) {
        ventana.TxtDestinatario1->setText(destinatario);
        ventana.TxtDescripcion->setPlainText(QStringLiteral("Primera línea\nSegunda línea"));
    }
    // Empty when nothing has been shown, which lets it be used in the failure text of checks that
    // expect no message at all.
    QString mensaje() const {
        return responder.shown().isEmpty() ? QString() : responder.last().text(QStringLiteral("LabMensaje"));
    }
    int sugerencias() { return cuenta(QStringLiteral("SELECT COUNT(*) FROM KALSUG")); }
};

// The number shown at load is the next one; the save takes it from the counter, so the window that saves
// first gets it and the other the one after. Later saves update the same row.
TEST_F(SugerenciasVentanaTest, TakesTheNumberAtTheFirstSaveAndUpdatesTheRowAfter) {
    // Both are open before either saves, so both show 6 and the number on screen is only a
    // forecast.
    QPointer<Sugerencias> primera = abrir();
    QPointer<Sugerencias> segunda = abrir();
    EXPECT_EQ(primera->windowTitle(), QStringLiteral("Sugerencia"));
    EXPECT_EQ(primera->TxtCodigo->text(), QStringLiteral("6"));
    EXPECT_EQ(segunda->TxtCodigo->text(), QStringLiteral("6"));
    EXPECT_EQ(primera->TxtAutor->currentData().toString(), QStringLiteral("mgarcia"))
        << "the user by default";
    EXPECT_EQ(primera->dtpFAlta->date(), QDate::currentDate());
    EXPECT_FALSE(primera->BotImprimir->isEnabled());

    rellenar(*primera);
    rellenar(*segunda, QStringLiteral("Calidad"));
    // The second window saves first and keeps 6, so the first must move to 7 without telling the
    // user through a message.
    segunda->BotGrabar->click();
    primera->BotGrabar->click();
    EXPECT_TRUE(responder.shown().isEmpty()) << mensaje().toStdString();
    EXPECT_EQ(segunda->TxtCodigo->text(), QStringLiteral("6"));
    EXPECT_EQ(primera->TxtCodigo->text(), QStringLiteral("7")) << "another window saved first";
    EXPECT_TRUE(primera->BotImprimir->isEnabled());
    EXPECT_EQ(columna(7, "SUGCDE1").toString(), QStringLiteral("Dirección"));
    EXPECT_EQ(columna(7, "USU2COD").toString(), QStringLiteral("mgarcia"));
    EXPECT_EQ(columna(7, "SUGDFEC").toString(), QDate::currentDate().toString(Qt::ISODate));
    EXPECT_EQ(columna(7, "REG2USU").toString(), QStringLiteral("mgarcia"));
    // Date and time to the second, as in "2026-02-03 09:15:00". The exact moment cannot be known
    // here, so only the form is checked.
    const QRegularExpression sello(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$"));
    // Kept to compare after the next save: an update must leave the registration stamp as the
    // insert wrote it.
    const QString registro = columna(7, "SUGTREG").toString();
    EXPECT_TRUE(sello.match(registro).hasMatch()) << registro.toStdString();
    EXPECT_TRUE(sello.match(columna(7, "SUGTMOD").toString()).hasMatch());
    EXPECT_EQ(columna(7, "SUGCDES").toString(), QStringLiteral("Primera línea\nSegunda línea"));

    primera->TxtDestinatario2->setText(QStringLiteral("Almacén"));
    primera->BotGrabar->click();
    // Five sample rows plus one from each window; an eighth would mean the second save had
    // inserted instead of updated.
    EXPECT_EQ(sugerencias(), 7) << "the same row again";
    EXPECT_EQ(columna(7, "SUGCDE2").toString(), QStringLiteral("Almacén"));
    EXPECT_EQ(columna(7, "SUGTREG").toString(), registro);
    EXPECT_EQ(primera->TxtCodigo->text(), QStringLiteral("7"));

    // Nothing changed: nothing written, nothing told, and the sheet can still be printed.
    primera->BotGrabar->click();
    EXPECT_TRUE(responder.shown().isEmpty());
    EXPECT_TRUE(primera->BotImprimir->isEnabled());
    primera->BotAceptar->click();
    // The pointer becomes null only when the deferred delete is carried out, so the check below
    // would fail without this call.
    test::flushDeferredDeletes();
    EXPECT_TRUE(primera.isNull()) << "Aceptar closes after a save";
    segunda->close();
}

// The logged-in user is the default author, whatever the case he typed his code in.
TEST_F(SugerenciasVentanaTest, TheUserIsTheDefaultAuthor) {
    // Set before opening, because the window picks its default author from the session as it
    // opens.
    session.strUsuario = QStringLiteral("MGarcia");
    QPointer<Sugerencias> ventana = abrir();
    EXPECT_EQ(ventana->TxtAutor->currentData().toString(), QStringLiteral("mgarcia"));
    // Choosing the default author does not count as an edit, so the window closes without a
    // question and no answer is queued.
    EXPECT_FALSE(ventana->booModificado());
    ventana->close();
}

// Each check in its order stops the save with its message; nothing is written.
TEST_F(SugerenciasVentanaTest, ChecksStopTheSaveWithTheirMessages) {
    // Each case prepares a window, tries to save it and names the message expected. The
    // preparation is a function because it has to act on a window that does not exist yet when the
    // list is built.
    struct Caso {
        const char* nombre;
        std::function<void(Sugerencias&)> preparar;
        QString mensaje;
    };
    // Most cases start from a valid window and spoil one field, so only one check can fail. The
    // untouched window lacks both addressee and description, and the message it expects shows that
    // the addressee is checked first.
    const QList<Caso> casos{
        {"an unchanged new window", [](Sugerencias&) {}, kMensajeDestinatario},
        {"tomorrow",
         [](Sugerencias& v) {
             rellenar(v);
             v.dtpFAlta->setDate(QDate::currentDate().addDays(1));
         },
         QStringLiteral("La fecha de alta no puede ser mayor que la fecha actual. Por favor, introduzca una "
                        "fecha válida.")},
        {"no author",
         [](Sugerencias& v) {
             rellenar(v);
             v.TxtAutor->setCurrentIndex(-1);
         },
         QStringLiteral("No ha seleccionado el autor de la sugerencia. Por favor, seleccione el autor.")},
        {"no addressee",
         [](Sugerencias& v) {
             rellenar(v);
             v.TxtDestinatario1->clear();
         },
         kMensajeDestinatario},
        {"no description",
         [](Sugerencias& v) {
             rellenar(v);
             v.TxtDescripcion->clear();
         },
         QStringLiteral(
             "No ha introducido la descripción de la sugerencia. Por favor, introduzca la descripción "
             "de la sugerencia.")},
    };
    for (const Caso& caso : casos) {
        QPointer<Sugerencias> ventana = abrir();
        caso.preparar(*ventana);
        // Closes the message box, not the suggestion window: both have a button named BotAceptar,
        // and the one clicked on the next line is the window's.
        responder.answer(ScriptedResponder::click(QStringLiteral("BotAceptar")));
        ventana->BotAceptar->click();
        EXPECT_EQ(mensaje(), caso.mensaje) << caso.nombre;
        EXPECT_FALSE(ventana.isNull()) << caso.nombre << ": stays open";
        EXPECT_TRUE(ventana->booNuevo()) << caso.nombre;
        EXPECT_FALSE(ventana->BotImprimir->isEnabled()) << caso.nombre;
        // The untouched window closes without asking, so an answer queued for it would be left
        // over and break the pending count at the end.
        if (ventana->booModificado()) {
            responder.answer(ScriptedResponder::click(QStringLiteral("BotNo")));
        }
        ventana->close();
    }
    test::flushDeferredDeletes();
    EXPECT_EQ(sugerencias(), 5);
    // All queued answers were used and no dialog came up without one, so each case showed just the
    // dialogs it was meant to.
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(responder.unanswered(), 0);
}

// A key counter answering 0 stops the save: no row 0, the window stays new.
TEST_F(SugerenciasVentanaTest, ACounterAnsweringZeroStopsTheSave) {
    QPointer<Sugerencias> ventana = abrir();
    rellenar(*ventana);
    // Makes any update of the counter table fail, so no new number can be taken. It is created
    // after the window is open and filled, which leaves the save as the step that meets it.
    run(QStringLiteral(
        "CREATE TRIGGER contador_roto BEFORE UPDATE ON ACCCLT BEGIN SELECT RAISE(ABORT, 'roto'); END"));
    responder.answer(ScriptedResponder::click(QStringLiteral("BotAceptar")));
    ventana->BotGrabar->click();
    EXPECT_TRUE(mensaje().contains(QStringLiteral("clave técnica"))) << mensaje().toStdString();
    // One message in total, so the window must not add its own save error to the one the counter
    // has already shown.
    EXPECT_EQ(responder.shown().size(), 1) << "the counter told it; the save adds nothing";
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM KALSUG WHERE SUG1COD = 0")), 0);
    EXPECT_EQ(sugerencias(), 5);
    EXPECT_TRUE(ventana->booNuevo());

    // With the counter working again the same window saves what it still holds, which shows that
    // the failed attempt left it usable.
    run(QStringLiteral("DROP TRIGGER contador_roto"));
    ventana->BotGrabar->click();
    EXPECT_EQ(sugerencias(), 6);
    EXPECT_FALSE(ventana->booNuevo());
    ventana->close();
}

// A first save whose commit fails leaves the window new with nothing pending: the retry inserts its row
// under a new number and nothing else.
TEST_F(SugerenciasVentanaTest, AFailedFirstSaveLeavesTheWindowNew) {
    // Rejects only rows whose first addressee is 'falla'. The counter still works, so the number
    // is taken before the insert fails, and changing that text is enough for the retry to succeed.
    run(QStringLiteral("CREATE TRIGGER alta_rota BEFORE INSERT ON KALSUG WHEN NEW.SUGCDE1 = 'falla' "
                       "BEGIN SELECT RAISE(ABORT, 'rota'); END"));
    QPointer<Sugerencias> ventana = abrir();
    rellenar(*ventana, QStringLiteral("falla"));
    responder.answer(ScriptedResponder::click(QStringLiteral("BotAceptar")));
    ventana->BotAceptar->click();
    EXPECT_EQ(mensaje(), kMensajeGrabacion);
    ASSERT_FALSE(ventana.isNull());
    EXPECT_TRUE(ventana->booNuevo());
    // Still modified, so the retry has something to write and the typed data is not taken as
    // saved.
    EXPECT_TRUE(ventana->booModificado());
    EXPECT_EQ(ventana->TxtDestinatario1->text(), QStringLiteral("falla")) << "what was typed stays";

    ventana->TxtDestinatario1->setText(QStringLiteral("Dirección"));
    ventana->BotGrabar->click();
    EXPECT_EQ(sugerencias(), 6);
    // There are six rows but the new one is number 7, because the failed attempt used up 6.
    // Numbers can therefore have gaps.
    EXPECT_EQ(ventana->TxtCodigo->text(), QStringLiteral("7"))
        << "the failed save's number is not given again";
    EXPECT_EQ(columna(7, "SUGCDE1").toString(), QStringLiteral("Dirección"));
    ventana->close();
}

// Closing with unsaved changes asks; "Si" saves (and a failed save keeps the window), "No" rolls back,
// "Cancelar" keeps the window.
TEST_F(SugerenciasVentanaTest, ClosingWithChangesAsks) {
    // "valida" says whether the window would pass the checks, "cerrada" whether it should be gone
    // afterwards, and "filas" is the total of rows after the case, not the number it adds.
    struct Caso {
        const char* nombre;
        bool valida;
        const char* respuesta;
        bool cerrada;
        int filas;
    };
    // The order counts, since all cases share one database: the first saves and takes the total
    // from 5 to 6, and the other three must leave it there.
    const QList<Caso> casos{
        {"Si saves and closes", true, "BotSi", true, 6},
        {"Si with a failed check stays", false, "BotSi", false, 6},
        {"No closes without saving", true, "BotNo", true, 6},
        {"Cancelar stays", true, "BotCancelar", false, 6},
    };
    for (const Caso& caso : casos) {
        QPointer<Sugerencias> ventana = abrir();
        rellenar(*ventana);
        if (!caso.valida) {
            ventana->TxtDescripcion->clear();
            // Two dialogs follow each other here, the question and then the message of the failed
            // check, so the answers are queued in that order.
            responder.answer(ScriptedResponder::click(QLatin1String(caso.respuesta)));
            responder.answer(ScriptedResponder::click(QStringLiteral("BotAceptar")));
        } else {
            responder.answer(ScriptedResponder::click(QLatin1String(caso.respuesta)));
        }
        QTest::keyClick(ventana, Qt::Key_Escape);
        test::flushDeferredDeletes();
        EXPECT_EQ(ventana.isNull(), caso.cerrada) << caso.nombre;
        // The question is the last dialog shown, or the last but one when the message of a failed
        // check came after it.
        EXPECT_EQ(responder.shown()
                      .value(responder.shown().size() - (caso.valida ? 1 : 2))
                      .text(QStringLiteral("LabMensaje")),
                  QStringLiteral(
                      "Se han detectado modificaciones y todavía no ha grabado, ¿desea grabar los cambios?"))
            << caso.nombre;
        EXPECT_EQ(sugerencias(), caso.filas) << caso.nombre;
        // The windows that stayed open, after the failed check and after "Cancelar", are closed
        // without saving so that they do not reach the next case.
        if (ventana) {
            responder.answer(ScriptedResponder::click(QStringLiteral("BotNo")));
            ventana->close();
            test::flushDeferredDeletes();
        }
    }
}

// The picker's employee is the author by his code: of two employees of one name, the one picked is saved,
// also when he was added after the window opened.
TEST_F(SugerenciasVentanaTest, ThePickedEmployeeIsTheAuthorByHisCode) {
    QPointer<Sugerencias> ventana = abrir();
    // Inserted after opening, so the window's author list does not contain this employee yet and
    // has to take him from the picker.
    run(QStringLiteral(
        "INSERT INTO ACCUSU (USU1COD, USUCNOM, USUBUSU, USUDADM) VALUES ('asanz2', 'Ana Sanz Lorente', "
        "'F', '2026-01-01')"));
    // Queues a handler instead of a plain click, because a row must be selected before accepting.
    // The row is found by code, as the name is the same for both employees. The cast is unchecked,
    // so the next dialog raised after calling this has to be a picker.
    const auto elegir = [this](const char* codigo) {
        responder.answer([codigo](QDialog& dialogo) {
            auto& selector = static_cast<PickerBase&>(dialogo);
            selector.lista().select(selector.lista().position(QLatin1String(codigo)));
            test::control<QPushButton>(&selector, QStringLiteral("BotAceptar"))->click();
        });
    };
    elegir("asanz2");
    QTest::mouseClick(ventana->imgListado, Qt::LeftButton);
    EXPECT_EQ(responder.last().window, QStringLiteral("UsuariosSel"));
    EXPECT_EQ(ventana->TxtAutor->currentData().toString(), QStringLiteral("asanz2"));
    EXPECT_EQ(ventana->TxtAutor->currentText(), QStringLiteral("Ana Sanz Lorente"));
    // findText gives the first entry with that name, which is "asanz", so the new one must sit
    // right after it. If the earlier entry had been replaced or the new one put at the end, the
    // difference would not be 1.
    EXPECT_EQ(ventana->TxtAutor->findText(QStringLiteral("Ana Sanz Lorente")),
              ventana->TxtAutor->currentIndex() - 1)
        << "added in its place by name, after the one of the same name";
    EXPECT_TRUE(ventana->booModificado());

    rellenar(*ventana);
    ventana->BotGrabar->click();
    EXPECT_EQ(columna(6, "USU2COD").toString(), QStringLiteral("asanz2"));

    // The second way in: Return on the author field opens the same picker as a click on the image.
    // It picks the other employee of that name, so the code must change although the text shown
    // does not.
    elegir("asanz");
    ventana->TxtAutor->setFocus();
    QTest::keyClick(ventana->TxtAutor, Qt::Key_Return);
    EXPECT_EQ(ventana->TxtAutor->currentData().toString(), QStringLiteral("asanz"));
    responder.answer(ScriptedResponder::click(QStringLiteral("BotCancelar")));
    QTest::mouseClick(ventana->imgListado, Qt::LeftButton);
    EXPECT_EQ(ventana->TxtAutor->currentData().toString(), QStringLiteral("asanz"))
        << "a cancelled pick changes nothing";
    // The window already has its number, so this updates row 6 with the new author.
    ventana->BotGrabar->click();
    EXPECT_EQ(columna(6, "USU2COD").toString(), QStringLiteral("asanz"));
    ventana->close();
}

// The sheet prints what the window shows, unsaved edits included, with the description's own lines.
TEST_F(SugerenciasVentanaTest, PrintsTheSheet) {
    // The printed sheet is checked through the text taken from its PDF, which needs this tool.
    if (!test::HayPdfToText()) {
        GTEST_SKIP() << "pdftotext is not installed";
    }
    QPointer<Sugerencias> ventana = abrir();
    rellenar(*ventana);
    // Printing is not enabled until the suggestion has been saved once. The addressee set
    // afterwards is left unsaved, to show that the sheet is taken from the fields and not from the
    // row.
    ventana->BotGrabar->click();
    ventana->TxtDestinatario3->setText(QStringLiteral("Comité de l'empresa"));
    const QList<test::PaginaPdf> paginas = imprimir(ventana->BotImprimir);
    ASSERT_EQ(paginas.size(), 1);
    const test::PaginaPdf& hoja = paginas.first();
    for (const char* texto : {"ALTA SUGERENCIA", "Número sugerencia: 6", "Autor: María García Pérez",
                              "Destinatario 1: Dirección", "Destinatario 3: Comité de l'empresa",
                              "Descripción sugerencia:", "Primera línea", "Segunda línea", "Página 1 de 1"}) {
        EXPECT_NE(hoja.buscar(QString::fromUtf8(texto)), nullptr) << texto;
    }
    // The line's position is read through this pointer next, so the test stops here if the text
    // was not found.
    ASSERT_NE(hoja.buscar(QStringLiteral("Primera línea")), nullptr);
    // A smaller distance from the top means higher on the page, so the two lines of the
    // description keep their order.
    EXPECT_LT(hoja.buscar(QStringLiteral("Primera línea"))->arriba(),
              hoja.buscar(QStringLiteral("Segunda línea"))->arriba());
    EXPECT_EQ(hoja.buscar(General::shortDateText(QDate::currentDate())), nullptr) << "no date";
    // The third addressee was never saved, so leaving through BotCancelar still asks about the
    // changes.
    responder.answer(ScriptedResponder::click(QStringLiteral("BotNo")));
    ventana->BotCancelar->click();
    test::flushDeferredDeletes();
    EXPECT_TRUE(ventana.isNull());
}

// Each entry window owns its own report: the preview shows the window that asked last and closes with it.
TEST_F(SugerenciasVentanaTest, EachWindowOwnsItsReport) {
    QPointer<Sugerencias> primera = abrir();
    QPointer<Sugerencias> segunda = abrir();
    // Both are saved first, since an unsaved new window cannot print. It also means that they
    // close later without a question.
    for (Sugerencias* ventana : {primera.data(), segunda.data()}) {
        rellenar(*ventana);
        ventana->BotGrabar->click();
    }
    // One engine serves both windows, so its owner and its preview change with each print request.
    reports::Imprimir& imp = reports::motor();
    responder.answer(ScriptedResponder::click(QStringLiteral("botVista")));
    primera->BotImprimir->click();
    // The engine knows its owner through the report interface, so the window pointer is converted
    // to that base before comparing.
    EXPECT_EQ(imp.Propietario(), static_cast<reports::PropietarioInforme*>(primera.data()));
    ASSERT_NE(imp.Vista(), nullptr);
    responder.answer(ScriptedResponder::click(QStringLiteral("botVista")));
    segunda->BotImprimir->click();
    EXPECT_EQ(imp.Propietario(), static_cast<reports::PropietarioInforme*>(segunda.data()));
    ASSERT_NE(imp.Vista(), nullptr);
    // This window no longer owns the report, so closing it must not take away the preview that the
    // other one asked for.
    primera->close();
    test::flushDeferredDeletes();
    EXPECT_NE(imp.Vista(), nullptr) << "the other window's preview stays";
    segunda->close();
    test::flushDeferredDeletes();
    // Closing the current owner removes the preview, so none outlives the window whose data it
    // shows.
    EXPECT_EQ(imp.Vista(), nullptr);
}

} // namespace
