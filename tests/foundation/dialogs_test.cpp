/*
 * Tests the program's message windows: errors, questions, notices and the notice that can be
 * switched off, along with the choice of a starting folder and debug mode. A test first queues
 * what the user will do with responder.answer(), then calls a Ficheros routine, which runs the
 * window and returns once it closes; the responder's record then tells what was shown. Answers are
 * used in the order in which windows open, so they must be queued before the call. Settings,
 * resources and the double-click count are static and outlive a window, so tests outside the
 * fixture put them back themselves.
 */
#include <db/journal_decision.h>
#include <db/recordset.h>
#include <foundation/dialog_windows.h>
#include <foundation/ficheros.h>
#include <foundation/file_dialogs.h>
#include <foundation/parametros.h>
#include <foundation/pointer.h>
#include <foundation/prompts.h>
#include <foundation/recursos.h>
#include <foundation/sonidos.h>
#include <foundation/title_band.h>
#include <foundation/twips.h>
#include <support/foundation_test.h>
#include <support/scoped_home.h>
#include <support/scripted_responder.h>
#include <support/share_refusal.h>
#include <support/temporary_database.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <functional>

using namespace dovra;
using Responder = ScriptedResponder;

namespace {

// A lock shows this text whatever message the caller passed, so several tests compare against it.
const QString kLockMessage =
    QStringLiteral("Error de bloqueo. El registro que se intenta modificar está siendo "
                   "modificado por otro usuario. Inténtelo más tarde.");

// A window of the program with its title band, as the dialogs' callers have.
class CallingWindow : public QWidget {
public:
    // The band's text differs from the window title on purpose of the checks: dialogs are expected
    // to show "Listado de clientes", not "Clientes". The plain red picture lets a test recognise
    // the caller's image in the dialog.
    CallingWindow() {
        setWindowTitle(QStringLiteral("Clientes"));
        const TitleBand band = addTitleBand(*this, 6000, QStringLiteral("Listado de clientes"));
        QPixmap picture(16, 16);
        picture.fill(Qt::red);
        band.imgTitulo->setPixmap(picture);
    }
};

class Dialogs : public test::FoundationTest {
protected:
    // Error sounds are switched on for every test of the fixture, so that a test can expect the
    // file in sounds.played.
    Dialogs() { Sonidos::booSonidoError = true; }

    // The pixmap comes back by value, so a test may keep it after the dialog has closed. The name
    // must be that of a label in the dialog, since findChild gives null for any other.
    static QPixmap picture(QDialog& dialog, const char* name) {
        return dialog.findChild<QLabel*>(QLatin1String(name))->pixmap();
    }

    // Each message window runs through its own exec(), as the program shows it.
    Responder responder{Responder::Showing::Exec};
    CallingWindow caller;
};

TEST_F(Dialogs, ErrorShowsTheMessageUnderTheCallersTitleAndSounds) {
    QPixmap titlePicture;
    // The picture has to be taken while the dialog is open; texts and buttons can wait, as
    // responder.last() still gives them after the window has closed.
    responder.answer([&](QDialog& dialog) {
        titlePicture = picture(dialog, "imgTitulo");
        Responder::click(QStringLiteral("BotAceptar"))(dialog);
    });
    Ficheros::MostrarError(
        &caller, true,
        QStringLiteral("Error de base de datos. Se ha producido un error al cargar el formulario. "
                       "Compruebe la conexión con la base de datos."),
        db::Status(db::errors::kUnspecified, QStringLiteral("disk I/O error")));

    const auto& shown = responder.last();
    EXPECT_EQ(shown.window, QStringLiteral("Error"));
    EXPECT_EQ(shown.caption, QStringLiteral("Error"));
    EXPECT_EQ(shown.text(QStringLiteral("labTitulo")), QStringLiteral("Listado de clientes"));
    EXPECT_EQ(shown.text(QStringLiteral("LabMensaje")),
              QStringLiteral("Error de base de datos. Se ha producido un error al cargar el formulario. "
                             "Compruebe la conexión con la base de datos."));
    EXPECT_EQ(shown.text(QStringLiteral("LabDetalle")), QStringLiteral("disk I/O error"));
    // The call names no source, only a database status with its code and text; this is the source
    // shown for such a status.
    EXPECT_EQ(shown.text(QStringLiteral("labSource")), QStringLiteral("Dovra.BaseDeDatos"));
    EXPECT_EQ(shown.text(QStringLiteral("BotDetalle")), QStringLiteral("Ver detalles >>"));
    EXPECT_EQ(shown.buttons, (QStringList{"BotAceptar", "BotDetalle"}));
    EXPECT_EQ(titlePicture.toImage(), caller.findChild<QLabel*>("imgTitulo")->pixmap().toImage());
    EXPECT_EQ(sounds.played, QStringList{path(QStringLiteral("Sonidos/Error.wav"))});
    EXPECT_EQ(responder.leftOpen(), 0);
}

TEST_F(Dialogs, RefusedInputHasNoDetailsButton) {
    responder.answer(Responder::click(QStringLiteral("BotAceptar")));
    // With false and no error information there is nothing to detail, so BotDetalle must be
    // missing from the buttons, not merely disabled.
    Ficheros::MostrarError(&caller, false,
                           QStringLiteral("Error de formato. El campo código es obligatorio."));
    EXPECT_EQ(responder.last().buttons, QStringList{"BotAceptar"});
}

TEST_F(Dialogs, CarriageReturnsInAMessageBreakItsLines) {
    QString seen;
    responder.answer([&](QDialog& dialog) {
        // The label is read live because the responder's record gives the message back with its
        // carriage returns. On screen "\r\r" has become "\n\n", which leaves an empty line between
        // the two sentences.
        seen = dialog.findChild<QLabel*>(QStringLiteral("LabMensaje"))->text();
        dialog.accept();
    });
    Ficheros::Informar(&caller, QStringLiteral("Primera línea.\r\rSegunda línea."));
    EXPECT_EQ(seen, QStringLiteral("Primera línea.\n\nSegunda línea."));
    EXPECT_EQ(responder.last().text(QStringLiteral("LabMensaje")),
              QStringLiteral("Primera línea.\r\rSegunda línea."))
        << "the message as the program holds it";
}

TEST_F(Dialogs, ErrorForAWindowWithoutTitleBandKeepsItsOwnTitle) {
    QWidget plain;
    responder.answer([&](QDialog& dialog) {
        // An error for a window without a band shows no picture and the title "Error". Questions
        // and notices differ: they fall back to the program's name and picture, as a later test
        // checks.
        EXPECT_TRUE(picture(dialog, "imgTitulo").isNull());
        dialog.accept();
    });
    Ficheros::MostrarError(&plain, false, QStringLiteral("Error inesperado."));
    EXPECT_EQ(responder.last().text(QStringLiteral("labTitulo")), QStringLiteral("Error"));
}

TEST_F(Dialogs, GeneralErrorCarriesTheProgramsNameAndPicture) {
    responder.answer([&](QDialog& dialog) {
        EXPECT_EQ(picture(dialog, "imgTitulo").toImage(),
                  Recursos::instancia().imgTitulo->pixmap().toImage());
        // Two null pictures would also compare equal above, so this line is what proves that the
        // program has a picture and that it is shown.
        EXPECT_FALSE(picture(dialog, "imgTitulo").isNull());
        dialog.accept();
    });
    Ficheros::MostrarErrorGeneral(
        false, QStringLiteral("Error de conexión. Ha superado el límite máximo de "
                              "conexiones a la base de datos. Cierre algunos formularios."));
    EXPECT_EQ(responder.last().text(QStringLiteral("labTitulo")), QStringLiteral("DovraPrueba"));
}

TEST_F(Dialogs, TheDatabasePasswordNeverReachesTheDetails) {
    Parametros::strContrasenaBD = QStringLiteral("Secreta-123");
    responder.answer(Responder::closeBox());
    // The password is put into both the description and the source, because each goes to a label
    // of its own and has to be cleaned separately.
    Ficheros::MostrarErrorGeneral(true, QStringLiteral("Error de conexión."),
                                  ErrorInfo(1, QStringLiteral("cannot open with key Secreta-123"),
                                            QStringLiteral("PRAGMA key='Secreta-123'")));
    EXPECT_FALSE(responder.last().text(QStringLiteral("LabDetalle")).contains(QStringLiteral("Secreta-123")));
    EXPECT_FALSE(responder.last().text(QStringLiteral("labSource")).contains(QStringLiteral("Secreta-123")));
}

TEST_F(Dialogs, DetailsOpenAndCloseWithTheDetailsButton) {
    responder.answer([](QDialog& dialog) {
        // The details are placed below the lower edge of the closed window. BotDetalle shows them
        // by making the dialog taller and hides them by shrinking it again, so the test compares
        // positions and heights instead of visibility.
        auto* details = dialog.findChild<QLabel*>(QStringLiteral("labSource"));
        EXPECT_EQ(dialog.height(), twips(Error::kClosedHeightTwips));
        EXPECT_GT(details->geometry().top(), dialog.height()) << "the details start out of sight";
        Responder::click(QStringLiteral("BotDetalle"))(dialog);
        EXPECT_EQ(dialog.height(), twips(Error::kOpenHeightTwips));
        EXPECT_LE(details->geometry().bottom(), dialog.height());
        Responder::click(QStringLiteral("BotDetalle"))(dialog);
        EXPECT_EQ(dialog.height(), twips(Error::kClosedHeightTwips));
        dialog.accept();
    });
    Ficheros::MostrarError(&caller, true, QStringLiteral("Error inesperado."),
                           ErrorInfo(5, "fallo", "origen"));
}

// Every fifth double-click on the error picture toggles the details, counted across error windows.
TEST_F(Dialogs, FiveDoubleClicksOnThePictureOpenTheDetailsEvenAcrossWindows) {
    // The count is static, so double-clicks left by an earlier test would shift the moment when
    // the details open.
    Error::picErrorDoubleClicks = 0;
    // The returned action copies its values: it runs later, when the window opens, and by then the
    // parameters of this lambda no longer exist.
    const auto doubleClick = [](int times, int expectedHeightTwips) {
        return [=](QDialog& dialog) {
            for (int i = 0; i < times; ++i) {
                QTest::mouseDClick(dialog.findChild<QLabel*>(QStringLiteral("picError")), Qt::LeftButton);
            }
            EXPECT_EQ(dialog.height(), twips(expectedHeightTwips));
            dialog.accept();
        };
    };
    // Three double-clicks leave the first window closed at a count of 3; two more in the second
    // make 5, which opens the details and sets the count back to 0.
    responder.answer(doubleClick(3, Error::kClosedHeightTwips));
    responder.answer(doubleClick(2, Error::kOpenHeightTwips));
    Ficheros::MostrarError(&caller, false, QStringLiteral("uno"));
    Ficheros::MostrarError(&caller, false, QStringLiteral("dos"));
    EXPECT_EQ(Error::picErrorDoubleClicks, 0);
}

TEST_F(Dialogs, TheErrorWindowPutsTheArrowBack) {
    // The busy pointer is set first so that the null cursor seen inside the dialog can only mean
    // that the error window removed it.
    setBusyPointer();
    responder.answer([](QDialog& dialog) {
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        dialog.accept();
    });
    Ficheros::MostrarErrorGeneral(false, QStringLiteral("Error inesperado."));
    setDefaultPointer();
}

class RecordErrors : public Dialogs {
protected:
    // Leaves the recordset in the middle of a new row, with one value set and nothing saved, so
    // that isEditing() can tell whether an error routine dropped it. The checks are EXPECT and not
    // ASSERT because ASSERT returns from the function, which a constructor does not allow.
    RecordErrors() {
        database.open(connection);
        EXPECT_TRUE(recordset
                        .open(connection, QStringLiteral("SELECT CLTCTAB, CLTNVAL FROM ACCCLT"), {},
                              db::LockType::Optimistic)
                        .ok());
        EXPECT_TRUE(recordset.addNew().ok());
        EXPECT_TRUE(recordset.setValue(QStringLiteral("CLTCTAB"), QStringLiteral("KALINC")).ok());
    }

    // Members are destroyed in reverse order, so the recordset goes before its connection, and the
    // connection before the database under it. Keep this order when adding members.
    test::TemporaryDatabase database;
    db::Connection connection;
    db::Recordset recordset;
};

TEST_F(RecordErrors, ALockDropsThePendingChangesAndShowsTheLockMessageWithoutDetails) {
    // Two answers are queued because two error windows follow, one for each routine under test.
    responder.answer(Responder::click(QStringLiteral("BotAceptar")));
    responder.answer(Responder::click(QStringLiteral("BotAceptar")));
    Ficheros::MostrarErrorRegistro(&caller, recordset, true,
                                   QStringLiteral("Error de base de datos. Otro texto."),
                                   db::Status(db::errors::kLock, QStringLiteral("database is locked")));
    EXPECT_FALSE(recordset.isEditing());
    EXPECT_EQ(responder.last().text(QStringLiteral("LabMensaje")), kLockMessage);
    EXPECT_EQ(responder.last().text(QStringLiteral("labTitulo")), QStringLiteral("Listado de clientes"));
    EXPECT_EQ(responder.last().buttons, QStringList{"BotAceptar"});

    // The first routine has already dropped the pending row. A new one is needed, or the check on
    // the second routine would pass without it doing anything.
    ASSERT_TRUE(recordset.addNew().ok());
    Ficheros::MostrarErrorRegistroGeneral(
        recordset, true, QStringLiteral("x"),
        db::Status(db::errors::kLock, QStringLiteral("database is locked")));
    EXPECT_FALSE(recordset.isEditing());
    EXPECT_EQ(responder.last().text(QStringLiteral("LabMensaje")), kLockMessage);
    EXPECT_EQ(responder.last().text(QStringLiteral("labTitulo")), QStringLiteral("DovraPrueba"));
}

// Another workstation's write is told by every error routine as the lock, without details, whatever text
// and details its caller gave; a share's refusal (a lock's number, with what to do in its description) and
// any other failure keep the caller's text and details.
TEST_F(RecordErrors, AnotherWorkstationsWriteIsToldAsTheLockByEveryRoutine) {
    const db::Status refusal = test::shareRefusal(database.options());
    ASSERT_TRUE(db::isNetworkRefusal(refusal));

    const QString own = QStringLiteral("Error inesperado. Se ha producido un error al cargar la barra de "
                                       "herramientas. Compruebe la conexión con la base de datos.");
    // The wrappers give the four routines one signature, so a single loop can try them all. They
    // take an ErrorInfo, and the db::Status of each case is converted to it on the call.
    const std::pair<const char*, std::function<void(const ErrorInfo&)>> routines[] = {
        {"MostrarError", [&](const ErrorInfo& error) { Ficheros::MostrarError(&caller, true, own, error); }},
        {"MostrarErrorGeneral",
         [&](const ErrorInfo& error) { Ficheros::MostrarErrorGeneral(true, own, error); }},
        {"MostrarErrorRegistro",
         [&](const ErrorInfo& error) {
             Ficheros::MostrarErrorRegistro(&caller, recordset, true, own, error);
         }},
        {"MostrarErrorRegistroGeneral",
         [&](const ErrorInfo& error) { Ficheros::MostrarErrorRegistroGeneral(recordset, true, own, error); }},
    };
    struct Case {
        const char* name;
        db::Status status;
        QString message;
        bool details;
    };
    // Only the first case loses the caller's text and the details button. The second shows that a
    // share's refusal must be told apart from a lock before the message is replaced.
    const Case cases[] = {
        {"another's write", {db::errors::kLock, QStringLiteral("database is locked")}, kLockMessage, false},
        {"a share's refusal", refusal, own, true},
        {"another failure", {db::errors::kUnspecified, QStringLiteral("disk I/O error")}, own, true},
    };
    // Four routines by three cases open twelve windows, each with its answer queued just before.
    // The row being edited is dropped at the first lock shown by MostrarErrorRegistro and not
    // begun again, so this loop checks the message and the button, not isEditing().
    for (const auto& [routine, show] : routines) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(routine) + ", " + c.name);
            responder.answer(Responder::click(QStringLiteral("BotAceptar")));
            show(c.status);
            EXPECT_EQ(responder.last().text(QStringLiteral("LabMensaje")), c.message);
            EXPECT_EQ(responder.last().buttons.contains(QStringLiteral("BotDetalle")), c.details);
        }
    }
}

TEST_F(RecordErrors, AnyOtherFailureKeepsTheChangesAndTheCallersMessage) {
    responder.answer(Responder::click(QStringLiteral("BotAceptar")));
    Ficheros::MostrarErrorRegistro(
        &caller, recordset, true, QStringLiteral("Error de integridad."),
        db::Status(db::errors::kIntegrity, QStringLiteral("UNIQUE constraint failed")));
    // The row stays in editing, unlike after a lock, so the user's values are still there once the
    // message is closed.
    EXPECT_TRUE(recordset.isEditing());
    EXPECT_EQ(responder.last().text(QStringLiteral("LabMensaje")), QStringLiteral("Error de integridad."));
    EXPECT_EQ(responder.last().buttons, (QStringList{"BotAceptar", "BotDetalle"}));
}

// One way of answering a question: the action on the open dialog, whether "Sí" can be pressed, and
// the answer Preguntar must return.
struct QuestionCase {
    const char* name;
    Responder::Action action;
    bool yesEnabled;
    Answer answer;
    // A disabled "Sí" leaves the question waiting for another answer: its close box then answers it.
    bool staysOpen = false;
};

// GoogleTest finds this function by the type of its argument and prints the case's name when a
// test fails, in place of the raw bytes of the structure.
void PrintTo(const QuestionCase& c, std::ostream* out) {
    *out << c.name;
}

class Question : public Dialogs, public testing::WithParamInterface<QuestionCase> {};

TEST_P(Question, AnswersWhatTheUserPressed) {
    responder.answer(GetParam().action);
    EXPECT_EQ(Ficheros::Preguntar(&caller,
                                  QStringLiteral("Se han detectado modificaciones y todavía no ha grabado, "
                                                 "¿desea grabar los cambios?"),
                                  GetParam().yesEnabled),
              GetParam().answer);
    // leftOpen() counts the windows still open after their scripted action. It must be 1 when that
    // action hits the disabled "Sí" and 0 otherwise, which tells a Cancel the user gave from one
    // given by the final close.
    EXPECT_EQ(responder.leftOpen(), GetParam().staysOpen ? 1 : 0);
}

// Take "yes disabled": the click on BotSi does nothing, the question stays open and is counted
// once, and closing it then gives Cancel. Enter behaves in the same way, as it stands for "Sí":
// Yes when the button is enabled, nothing when it is not. "No" works in both situations.
INSTANTIATE_TEST_SUITE_P(
    Cases, Question,
    testing::Values(
        QuestionCase{"yes", Responder::click(QStringLiteral("BotSi")), true, Answer::Yes},
        QuestionCase{"no", Responder::click(QStringLiteral("BotNo")), true, Answer::No},
        QuestionCase{"cancel", Responder::click(QStringLiteral("BotCancelar")), true, Answer::Cancel},
        QuestionCase{"close box", Responder::closeBox(), true, Answer::Cancel},
        QuestionCase{"escape", Responder::press(Qt::Key_Escape), true, Answer::Cancel},
        QuestionCase{"enter", Responder::press(Qt::Key_Return), true, Answer::Yes},
        QuestionCase{"enter with yes disabled", Responder::press(Qt::Key_Return), false, Answer::Cancel,
                     true},
        QuestionCase{"yes disabled", Responder::click(QStringLiteral("BotSi")), false, Answer::Cancel, true},
        QuestionCase{"no with yes disabled", Responder::click(QStringLiteral("BotNo")), false, Answer::No}));

// A window opened over a question (a timer's message, say) answers for itself only: the question it
// covered still answers what its own buttons said.
TEST_F(Dialogs, AQuestionAnsweredOverAnotherDoesNotAnswerIt) {
    // It starts as Cancel so that the Yes expected at the end can only have come from the inner
    // question.
    Answer inner = Answer::Cancel;
    // The outer question opens first and takes this action, which opens the inner one while it
    // runs; the inner takes the next answer in the queue, BotSi. The outer is then closed without
    // a button, so Yes inside and Cancel outside show that the two results are kept apart.
    responder.answer([&](QDialog& outer) {
        inner = Ficheros::Preguntar(&caller, QStringLiteral("¿Desea leer el mensaje recibido?"));
        outer.close();
    });
    responder.answer(Responder::click(QStringLiteral("BotSi")));
    EXPECT_EQ(Ficheros::Preguntar(&caller, QStringLiteral("¿Realmente desea restaurar la copia?")),
              Answer::Cancel);
    EXPECT_EQ(inner, Answer::Yes);
}

TEST_F(Dialogs, QuestionShowsItsTextsAndButtons) {
    responder.answer(Responder::click(QStringLiteral("BotNo")));
    // With false the "Sí" button is still shown, so it appears in buttons but not in
    // enabledButtons.
    EXPECT_EQ(Ficheros::Preguntar(&caller, QStringLiteral("¿Desea salir?"), false), Answer::No);
    const auto& shown = responder.last();
    EXPECT_EQ(shown.window, QStringLiteral("Pregunta"));
    EXPECT_EQ(shown.caption, QStringLiteral("Información"));
    EXPECT_EQ(shown.text(QStringLiteral("labTitulo")), QStringLiteral("Listado de clientes"));
    EXPECT_EQ(shown.text(QStringLiteral("LabMensaje")), QStringLiteral("¿Desea salir?"));
    EXPECT_EQ(shown.buttons, (QStringList{"BotSi", "BotNo", "BotCancelar"}));
    EXPECT_EQ(shown.enabledButtons, (QStringList{"BotNo", "BotCancelar"}));
}

// A window without a title band (such as the hidden resources window) gives the program's name and picture.
TEST_F(Dialogs, QuestionsAndNoticesFallBackToTheProgramsTitle) {
    QWidget plain;
    const QImage programPicture = Recursos::instancia().imgTitulo->pixmap().toImage();
    // One answer for each of the three calls below. The picture is compared inside the action,
    // while the window is open, and the titles are checked afterwards over all the windows shown.
    for (int i = 0; i < 3; ++i) {
        responder.answer([&](QDialog& dialog) {
            EXPECT_EQ(picture(dialog, "imgTitulo").toImage(), programPicture);
            dialog.close();
        });
    }
    static_cast<void>(Ficheros::Preguntar(&plain, QStringLiteral("¿Seguro?")));
    // The three calls cover three kinds of caller: a plain window, none at all, and the resources
    // window itself.
    Ficheros::Informar(nullptr, QStringLiteral("Hecho."));
    Ficheros::MostrarAvisoConfig(&Recursos::instancia(), QStringLiteral("Aviso."));
    for (const auto& shown : responder.shown()) {
        EXPECT_EQ(shown.text(QStringLiteral("labTitulo")), QStringLiteral("DovraPrueba"))
            << shown.window.toStdString();
    }
}

TEST_F(Dialogs, NoticeShowsTheMessageUnderTheCallersTitle) {
    responder.answer(Responder::click(QStringLiteral("BotAceptar")));
    Ficheros::Informar(&caller, QStringLiteral("El fichero se ha generado correctamente."));
    const auto& shown = responder.last();
    // The window's name has no accent while its caption has one; they are separate texts and both
    // are checked.
    EXPECT_EQ(shown.window, QStringLiteral("Informacion"));
    EXPECT_EQ(shown.caption, QStringLiteral("Información"));
    EXPECT_EQ(shown.text(QStringLiteral("labTitulo")), QStringLiteral("Listado de clientes"));
    EXPECT_EQ(shown.text(QStringLiteral("LabMensaje")),
              QStringLiteral("El fichero se ha generado correctamente."));
    EXPECT_EQ(responder.leftOpen(), 0);
}

// The error and notice windows leave by their button, by Esc and by their close box, each ending its exec().
TEST_F(Dialogs, ErrorsAndNoticesCloseByTheirButtonEscAndCloseBox) {
    const std::pair<const char*, Responder::Action> ways[] = {
        {"button", Responder::click(QStringLiteral("BotAceptar"))},
        {"escape", Responder::press(Qt::Key_Escape)},
        {"close box", Responder::closeBox()}};
    for (const auto& [way, action] : ways) {
        // The same way of closing is tried on an error and then on a notice, so three ways open
        // the six windows counted at the end. Checking leftOpen() on each turn names the way that
        // failed to close its window.
        responder.answer(action);
        Ficheros::MostrarError(&caller, true, QStringLiteral("Error inesperado."));
        responder.answer(action);
        Ficheros::Informar(&caller, QStringLiteral("Hecho."));
        EXPECT_EQ(responder.leftOpen(), 0) << way;
    }
    EXPECT_EQ(responder.shown().size(), 6);
}

// One way of closing the notice, and whether MostrarAvisoConfig must then report that the user no
// longer wants to see it.
struct SwitchOffCase {
    const char* name;
    Responder::Action action;
    bool switchedOff;
};

void PrintTo(const SwitchOffCase& c, std::ostream* out) {
    *out << c.name;
}

class SwitchableNotice : public Dialogs, public testing::WithParamInterface<SwitchOffCase> {};

TEST_P(SwitchableNotice, TellsWhetherTheBoxWasTickedAsItClosed) {
    responder.answer(GetParam().action);
    EXPECT_EQ(Ficheros::MostrarAvisoConfig(
                  &caller, QStringLiteral("La aplicación seguirá en el área de notificación.")),
              GetParam().switchedOff);
    const auto& shown = responder.last();
    EXPECT_EQ(shown.caption, QStringLiteral("Información"));
    EXPECT_EQ(shown.text(QStringLiteral("chkRecordar")),
              QStringLiteral("Active esta casilla para no volver a ver este mensaje"));
    EXPECT_EQ(shown.text(QStringLiteral("LabMensaje")),
              QStringLiteral("La aplicación seguirá en el área de notificación."));
    EXPECT_EQ(responder.leftOpen(), 0);
}

// The result follows the tick and not the way out: a ticked box counts with the button and with
// the close box alike, and an unticked one gives false by button, close box or Esc.
INSTANTIATE_TEST_SUITE_P(
    Cases, SwitchableNotice,
    testing::Values(
        SwitchOffCase{"button", Responder::click(QStringLiteral("BotAceptar")), false},
        SwitchOffCase{"ticked, button",
                      Responder::tickAndClick(QStringLiteral("chkRecordar"), QStringLiteral("BotAceptar")),
                      true},
        SwitchOffCase{"ticked, close box",
                      [](QDialog& dialog) {
                          // The box is ticked directly and the dialog closed without its button, a
                          // mix that tickAndClick does not offer.
                          dialog.findChild<QCheckBox*>(QStringLiteral("chkRecordar"))->setChecked(true);
                          dialog.close();
                      },
                      true},
        SwitchOffCase{"close box", Responder::closeBox(), false},
        SwitchOffCase{"escape", Responder::press(Qt::Key_Escape), false}));

TEST_F(Dialogs, TheSwitchableNoticesButtonSaysWhatItDoes) {
    responder.answer([](QDialog& dialog) {
        // The blanks at both ends belong to the expected tooltip, so trimming it would fail this
        // check.
        EXPECT_EQ(dialog.findChild<QPushButton*>(QStringLiteral("BotAceptar"))->toolTip(),
                  QStringLiteral(" Cerrar la ventana "));
        dialog.accept();
    });
    Ficheros::MostrarAvisoConfig(&caller, QStringLiteral("Aviso."));
}

TEST_F(Dialogs, AWindowWithNothingScriptedIsClosedAndCounted) {
    // No answer is queued, so the responder closes the question itself. The caller sees Cancel, as
    // with the close box, and unanswered() records that a script was missing.
    EXPECT_EQ(Ficheros::Preguntar(&caller, QStringLiteral("¿Seguro?")), Answer::Cancel);
    EXPECT_EQ(responder.unanswered(), 1);
}

// Without a scripted responder a forgotten window must fail a test, not hang it.
TEST(UnscriptedPrompts, CloseAtOnceOnTheOffscreenPlatform) {
    // No responder exists in this test. Each prompt must return by itself with the result of a
    // user who backs out: Cancel for the question, an empty name for the file choice.
    EXPECT_EQ(Ficheros::Preguntar(nullptr, QStringLiteral("¿Seguro?")), Answer::Cancel);
    EXPECT_EQ(prompts().chooseFile(nullptr, QStringLiteral("*"), QString()), QString());
    // This test has no fixture to tidy up after it, so it unloads the resources and resets the
    // parameters for the tests that follow.
    Recursos::descargar();
    Parametros::reset();
}

// A choice of folder starts on the desktop folder only when the user has one: a new home may lack it.
TEST(FolderChoice, StartsOnTheDesktopFolderWhenThereIsOneElseTheHomeFolder) {
    test::ScopedHome home;
    // The folder is asked for twice, before and after Desktop is created, so the choice must be
    // made anew on each call. QFileInfo compares the places the paths lead to, not their spelling.
    EXPECT_EQ(QFileInfo(folderChoiceStart()), QFileInfo(home.path()));
    ASSERT_TRUE(QDir(home.path()).mkdir(QStringLiteral("Desktop")));
    EXPECT_EQ(QFileInfo(folderChoiceStart()),
              QFileInfo(QDir(home.path()).filePath(QStringLiteral("Desktop"))));
}

// In debug mode a trapped failure is not dressed as the program's message: the program stops and shows it.
TEST(DebugMode, AFailureStopsTheProgramShowingTheFailureItself) {
    // In this style GoogleTest starts the test program afresh for the child process instead of
    // going on in a plain fork, which matters where threads may already be running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The block runs in the child process, so the debug setting and the stopped program do not
    // touch the other tests. The last argument is looked for in the child's error output: it is
    // the underlying failure, not the "Error inesperado." given as the message.
    EXPECT_DEATH(
        {
            ScriptedResponder responder;
            Parametros::booDepuracion = true;
            Ficheros::MostrarErrorGeneral(
                true, QStringLiteral("Error inesperado."),
                ErrorInfo(91, QStringLiteral("fallo subyacente"), QStringLiteral("Clientes")));
        },
        "fallo subyacente");
}

TEST(DebugMode, RefusedInputIsStillShownAsAMessage) {
    ScriptedResponder responder;
    Parametros::booDepuracion = true;
    responder.answer(ScriptedResponder::click(QStringLiteral("BotAceptar")));
    // The first argument is false, so there is no trapped failure to expose and debug mode leaves
    // the message window as it is.
    Ficheros::MostrarErrorGeneral(false, QStringLiteral("Error de formato."));
    // The parameters are reset before the check, so debug mode is off again for later tests
    // whatever its outcome.
    Parametros::reset();
    EXPECT_EQ(responder.last().text(QStringLiteral("LabMensaje")), QStringLiteral("Error de formato."));
    Recursos::descargar();
}

} // namespace
