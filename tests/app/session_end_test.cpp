// What is left on the screen when a session ends: nothing of the user who leaves reaches the next one.
#include "program_run.h"

#include <QStringList>
#include <chrono>
#include <gtest/gtest.h>
#include <iterator>
#include <ostream>
#include <thread>
#include <utility>
#include <vector>

namespace {

using dovra::apptest::FirstRun;
using dovra::apptest::shownWindows;

// María's first login announces the message that waits for her in the sample database.
TEST_F(FirstRun, AMessageAlertGoesWithTheSessionOfItsUser) {
    ASSERT_NO_FATAL_FAILURE(startLoggedInOnSample(QStringLiteral("mgarcia"), QStringLiteral("calidad")));
    ASSERT_TRUE(waitFor(QStringLiteral("shown Avisos"))) << seen();

    const qsizetype loggedOff = seen_.size();
    send(QStringLiteral("trigger Principal SAL_CER"));
    ASSERT_TRUE(waitFor(QStringLiteral("shown Login"))) << seen();
    const QStringList logOff = seen_.mid(loggedOff);
    EXPECT_TRUE(logOff.contains(QStringLiteral("hidden Avisos"))) << seen();
    ASSERT_TRUE(settled());
    EXPECT_EQ(shownWindows(seen_), QStringList{QStringLiteral("Login")}) << seen();
    // Its envelope would open María's message to whoever logs in next.
    send(QStringLiteral("click Avisos imgDetalle"));
    EXPECT_TRUE(waitFor(QStringLiteral("missing Avisos imgDetalle"))) << seen();

    logIn(QStringLiteral("jlopez"), QStringLiteral("empleado"));
    ASSERT_TRUE(waitFor(QStringLiteral("shown Principal"))) << seen();
    ASSERT_TRUE(settled());
    EXPECT_FALSE(shownWindows(seen_).contains(QStringLiteral("Avisos"))) << seen();
}

// The message poll's first look comes five seconds after the login: here it comes while the log-off's
// question waits, and nothing of María's may open then, or outlive her session into José's.
TEST_F(FirstRun, NothingOpensWhileTheLogOffsQuestionWaits) {
    ASSERT_NO_FATAL_FAILURE(startLoggedInOnSample(QStringLiteral("mgarcia"), QStringLiteral("calidad")));
    send(QStringLiteral("trigger Principal AGE_NUE"));
    ASSERT_TRUE(waitFor(QStringLiteral("shown DetalleAnotacion"))) << seen();
    const qsizetype asked = seen_.size();
    send(QStringLiteral("trigger Principal SAL_CER"));
    ASSERT_TRUE(waitFor(QStringLiteral("shown Pregunta"))) << seen();
    // Longer than the poll's period, the question still up.
    std::this_thread::sleep_for(std::chrono::seconds(7));
    ASSERT_TRUE(settled()) << seen();
    send(QStringLiteral("click Pregunta BotNo"));
    ASSERT_TRUE(waitFor(QStringLiteral("shown Login"))) << seen();
    ASSERT_TRUE(settled()) << seen();
    EXPECT_FALSE(seen_.mid(asked).contains(QStringLiteral("shown Avisos"))) << seen();
    EXPECT_EQ(shownWindows(seen_), QStringList{QStringLiteral("Login")}) << seen();

    logIn(QStringLiteral("jlopez"), QStringLiteral("empleado"));
    ASSERT_TRUE(waitFor(QStringLiteral("shown Principal"))) << seen();
    ASSERT_TRUE(settled());
    EXPECT_FALSE(shownWindows(seen_).contains(QStringLiteral("Avisos"))) << seen();
    EXPECT_FALSE(seen_.contains(QStringLiteral("shown Error"))) << seen();
}

// What holds something of its session (a connection of its pool, the session itself) until it is deleted,
// opened from the main window: the register lists, the agenda's day view and search, the mailbox,
// predefined messages and a new message from the first module, the employees, the import and the customers
// from the second.
const char* const kFirstModule[] = {"PER_USU", "PER_PER", "AGE_DIA", "AGE_BUS",
                                    "MEN_REC", "MEN_PRE", "MEN_NUE"};
const char* const kSecondModule[] = {"GRH_EMP", "INC_IMP", "FIC_CLI"};

class SessionWindows : public FirstRun {
protected:
    // The program started on a copy of the sample database, at its login.
    void startAtTheLogin() {
        writeSettings(
            QStringLiteral("[CONEXION]\nCAD=%1\n").arg(sampleDatabase(QStringLiteral("Calidad.dat"))));
        start();
        ASSERT_TRUE(shows(QStringLiteral("Login")));
    }

    // Logs in as the administrator and opens every window that holds something of the session, and a
    // new customer's card over the customers' list.
    void openEverything() {
        logIn(QStringLiteral("admin"), QStringLiteral("admin"));
        ASSERT_TRUE(shows(QStringLiteral("Principal")));
        const qsizetype opened = seen_.size();
        for (const char* code : kFirstModule) {
            send(QStringLiteral("trigger Principal ") + QString::fromLatin1(code));
        }
        send(QStringLiteral("press Principal imgModulo(1)"));
        for (const char* code : kSecondModule) {
            send(QStringLiteral("trigger Principal ") + QString::fromLatin1(code));
        }
        ASSERT_TRUE(shows(QStringLiteral("Clientes")));
        send(QStringLiteral("click Clientes botNuevo"));
        ASSERT_TRUE(waitFor(QStringLiteral("shown FichaCliente"))) << seen();
        ASSERT_TRUE(settled());
        for (const QString& line : seen_.mid(opened)) {
            EXPECT_FALSE(line.startsWith(QStringLiteral("missing Principal"))) << line.toStdString();
        }
        EXPECT_GE(shownWindows(seen_).size(),
                  qsizetype(std::size(kFirstModule) + std::size(kSecondModule)) + 2)
            << seen();
    }

    // Logged in as the administrator, a new customer's card with a name typed in it.
    void openAChangedCustomerCard() {
        ASSERT_NO_FATAL_FAILURE(startAtTheLogin());
        logIn(QStringLiteral("admin"), QStringLiteral("admin"));
        ASSERT_TRUE(shows(QStringLiteral("Principal")));
        send(QStringLiteral("press Principal imgModulo(1)"));
        send(QStringLiteral("trigger Principal FIC_CLI"));
        ASSERT_TRUE(shows(QStringLiteral("Clientes")));
        send(QStringLiteral("click Clientes botNuevo"));
        ASSERT_TRUE(shows(QStringLiteral("FichaCliente")));
        send(QStringLiteral("set FichaCliente txtNombre Cliente sin grabar"));
    }

    // A card whose own question is up (its close box used) when the session's end comes from outside: the
    // end is refused, the question stays the only one, and the card goes on as the user answers it; the end
    // then asks about it in its turn.
    void endWhileACardAsks(const QString& road) {
        ASSERT_NO_FATAL_FAILURE(openAChangedCustomerCard());
        send(QStringLiteral("close FichaCliente"));
        ASSERT_TRUE(shows(QStringLiteral("Pregunta")));
        const qsizetype from = seen_.size();
        send(QStringLiteral("trigger Principal ") + road);
        ASSERT_TRUE(settled()) << seen();
        EXPECT_EQ(seen_.mid(from).count(QStringLiteral("shown Pregunta")), 0) << seen();
        EXPECT_FALSE(seen_.mid(from).contains(QStringLiteral("hidden FichaCliente"))) << seen();
        send(QStringLiteral("click Pregunta BotCancelar"));
        ASSERT_TRUE(settled()) << seen();
        EXPECT_TRUE(shownWindows(seen_).contains(QStringLiteral("FichaCliente"))) << seen();

        send(QStringLiteral("trigger Principal ") + road);
        ASSERT_TRUE(shows(QStringLiteral("Pregunta")));
        send(QStringLiteral("click Pregunta BotNo"));
    }

    // The program's own end, without a crash or a sanitizer's report.
    void expectACleanEnd() {
        ASSERT_TRUE(process_.waitForFinished(kPatienceMs)) << seen();
        EXPECT_EQ(process_.exitStatus(), QProcess::NormalExit) << seen();
        EXPECT_EQ(process_.exitCode(), 0) << seen();
    }
};

TEST_F(SessionWindows, LogOffsAndTheExitWithEveryKindOfWindowOpen) {
    ASSERT_NO_FATAL_FAILURE(startAtTheLogin());
    for (int logOff = 1; logOff <= 3; ++logOff) {
        SCOPED_TRACE(logOff);
        ASSERT_NO_FATAL_FAILURE(openEverything());
        send(QStringLiteral("trigger Principal SAL_CER"));
        ASSERT_TRUE(shows(QStringLiteral("Login")));
        ASSERT_TRUE(settled()) << seen();
        EXPECT_EQ(shownWindows(seen_), QStringList{QStringLiteral("Login")}) << seen();
    }
    ASSERT_NO_FATAL_FAILURE(openEverything());
    send(QStringLiteral("trigger Principal SAL_APL"));
    expectACleanEnd();
}

// The sample data loaded over the database the session works on: the session ends and the login comes
// back, with everything open.
TEST_F(SessionWindows, AReturnToTheLoginWithEveryKindOfWindowOpen) {
    ASSERT_NO_FATAL_FAILURE(startAtTheLogin());
    ASSERT_NO_FATAL_FAILURE(openEverything());
    send(QStringLiteral("trigger Principal CON_PRU"));
    ASSERT_TRUE(shows(QStringLiteral("Pregunta")));
    send(QStringLiteral("click Pregunta BotSi"));
    ASSERT_TRUE(waitFor(QStringLiteral("hidden Principal"))) << seen();
    ASSERT_TRUE(shows(QStringLiteral("Login")));
    ASSERT_TRUE(shows(QStringLiteral("Informacion"))) << "the sample data's notice";
    send(QStringLiteral("click Informacion BotAceptar"));
    ASSERT_TRUE(settled()) << seen();
    EXPECT_EQ(shownWindows(seen_), QStringList{QStringLiteral("Login")}) << seen();
    ASSERT_NO_FATAL_FAILURE(openEverything());
    send(QStringLiteral("trigger Principal SAL_APL"));
    expectACleanEnd();
}

TEST_F(SessionWindows, ALogOffThatComesWhileACardAsksIsRefused) {
    ASSERT_NO_FATAL_FAILURE(endWhileACardAsks(QStringLiteral("SAL_CER")));
    ASSERT_TRUE(shows(QStringLiteral("Login")));
    ASSERT_TRUE(settled());
    EXPECT_EQ(shownWindows(seen_), QStringList{QStringLiteral("Login")}) << seen();
    send(QStringLiteral("click Login BotCancelar"));
    expectACleanEnd();
}

TEST_F(SessionWindows, AnExitThatComesWhileACardAsksIsRefused) {
    ASSERT_NO_FATAL_FAILURE(endWhileACardAsks(QStringLiteral("SAL_APL")));
    expectACleanEnd();
}

// The card the log-off's question is about, closed from outside (a timer) while the question is up: the
// question decides, and the card goes only with the log-off, after the answer.
TEST_F(SessionWindows, ACardClosedFromOutsideWhileTheLogOffAsksAboutItWaitsForTheAnswer) {
    ASSERT_NO_FATAL_FAILURE(openAChangedCustomerCard());
    send(QStringLiteral("trigger Principal SAL_CER"));
    ASSERT_TRUE(shows(QStringLiteral("Pregunta")));
    const qsizetype from = seen_.size();
    send(QStringLiteral("close FichaCliente"));
    ASSERT_TRUE(settled()) << seen();
    EXPECT_FALSE(seen_.mid(from).contains(QStringLiteral("hidden FichaCliente"))) << seen();
    EXPECT_EQ(seen_.mid(from).count(QStringLiteral("shown Pregunta")), 0) << "asked once: " << seen();
    send(QStringLiteral("click Pregunta BotNo"));
    ASSERT_TRUE(shows(QStringLiteral("Login")));
    ASSERT_TRUE(settled());
    EXPECT_EQ(shownWindows(seen_), QStringList{QStringLiteral("Login")}) << seen();
    send(QStringLiteral("click Login BotCancelar"));
    expectACleanEnd();
}

// A changed customer's card, then a changed supplier's card over the suppliers' list, with a
// list opened before them: a log-off asks the cards in that order before anything closes.
TEST_F(SessionWindows, ACancelledLogOffLeavesEveryWindowAsItWas) {
    ASSERT_NO_FATAL_FAILURE(startAtTheLogin());
    logIn(QStringLiteral("admin"), QStringLiteral("admin"));
    ASSERT_TRUE(shows(QStringLiteral("Principal")));
    send(QStringLiteral("trigger Principal PER_USU"));
    ASSERT_NO_FATAL_FAILURE(openTwoChangedCards());
    ASSERT_TRUE(settled());
    const QStringList open = shownWindows(seen_);

    struct Attempt {
        const char* name;
        QStringList answers;
    };
    const Attempt kept[] = {{"Cancelar at the customer's card", {QStringLiteral("BotCancelar")}},
                            {"No, then Cancelar at the supplier's card",
                             {QStringLiteral("BotNo"), QStringLiteral("BotCancelar")}}};
    for (const Attempt& attempt : kept) {
        SCOPED_TRACE(attempt.name);
        const qsizetype from = seen_.size();
        send(QStringLiteral("trigger Principal SAL_CER"));
        for (const QString& answer : attempt.answers) {
            ASSERT_TRUE(shows(QStringLiteral("Pregunta")));
            send(QStringLiteral("click Pregunta ") + answer);
        }
        ASSERT_TRUE(settled());
        const QStringList during = seen_.mid(from);
        EXPECT_EQ(during.count(QStringLiteral("shown Pregunta")), attempt.answers.size()) << seen();
        EXPECT_EQ(shownWindows(seen_).join(QLatin1Char(' ')).toStdString(),
                  open.join(QLatin1Char(' ')).toStdString())
            << "nothing closed: " << seen();
    }

    send(QStringLiteral("trigger Principal SAL_CER"));
    for (int card = 0; card < 2; ++card) {
        ASSERT_TRUE(shows(QStringLiteral("Pregunta")));
        send(QStringLiteral("click Pregunta BotNo"));
    }
    ASSERT_TRUE(shows(QStringLiteral("Login")));
    ASSERT_TRUE(settled());
    EXPECT_EQ(shownWindows(seen_), QStringList{QStringLiteral("Login")}) << seen();
    send(QStringLiteral("click Login BotCancelar"));
    expectACleanEnd();
}

// A command for the hook (none when empty) and the line the program writes once it has run it (none when
// empty).
using Step = std::pair<const char*, const char*>;

// A window that asks about its unsaved change, and the window that owns it, or the list it was opened from,
// closed from outside (a timer, the end of something else) while the question is up.
struct OwnerRoad {
    const char* name;
    std::vector<Step> untilAsked; // up to the question
    const char* owner;            // closed from outside meanwhile
    bool owns;                    // it owns the window asking, and waits; else it goes, owning nothing
    const char* asking;           // the window the question is about
    std::vector<Step> afterYes;   // the answer "Sí", up to the change saved
    const char* saved;            // counts the rows that hold the change
    std::vector<Step> end;        // on to the program's end
};

void PrintTo(const OwnerRoad& road, std::ostream* out) {
    *out << road.name;
}

class OwnerClosedWhileAsked : public SessionWindows, public testing::WithParamInterface<OwnerRoad> {
protected:
    void run(const std::vector<Step>& steps) {
        for (const auto& [command, line] : steps) {
            if (*command != '\0') {
                send(QString::fromUtf8(command));
            }
            if (*line != '\0') {
                ASSERT_TRUE(waitFor(QString::fromUtf8(line))) << command << ": " << seen();
            }
        }
    }
};

// An owner's close is refused; a list that owns nothing goes. The question stays the one in front of the
// user either way, and his "Sí" saves the change.
TEST_P(OwnerClosedWhileAsked, TheOwnerWaitsForTheAnswer) {
    const OwnerRoad& road = GetParam();
    ASSERT_NO_FATAL_FAILURE(startAtTheLogin());
    logIn(QStringLiteral("admin"), QStringLiteral("admin"));
    ASSERT_TRUE(shows(QStringLiteral("Principal")));
    ASSERT_NO_FATAL_FAILURE(run(road.untilAsked));
    ASSERT_TRUE(shows(QStringLiteral("Pregunta")));

    const qsizetype from = seen_.size();
    send(QStringLiteral("close ") + QString::fromLatin1(road.owner));
    ASSERT_TRUE(settled()) << seen();
    for (const char* window : {road.asking, "Pregunta"}) {
        EXPECT_FALSE(seen_.mid(from).contains(QStringLiteral("hidden ") + QString::fromLatin1(window)))
            << seen();
    }
    EXPECT_EQ(seen_.mid(from).contains(QStringLiteral("hidden ") + QString::fromLatin1(road.owner)),
              !road.owns)
        << seen();

    send(QStringLiteral("click Pregunta BotSi"));
    ASSERT_NO_FATAL_FAILURE(run(road.afterYes));
    ASSERT_TRUE(settled()) << seen();
    EXPECT_FALSE(sawLine(QStringLiteral("shown Error"))) << seen();
    EXPECT_EQ(dovra::apptest::firstValue(file(QStringLiteral("Calidad.dat")), QString::fromLatin1(road.saved))
                  .toInt(),
              1);
    ASSERT_NO_FATAL_FAILURE(run(road.end));
    expectACleanEnd();
}

const std::vector<Step> kExit{{"trigger Principal SAL_APL", ""}};

std::vector<Step> newSupplierCard(const char* question) {
    return {{"press Principal imgModulo(1)", ""},
            {"trigger Principal FIC_PRO", "shown Proveedores"},
            {"click Proveedores botNuevo", "shown FichaProveedor"},
            {"set FichaProveedor txtNombre Proveedor de la prueba", ""},
            {question, ""}};
}

const char* const kSupplierSaved = "SELECT COUNT(*) FROM KALPRO WHERE PROCNOM = 'Proveedor de la prueba'";

INSTANTIATE_TEST_SUITE_P(
    Roads, OwnerClosedWhileAsked,
    testing::Values(
        // The attendee card's own question; its "Sí" hands the comment to the course, which saves it.
        OwnerRoad{"AttendeeCardOverItsCourse",
                  {{"press Principal imgModulo(1)", ""},
                   {"trigger Principal GRH_PAF", "shown Cursos"},
                   {"click Cursos BotBuscar", ""},
                   {"row Cursos lvwVistaInforme 0", ""},
                   {"click Cursos botDetalle", "shown DetalleCurso"},
                   {"row DetalleCurso lvwRealizanInforme 0", ""},
                   {"click DetalleCurso botModificar", "shown FichaAlumno"},
                   {"set FichaAlumno txtComentario Comentario de la prueba", ""},
                   {"close FichaAlumno", ""}},
                  "DetalleCurso",
                  true,
                  "FichaAlumno",
                  {{"", "hidden FichaAlumno"}, {"click DetalleCurso BotGrabar", ""}},
                  "SELECT COUNT(*) FROM ACCALU WHERE ALUCCOM = 'Comentario de la prueba'",
                  kExit},
        // A new predefined message's own question; its "Sí" hands the text to the catalogue, which saves it.
        OwnerRoad{"NewPredefinedMessageOverItsCatalogue",
                  {{"trigger Principal MEN_PRE", "shown MensajesPredefinidos"},
                   {"click MensajesPredefinidos botNuevo", "shown DetalleMensajePredefinido"},
                   {"set DetalleMensajePredefinido txtDescripcion Mensaje de la prueba", ""},
                   {"close DetalleMensajePredefinido", ""}},
                  "MensajesPredefinidos",
                  true,
                  "DetalleMensajePredefinido",
                  {{"", "hidden DetalleMensajePredefinido"}, {"click MensajesPredefinidos BotGrabar", ""}},
                  "SELECT COUNT(*) FROM MENMEP WHERE MEPCDES = 'Mensaje de la prueba'",
                  kExit},
        // A new supplier's card asked by the log-off, the list it was opened from closed meanwhile: its "Sí"
        // saves the card, and the log-off goes on.
        OwnerRoad{"NewSupplierCardAskedByTheLogOff",
                  newSupplierCard("trigger Principal SAL_CER"),
                  "Proveedores",
                  false,
                  "FichaProveedor",
                  {{"", "shown Login"}},
                  kSupplierSaved,
                  {{"click Login BotCancelar", ""}}},
        // The same card asking at its own close.
        OwnerRoad{"NewSupplierCardAskingAtItsClose",
                  newSupplierCard("close FichaProveedor"),
                  "Proveedores",
                  false,
                  "FichaProveedor",
                  {{"", "hidden FichaProveedor"}},
                  kSupplierSaved,
                  kExit}),
    [](const testing::TestParamInfo<OwnerRoad>& info) { return std::string(info.param.name); });

} // namespace
