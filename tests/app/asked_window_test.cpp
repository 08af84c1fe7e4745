// The windows a log-off or the exit asks about, as the user sees them on a desktop whose window manager
// stacks the windows: each window asked stands directly under its question, above every other window, so
// that the user sees what he answers about; once answered, the window the question leaves has the keyboard,
// the user's clicks and keys given for real. Run on a virtual X screen under a window manager
// (tests/support/under_window_manager.sh); elsewhere these cases are skipped.
#include "changed_windows.h"
#include "program_run.h"
#include "real_input.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <tuple>

namespace {

using dovra::apptest::clickAt;
using dovra::apptest::kPatienceMs;
using dovra::apptest::OnAWindowManager;
using dovra::apptest::pointerAt;
using dovra::apptest::pressKey;
using dovra::apptest::xdotool;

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

// How the question of a card with a change is asked: a command through the hook ("%1" standing for the
// card), a close that runs while the question is up. A question asked outside a close (the log-off's) or by
// the close box itself holds the card behind it, which the desktop's close box does not reach at all.
struct AskedBy {
    const char* name;
    const char* command;
};

void PrintTo(const AskedBy& asked, std::ostream* out) {
    *out << asked.name;
}

// Waits until the window manager shows the card in front, standing over its list: until then a click on its
// close box would find nothing there. (Its list may still be made active after it, as the desktop maps them.)
::testing::AssertionResult cardShown(ManagedWindow& card) {
    QList<ManagedWindow> clients;
    const auto shown = [&] {
        clients = managedWindows();
        if (clients.isEmpty() || clients.last().transientFor.isEmpty() || isQuestion(clients.last())) {
            return false;
        }
        card = clients.last();
        return true;
    };
    if (QTest::qWaitFor(shown, kPatienceMs)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "the card is not in front; " << described(clients);
}

class ClosedUnderItsQuestionOnADesktop
    : public OnAWindowManager,
      public testing::WithParamInterface<std::tuple<dovra::apptest::Asking, AskedBy>> {};

// While its question is up the user clicks the card's close box: the card stays on the screen under its
// question, and after "Cancelar" it is there, active, with its change.
TEST_P(ClosedUnderItsQuestionOnADesktop, TheCloseBoxIsRefused) {
    const auto& [asking, askedBy] = GetParam();
    const QString window = QString::fromLatin1(asking.window);
    ASSERT_NO_FATAL_FAILURE(startLoggedInOnSample(QStringLiteral("admin"), QStringLiteral("admin")));
    ASSERT_NO_FATAL_FAILURE(openChanged(*this, asking));
    ManagedWindow card;
    ASSERT_TRUE(cardShown(card));

    send(QString::fromLatin1(askedBy.command).arg(window));
    ASSERT_TRUE(waitFor(QStringLiteral("shown Pregunta"))) << seen();
    ASSERT_TRUE(askedOver(card.title));

    const qsizetype from = seen_.size();
    ASSERT_TRUE(AnsweredOnADesktop::clickOnCloseBox(card.id));
    ASSERT_TRUE(waitFor(QStringLiteral("closing ") + window)) << "the close box did not reach the card";
    ASSERT_TRUE(settled()) << seen();
    EXPECT_FALSE(seen_.mid(from).contains(QStringLiteral("hidden ") + window)) << seen();
    EXPECT_TRUE(askedOver(card.title));

    send(QStringLiteral("click Pregunta BotCancelar"));
    ASSERT_TRUE(waitFor(QStringLiteral("hidden Pregunta"))) << seen();
    EXPECT_TRUE(onTheDesktop(
        "the card", [&card](const ManagedWindow& active) { return active.id == card.id; }, Shown::active));
    send(QStringLiteral("close ") + window);
    ASSERT_TRUE(waitFor(QStringLiteral("shown Pregunta"))) << "the change was lost: " << seen();
    send(QStringLiteral("click Pregunta BotNo"));
    ASSERT_TRUE(waitFor(QStringLiteral("hidden ") + window)) << seen();
}

INSTANTIATE_TEST_SUITE_P(Cards, ClosedUnderItsQuestionOnADesktop,
                         testing::Combine(testing::ValuesIn(dovra::apptest::changedCards()),
                                          testing::Values(AskedBy{"itsButton", "click %1 BotCancelar"},
                                                          AskedBy{"fromOutside", "close %1"})),
                         [](const testing::TestParamInfo<std::tuple<dovra::apptest::Asking, AskedBy>>& info) {
                             return std::string(std::get<0>(info.param).name) + "_askedBy_" +
                                    std::get<1>(info.param).name;
                         });

// A list that opens a modeless card, one of its rows and a change made in the card.
struct ListCard {
    const char* name;
    bool secondModule;         // the list's functionality is in the main window's second module
    const char* functionality; // opens the list
    const char* list;          // the list window
    const char* listTitle;     // its caption
    const char* search;        // what the list needs before it shows its rows; none when empty
    int row;                   // the row whose card opens
    const char* open;          // the list's button that opens the card
    const char* card;          // the card window
    const char* change;        // a hook command that changes the card
};

void PrintTo(const ListCard& list, std::ostream* out) {
    *out << list.name;
}

class CardOverItsListOnADesktop : public OnAWindowManager, public testing::WithParamInterface<ListCard> {};

// The card stands over the list that opened it, even when another window was in front when it opened: the
// window manager keeps it above the list (a click on the list does not put the list over it), and once its
// question has been answered and it has gone, the list is the active window.
TEST_P(CardOverItsListOnADesktop, StandsOverItsListAndLeavesItActive) {
    const ListCard& row = GetParam();
    const QString list = QString::fromLatin1(row.list);
    const QString card = QString::fromLatin1(row.card);
    ASSERT_NO_FATAL_FAILURE(startLoggedInOnSample(QStringLiteral("admin"), QStringLiteral("admin")));
    const QString program = QStringLiteral("Dovra");
    ManagedWindow main;
    ASSERT_TRUE(onTheDesktop(
        "the main window", [&](const ManagedWindow& window) { return window.title == program; },
        Shown::active, &main));
    if (row.secondModule) {
        send(QStringLiteral("press Principal imgModulo(1)"));
    }
    send(QStringLiteral("trigger Principal ") + QString::fromLatin1(row.functionality));
    ASSERT_TRUE(waitFor(QStringLiteral("shown ") + list)) << seen();
    if (*row.search != '\0') {
        send(QString::fromLatin1(row.search));
    }
    send(QStringLiteral("row %1 lvwVistaInforme %2").arg(list).arg(row.row));
    ManagedWindow listClient;
    ASSERT_TRUE(onTheDesktop(
        "the list",
        [&](const ManagedWindow& window) { return window.title == QString::fromUtf8(row.listTitle); },
        Shown::active, &listClient));
    // The main window in front of the list when the card opens.
    ASSERT_TRUE(xdotool({QStringLiteral("windowactivate"), main.id}));
    ASSERT_TRUE(onTheDesktop(
        "the main window", [&](const ManagedWindow& active) { return active.id == main.id; }, Shown::active));

    send(QStringLiteral("click %1 %2").arg(list, QString::fromLatin1(row.open)));
    ASSERT_TRUE(waitFor(QStringLiteral("shown ") + card)) << seen();
    EXPECT_TRUE(onTheDesktop(
        "the card over its list",
        [&](const ManagedWindow& active) {
            return active.id != main.id && active.id != listClient.id && !isQuestion(active) &&
                   active.transientFor.toUInt(nullptr, 16) == listClient.id.toUInt(nullptr, 16);
        },
        Shown::active));

    send(QString::fromUtf8(row.change));
    ASSERT_TRUE(settled()) << seen();
    send(QStringLiteral("close ") + card);
    ASSERT_TRUE(waitFor(QStringLiteral("shown Pregunta"))) << seen();
    send(QStringLiteral("click Pregunta BotNo"));
    ASSERT_TRUE(waitFor(QStringLiteral("hidden ") + card)) << seen();
    EXPECT_TRUE(onTheDesktop(
        "the list", [&](const ManagedWindow& active) { return active.id == listClient.id; }, Shown::active));
}

INSTANTIATE_TEST_SUITE_P(
    Lists, CardOverItsListOnADesktop,
    testing::Values(
        ListCard{"courses", true, "GRH_PAF", "Cursos", "Plan de formación", "click Cursos BotBuscar", 0,
                 "botDetalle", "DetalleCurso", "set DetalleCurso txtDescripcion Cambio sin grabar"},
        ListCard{"nonConformities", false, "RCA_NAC", "NoConformidades",
                 "No conformidades y acciones correctivas", "click NoConformidades BotBuscar", 0, "botAccion",
                 "AccionCorrectiva", "set AccionCorrectiva txtSolucion Cambio sin grabar"},
        ListCard{"suggestions", true, "RCA_SUG", "SeguimientoSugerencias", "Sugerencias",
                 "click SeguimientoSugerencias BotBuscar", 0, "BotContestar", "Contestar",
                 "check Contestar ChkEntregado 1"},
        ListCard{"evaluations", false, "RCA_VAL", "ValorarIncidencias", "Valorar y calificar incidencias",
                 "click ValorarIncidencias BotBuscar", 0, "botValorar", "ValorarIncidencia",
                 "set ValorarIncidencia txtSolucion Cambio sin grabar"},
        ListCard{"customers", true, "FIC_CLI", "Clientes", "Clientes", "", 0, "botDetalle", "FichaCliente",
                 "set FichaCliente txtNombre Cambio sin grabar"},
        ListCard{"suppliers", true, "FIC_PRO", "Proveedores", "Proveedores", "", 0, "botDetalle",
                 "FichaProveedor", "set FichaProveedor txtNombre Cambio sin grabar"},
        ListCard{"incidenceClasses", true, "FIC_CIN", "ClasesIncidencias", "Clases de incidencias", "", 0,
                 "botDetalle", "FichaClaseIncidencia",
                 "set FichaClaseIncidencia txtDescripcion Cambio sin grabar"},
        ListCard{"users", false, "PER_USU", "Usuarios", "Usuarios", "", 0, "botDetalle", "FichaEmpleado",
                 "set FichaEmpleado txtNombre Cambio sin grabar"},
        ListCard{"employees", true, "GRH_EMP", "Empleados", "Empleados", "", 0, "botDetalle",
                 "DetalleEmpleado", "set DetalleEmpleado txtNombre Cambio sin grabar"},
        ListCard{"jobPositions", true, "GRH_CAR", "CargosR", "Cargos", "", 0, "botDetalle", "DetalleCargo",
                 "set DetalleCargo txtCargo Cambio sin grabar"},
        ListCard{"groups", true, "GRH_GRU", "Grupos", "Grupos y departamentos", "", 0, "botDetalle",
                 "UsuariosSelGrupo", "set UsuariosSelGrupo txtGrupo Cambio sin grabar"},
        ListCard{"profiles", false, "PER_PER", "Perfiles", "Perfiles de usuario", "", 1, "botDetalle",
                 "FuncionalidadesSel", "set FuncionalidadesSel txtPerfil Cambio sin grabar"}),
    [](const testing::TestParamInfo<ListCard>& info) { return std::string(info.param.name); });

} // namespace
