// The windows a log-off or the exit asks about, as the user sees them on a desktop whose window manager
// stacks the windows: each window asked stands directly under its question, above every other window, so
// that the user sees what he answers about; once answered, the window the question leaves has the keyboard,
// the user's clicks and keys given for real. Run on a virtual X screen under a window manager
// (tests/support/under_window_manager.sh); elsewhere these cases are skipped.
#include "program_run.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>
#include <ostream>

namespace {

using dovra::apptest::FirstRun;
using dovra::apptest::kPatienceMs;

using dovra::test::described;
using dovra::test::ManagedWindow;
using dovra::test::managedWindows;
using dovra::test::Shown;
using dovra::test::told;

// The message windows' caption.
bool isQuestion(const ManagedWindow& client) {
    return client.title.startsWith(QStringLiteral("Informaci"));
}

// Waits until the question stands in front of every window, kept above the window titled card, which
// stands directly under it.
::testing::AssertionResult askedOver(const QString& card) {
    QList<ManagedWindow> clients;
    const auto asked = [&] {
        clients = managedWindows();
        const qsizetype count = clients.size();
        return count >= 2 && isQuestion(clients.last()) &&
               clients.last().transientFor == clients[count - 2].id && clients[count - 2].title == card;
    };
    if (QTest::qWaitFor(asked, kPatienceMs)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "the question is not directly over \"" << card.toStdString() << "\"; " << described(clients);
}

// Waits until the window titled card stands in front of every window.
::testing::AssertionResult inFront(const QString& card) {
    QList<ManagedWindow> clients;
    const auto front = [&] {
        clients = managedWindows();
        return !clients.isEmpty() && clients.last().title == card;
    };
    if (QTest::qWaitFor(front, kPatienceMs)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "\"" << card.toStdString() << "\" is not in front; " << described(clients);
}

const QString kCustomerCard = QStringLiteral("Cliente - Nuevo");
const QString kSupplierCard = QStringLiteral("Proveedor - Nuevo");

// A road out of the session: the main window's command, and whether the program ends on it.
struct Road {
    const char* name;
    const char* command;
    bool ends;
};

void PrintTo(const Road& road, std::ostream* out) {
    *out << road.name;
}

// The program on an X screen under a window manager; elsewhere the case is skipped.
class OnAWindowManager : public FirstRun {
public:
    void SetUp() override {
        if (!onADesktop() || !qEnvironmentVariableIsSet("DISPLAY")) {
            GTEST_SKIP() << "the windows' stacking and the active window need an X screen and a window "
                            "manager: these cases run under one (the test app.QuestionsOnADesktop)";
        }
        ASSERT_NO_FATAL_FAILURE(FirstRun::SetUp());
    }
};

class AskedOnADesktop : public OnAWindowManager, public testing::WithParamInterface<Road> {
public:
    void leave() { send(QStringLiteral("trigger Principal ") + QString::fromLatin1(GetParam().command)); }
};

// A changed customer's card, then a changed supplier's card over the suppliers' list, the
// latest in front: the customer's card is asked first, and comes in front with its question; after its
// Cancelar it stays in front. Asked again, "No" to it, and the supplier's card comes with its question.
TEST_P(AskedOnADesktop, EachWindowAskedStandsDirectlyUnderItsQuestion) {
    ASSERT_NO_FATAL_FAILURE(startLoggedInOnSample(QStringLiteral("admin"), QStringLiteral("admin")));
    ASSERT_NO_FATAL_FAILURE(openTwoChangedCards());
    ASSERT_TRUE(settled());
    ASSERT_TRUE(inFront(kSupplierCard));

    leave();
    ASSERT_TRUE(shows(QStringLiteral("Pregunta")));
    ASSERT_TRUE(askedOver(kCustomerCard));
    send(QStringLiteral("click Pregunta BotCancelar"));
    ASSERT_TRUE(settled());
    ASSERT_TRUE(inFront(kCustomerCard));
    ASSERT_TRUE(onTheDesktop(QStringLiteral("FichaCliente"), Shown::active));

    leave();
    ASSERT_TRUE(shows(QStringLiteral("Pregunta")));
    ASSERT_TRUE(askedOver(kCustomerCard));
    send(QStringLiteral("click Pregunta BotNo"));
    ASSERT_TRUE(shows(QStringLiteral("Pregunta")));
    ASSERT_TRUE(askedOver(kSupplierCard));
    send(QStringLiteral("click Pregunta BotNo"));
    if (GetParam().ends) {
        ASSERT_TRUE(process_.waitForFinished(kPatienceMs)) << seen();
        EXPECT_EQ(process_.exitCode(), 0) << seen();
    } else {
        ASSERT_TRUE(waitFor(QStringLiteral("shown Login"))) << seen();
    }
}

INSTANTIATE_TEST_SUITE_P(Roads, AskedOnADesktop,
                         testing::Values(Road{"logOff", "SAL_CER", false}, Road{"exit", "SAL_APL", true}),
                         [](const testing::TestParamInfo<Road>& info) {
                             return std::string(info.param.name);
                         });

// Runs xdotool, which gives the X screen real input: the pointer's moves and clicks, and keys, as the user
// gives them.
::testing::AssertionResult xdotool(const QStringList& arguments) {
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), arguments);
    if (!xdotool.waitForFinished(kPatienceMs) || xdotool.exitStatus() != QProcess::NormalExit ||
        xdotool.exitCode() != 0) {
        return ::testing::AssertionFailure() << "xdotool " << arguments.join(QLatin1Char(' ')).toStdString()
                                             << " failed: " << xdotool.readAllStandardError().toStdString();
    }
    return ::testing::AssertionSuccess();
}

// The pointer moved to a place of the screen and its left button clicked there, or only pressed, or let go
// (a move of the pointer's own: the server takes them in the order given).
::testing::AssertionResult pointerAt(int x, int y, const char* button) {
    return xdotool({QStringLiteral("mousemove"), QString::number(x), QString::number(y),
                    QString::fromLatin1(button), QStringLiteral("1")});
}

::testing::AssertionResult clickAt(int x, int y) {
    return pointerAt(x, y, "click");
}

// A key pressed on the keyboard, reaching the window that has the keyboard.
::testing::AssertionResult pressKey(const char* key) {
    return xdotool({QStringLiteral("key"), QString::fromLatin1(key)});
}

// How the user closes the attendee card with a change: a click on its close box or on its "Cancelar", or
// its Esc key.
enum class Closing { closeBox, cancelButton, escKey };

const Closing kClosings[] = {Closing::closeBox, Closing::cancelButton, Closing::escKey};

// An answer to the closing question of the attendee card, modal over its course over the training plan:
// a click on the question's button or else its key, and whether the card stays open after it.
struct Answer {
    const char* name;
    const char* button;
    const char* key;
    bool cardStays;
};

void PrintTo(const Answer& answer, std::ostream* out) {
    *out << answer.name;
}

// The window manager held still while it lives, as a desktop busy with other work is late: it then sees at
// once all that the program did meanwhile. The window manager's process is the one the virtual screen's
// script started.
class LateWindowManager {
public:
    LateWindowManager() : held_(signal("-STOP")) {}
    ~LateWindowManager() {
        if (held_) {
            signal("-CONT");
        }
    }
    LateWindowManager(const LateWindowManager&) = delete;
    LateWindowManager& operator=(const LateWindowManager&) = delete;

    ::testing::AssertionResult held() const {
        if (held_) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "the window manager could not be held: run under "
                                                "tests/support/under_window_manager.sh, which names it";
    }

private:
    static bool signal(const char* which) {
        const QString manager = qEnvironmentVariable("DOVRA_TEST_WINDOW_MANAGER");
        return !manager.isEmpty() &&
               QProcess::execute(QStringLiteral("kill"), {QString::fromLatin1(which), manager}) == 0;
    }

    bool held_;
};

class AnsweredOnADesktop : public OnAWindowManager, public testing::WithParamInterface<Answer> {
public:
    // Where the program has a control of a shown window on the screen (x, y, width, height); empty when it
    // is not shown.
    QList<int> placeOf(const QString& window, const QString& control) {
        QList<int> place;
        for (const QString& number : askAbout(QStringLiteral("where"), window, control)
                                         .value_or(QString())
                                         .split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            place << number.toInt();
        }
        return place;
    }

    // A click in the middle of a control, where the user sees it.
    ::testing::AssertionResult clickOn(const QString& window, const QString& control) {
        const QList<int> place = placeOf(window, control);
        if (place.size() != 4) {
            return ::testing::AssertionFailure() << control.toStdString() << " of " << window.toStdString()
                                                 << " is not on the screen; " << seen();
        }
        return clickAt(place[0] + place[2] / 2, place[1] + place[3] / 2);
    }

    // Whether a press of the pointer holds a button of a shown window down.
    bool heldDown(const QString& window, const QString& control) {
        return askAbout(QStringLiteral("down"), window, control) == QStringLiteral("yes");
    }

    // The user's answer to the question: a click on its button, else its key. The window manager is late:
    // it sees the question go, and the card with it when the answer closes it, only once the program has
    // done all the answer sets off. The window manager has a click go through it (it may first bring the
    // window forward), so the button is pressed before the manager is held, and let go after.
    void answerWithTheManagerLate(const Answer& answer) {
        const auto goneAfter = [&] {
            ASSERT_TRUE(waitFor(QStringLiteral("hidden Pregunta"))) << seen();
            if (!answer.cardStays) {
                ASSERT_TRUE(waitFor(QStringLiteral("hidden FichaAlumno"))) << seen();
            }
            ASSERT_TRUE(settled());
        };
        if (answer.button) {
            const QList<int> place = placeOf(QStringLiteral("Pregunta"), QString::fromLatin1(answer.button));
            ASSERT_EQ(place.size(), 4) << seen();
            const int x = place[0] + place[2] / 2;
            const int y = place[1] + place[3] / 2;
            ASSERT_TRUE(pointerAt(x, y, "mousedown"));
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return heldDown(QStringLiteral("Pregunta"), QString::fromLatin1(answer.button)); },
                kPatienceMs))
                << seen();
            const LateWindowManager late;
            ASSERT_TRUE(late.held());
            ASSERT_TRUE(pointerAt(x, y, "mouseup"));
            goneAfter();
        } else {
            const LateWindowManager late;
            ASSERT_TRUE(late.held());
            ASSERT_TRUE(pressKey(answer.key));
            goneAfter();
        }
    }

    // A click on the close box the window manager draws at the right end of the title bar of the window
    // of the screen id, once the window manager has framed it.
    static ::testing::AssertionResult clickOnCloseBox(const QString& id) {
        static const QRegularExpression extents(
            QStringLiteral("_NET_FRAME_EXTENTS\\(CARDINAL\\) = (\\d+), (\\d+), (\\d+), (\\d+)"));
        static const QRegularExpression corner(QStringLiteral("Absolute upper-left X:\\s+(-?\\d+)\\s+"
                                                              "Absolute upper-left Y:\\s+(-?\\d+)"));
        static const QRegularExpression width(QStringLiteral("Width:\\s+(\\d+)"));
        QRegularExpressionMatch frame;
        const auto framed = [&] {
            frame = extents.match(told(QStringLiteral("xprop"),
                                       {QStringLiteral("-id"), id, QStringLiteral("_NET_FRAME_EXTENTS")}));
            return frame.hasMatch() && frame.captured(3).toInt() > 0;
        };
        if (!QTest::qWaitFor(framed, kPatienceMs)) {
            return ::testing::AssertionFailure() << "the window " << id.toStdString() << " has no title bar";
        }
        const QString info = told(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id});
        const QRegularExpressionMatch at = corner.match(info);
        const int titleBar = frame.captured(3).toInt();
        const int right =
            at.captured(1).toInt() + width.match(info).captured(1).toInt() + frame.captured(2).toInt();
        return clickAt(right - titleBar / 2, at.captured(2).toInt() - titleBar / 2);
    }

    void close(Closing closing, const ManagedWindow& card) {
        switch (closing) {
        case Closing::closeBox:
            ASSERT_TRUE(clickOnCloseBox(card.id));
            break;
        case Closing::cancelButton:
            ASSERT_TRUE(clickOn(QStringLiteral("FichaAlumno"), QStringLiteral("BotCancelar")));
            break;
        case Closing::escKey:
            ASSERT_TRUE(pressKey("Escape"));
            break;
        }
    }
};

// The window a question leaves is the active one: the card while it stays, else the course it stood over,
// never the plan behind the course. The user works with the pointer and the keyboard, the window manager
// between them and the program; each answer is given after each way of closing the card, twice over. The
// window manager is late with the answer, so it learns at once that the question and the card went: left
// to it, the keyboard went to the plan.
TEST_P(AnsweredOnADesktop, TheWindowTheQuestionLeavesIsActive) {
    const Answer& answer = GetParam();
    ASSERT_NO_FATAL_FAILURE(startLoggedInOnSample(QStringLiteral("admin"), QStringLiteral("admin")));
    send(QStringLiteral("press Principal imgModulo(1)"));
    send(QStringLiteral("trigger Principal GRH_PAF"));
    // The plan active before the course opens over it: an activation of the plan that came later would
    // put the plan in front of the course.
    ASSERT_TRUE(shows(QStringLiteral("Cursos"), Shown::active));
    send(QStringLiteral("click Cursos BotBuscar"));
    send(QStringLiteral("row Cursos lvwVistaInforme 0"));
    send(QStringLiteral("click Cursos botDetalle"));
    ASSERT_TRUE(shows(QStringLiteral("DetalleCurso"), Shown::active));
    send(QStringLiteral("row DetalleCurso lvwRealizanInforme 0"));

    ManagedWindow card;
    bool cardOpen = false;
    int time = 0;
    for (int round = 0; round < 2; ++round) {
        for (const Closing closing : kClosings) {
            SCOPED_TRACE(++time);
            if (!cardOpen) {
                ASSERT_TRUE(clickOn(QStringLiteral("DetalleCurso"), QStringLiteral("botModificar")));
                ASSERT_TRUE(shows(QStringLiteral("FichaAlumno"), Shown::active, &card));
                // The card, kept above its course.
                ASSERT_FALSE(card.transientFor.isEmpty()) << card.title.toStdString();
                cardOpen = true;
            }
            send(QStringLiteral("set FichaAlumno txtComentario Comentario %1").arg(time));
            ASSERT_TRUE(settled()); // the change is made before the user's key reaches the card
            ASSERT_NO_FATAL_FAILURE(close(closing, card));
            ASSERT_TRUE(shows(QStringLiteral("Pregunta"), Shown::active));
            ASSERT_TRUE(askedOver(card.title));
            ASSERT_NO_FATAL_FAILURE(answerWithTheManagerLate(answer));
            if (answer.cardStays) {
                ASSERT_TRUE(onTheDesktop(QStringLiteral("FichaAlumno"), Shown::active));
            } else {
                cardOpen = false;
                ASSERT_TRUE(onTheDesktop(QStringLiteral("DetalleCurso"), Shown::active));
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, AnsweredOnADesktop,
                         testing::Values(Answer{"yes", "BotSi", nullptr, false},
                                         Answer{"no", "BotNo", nullptr, false},
                                         Answer{"cancel", "BotCancelar", nullptr, true},
                                         Answer{"yesByItsKey", nullptr, "Return", false},
                                         Answer{"cancelByItsKey", nullptr, "Escape", true}),
                         [](const testing::TestParamInfo<Answer>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
