// The end of a session with windows of the user's still open: each is asked before anything closes, and
// nothing of the session is used after it has gone.
#include "principal_fixture.h"
#include <db/derived_keys.h>
#include <foundation/login.h>
#include <foundation/login_handover.h>
#include <foundation/pooled_connection.h>
#include <foundation/prompts.h>
#include <foundation/register_list.h>
#include <foundation/session.h>
#include <foundation/window_transaction.h>
#include <shell/principal.h>
#include <shell/sesion_principal.h>
#include <support/deferred_deletes.h>
#include <support/scripted_responder.h>
#include <training/detalle_curso.h>
#include <training/ficha_alumno.h>

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QScopeGuard>
#include <QTimer>
#include <QWindow>

using namespace dovra;
using test::PrincipalTest;

namespace {

// A window of the session: a list when nothing is changed in it, a card with unsaved changes otherwise.
// Its transaction asks the program's own question about them when it closes.
class VentanaDeSesion final : public QWidget {
public:
    VentanaDeSesion(Session& session, const QString& name, bool changed, QWidget* owner = nullptr)
        : QWidget(owner, Qt::Window), transaction_(new WindowTransaction(*this, session)) {
        setObjectName(name);
        setAttribute(Qt::WA_DeleteOnClose);
        EXPECT_TRUE(transaction_->begin());
        if (changed) {
            transaction_->setModified();
        }
        show();
    }

    bool changed() const { return transaction_->booModificado(); }

private:
    WindowTransaction* transaction_;
};

Session& sessionOf(Principal& principal) {
    return *principal.session();
}

void flush() {
    for (int turn = 0; turn < 3; ++turn) {
        test::flushDeferredDeletes();
        QCoreApplication::processEvents();
    }
}

struct Road {
    const char* name;
    void (*leave)(Principal& principal);
};

const Road kCerrarSesion{"Cerrar sesión", [](Principal& principal) { principal.CerrarSesion(); }};
const Road kSalir{"Salir de la aplicación", [](Principal& principal) { principal.SalirAplicacion(); }};
const Road kVolverALogin{"return to the login", [](Principal&) {
                             if (loginHandOver().unloadForLogOff()) {
                                 mostrarLogin(true);
                             }
                         }};

struct Answers {
    const char* name;
    Road road;
    QStringList answers;
    // The card that kept the session and comes forward; empty when the session ends.
    const char* keptBy;
};

// A list opened first, then two cards with unsaved changes.
const Answers kAnswers[] = {
    {"Cancelar at the first card", kCerrarSesion, {"BotCancelar"}, "FichaEmpleado"},
    {"Cancelar at the first card, leaving the program", kSalir, {"BotCancelar"}, "FichaEmpleado"},
    {"Cancelar at the first card, back to the login", kVolverALogin, {"BotCancelar"}, "FichaEmpleado"},
    {"No, then Cancelar at the second card", kCerrarSesion, {"BotNo", "BotCancelar"}, "FichaCliente"},
    {"No to both cards", kCerrarSesion, {"BotNo", "BotNo"}, ""},
};

TEST_F(PrincipalTest, EveryWindowIsAskedInItsOrderBeforeAnyCloses) {
    for (const Answers& step : kAnswers) {
        SCOPED_TRACE(step.name);
        Principal& principal = logIn(QStringLiteral("admin"), QStringLiteral("admin"));
        Session& session = sessionOf(principal);
        const QPointer<QWidget> list = new VentanaDeSesion(session, QStringLiteral("Empleados"), false);
        const QPointer<VentanaDeSesion> first =
            new VentanaDeSesion(session, QStringLiteral("FichaEmpleado"), true);
        const QPointer<VentanaDeSesion> second =
            new VentanaDeSesion(session, QStringLiteral("FichaCliente"), true);
        ScriptedResponder responder;
        for (const QString& answer : step.answers) {
            responder.answer(ScriptedResponder::click(answer));
        }

        step.road.leave(principal);
        flush();

        EXPECT_EQ(responder.shown().size(), step.answers.size()) << "each card asked once, in its order";
        EXPECT_EQ(responder.pending(), 0);
        if (QString::fromLatin1(step.keptBy).isEmpty()) {
            EXPECT_TRUE(list.isNull());
            EXPECT_TRUE(first.isNull());
            EXPECT_TRUE(second.isNull());
            EXPECT_EQ(Principal::cargado(), nullptr);
            continue;
        }
        // Nothing closed: the session goes on as it was, with its cards still changed.
        EXPECT_EQ(Principal::cargado(), &principal);
        ASSERT_FALSE(list.isNull());
        ASSERT_FALSE(first.isNull());
        ASSERT_FALSE(second.isNull());
        EXPECT_TRUE(list->isVisible());
        EXPECT_TRUE(first->isVisible() && first->changed());
        EXPECT_TRUE(second->isVisible() && second->changed());
        ASSERT_NE(QApplication::activeWindow(), nullptr);
        EXPECT_EQ(QApplication::activeWindow()->objectName(), QString::fromLatin1(step.keptBy));
        EXPECT_EQ(programEnded, 0);

        // A later close asks again: nothing answered at the cancelled log-off is kept for it.
        ScriptedResponder again;
        again.answer(ScriptedResponder::click(QStringLiteral("BotNo")));
        again.answer(ScriptedResponder::click(QStringLiteral("BotNo")));
        principal.CerrarSesion();
        flush();
        EXPECT_EQ(again.shown().size(), 2);
        EXPECT_TRUE(list.isNull() && first.isNull() && second.isNull());
    }
}

// While the questions of a log-off wait, the session starts nothing: its polls are stopped (started again
// when the user keeps the session), each window asked comes in front first, a close that reaches a window
// while its question is up is refused, and the windows closed are those there are after the last answer
// (one opened meanwhile goes too).
TEST_F(PrincipalTest, NothingOfTheSessionRunsWhileItsQuestionsWait) {
    struct Step {
        const char* name;
        QStringList answers;
        bool ends;
    };
    for (const Step& step : {Step{"Cancelar at the second card", {"BotNo", "BotCancelar"}, false},
                             Step{"No to both cards", {"BotNo", "BotNo"}, true}}) {
        SCOPED_TRACE(step.name);
        Principal& principal = logIn(QStringLiteral("admin"), QStringLiteral("admin"));
        Session& session = sessionOf(principal);
        for (QTimer* poll : {principal.Timer3, principal.Timer4, principal.Timer5}) {
            poll->start();
        }
        const QPointer<VentanaDeSesion> first =
            new VentanaDeSesion(session, QStringLiteral("FichaEmpleado"), true);
        const QPointer<VentanaDeSesion> second =
            new VentanaDeSesion(session, QStringLiteral("FichaCliente"), true);
        QPointer<QWidget> meanwhile;
        // The window that came in front of the user last before each question.
        QStringList activated;
        const QMetaObject::Connection following =
            QObject::connect(qApp, &QGuiApplication::focusWindowChanged, [&activated](QWindow* window) {
                for (QWidget* widget : QApplication::topLevelWidgets()) {
                    if (window && widget->windowHandle() == window) {
                        activated << widget->objectName();
                    }
                }
            });
        const auto unfollow = qScopeGuard([&following] { QObject::disconnect(following); });
        QStringList inFront;
        for (const QString& answer : step.answers) {
            responder.answer([&, answer](QDialog& question) {
                activated.removeAll(question.objectName());
                inFront << activated.value(activated.size() - 1);
                for (QTimer* poll : {principal.Timer3, principal.Timer4, principal.Timer5}) {
                    EXPECT_FALSE(poll->isActive()) << poll->objectName().toStdString();
                }
                // Closed from outside while its question is up: the question decides.
                QWidget* asked = inFront.size() == 1 ? first.data() : second.data();
                EXPECT_FALSE(asked->close());
                EXPECT_TRUE(asked->isVisible());
                if (!meanwhile) {
                    meanwhile = new VentanaDeSesion(session, QStringLiteral("Avisos"), false);
                }
                ScriptedResponder::click(answer)(question);
            });
        }

        principal.CerrarSesion();
        flush();

        EXPECT_EQ(inFront, (QStringList{QStringLiteral("FichaEmpleado"), QStringLiteral("FichaCliente")}));
        EXPECT_EQ(responder.pending(), 0);
        if (step.ends) {
            EXPECT_TRUE(first.isNull() && second.isNull());
            EXPECT_TRUE(meanwhile.isNull()) << "a window opened while the questions waited";
            EXPECT_EQ(Principal::cargado(), nullptr);
            continue;
        }
        ASSERT_FALSE(second.isNull());
        EXPECT_TRUE(second->changed());
        EXPECT_FALSE(meanwhile.isNull());
        for (QTimer* poll : {principal.Timer3, principal.Timer4, principal.Timer5}) {
            EXPECT_TRUE(poll->isActive()) << "started again: " << poll->objectName().toStdString();
        }
        responder.answer(ScriptedResponder::click(QStringLiteral("BotNo")));
        responder.answer(ScriptedResponder::click(QStringLiteral("BotNo")));
        principal.CerrarSesion();
        flush();
        EXPECT_TRUE(first.isNull() && second.isNull() && meanwhile.isNull());
    }
}

// A card owned by its list: the list goes with its cards, so a card that keeps the session keeps its list.
TEST_F(PrincipalTest, ACardOwnedByItsListThatKeepsTheSessionStaysWithIt) {
    for (const Road& road : {kCerrarSesion, kSalir}) {
        SCOPED_TRACE(road.name);
        Principal& principal = logIn(QStringLiteral("admin"), QStringLiteral("admin"));
        Session& session = sessionOf(principal);
        const QPointer<QWidget> earlier = new VentanaDeSesion(session, QStringLiteral("Clientes"), false);
        const QPointer<QWidget> list = new VentanaDeSesion(session, QStringLiteral("Proveedores"), false);
        const QPointer<VentanaDeSesion> card =
            new VentanaDeSesion(session, QStringLiteral("FichaProveedor"), true, list);
        ScriptedResponder responder;
        responder.answer(ScriptedResponder::click(QStringLiteral("BotCancelar")));

        road.leave(principal);
        flush();

        EXPECT_EQ(responder.shown().size(), 1);
        ASSERT_FALSE(card.isNull()) << "the card the user kept";
        EXPECT_TRUE(card->isVisible());
        EXPECT_TRUE(card->changed());
        EXPECT_FALSE(list.isNull());
        EXPECT_FALSE(earlier.isNull());
        EXPECT_EQ(QApplication::activeWindow(), card.data());
        EXPECT_EQ(programEnded, 0);

        ScriptedResponder dropped;
        dropped.answer(ScriptedResponder::click(QStringLiteral("BotNo")));
        principal.CerrarSesion();
        flush();
        EXPECT_TRUE(card.isNull() && list.isNull() && earlier.isNull());
    }
}

// A course with the card of a pending attendee open over it, a score chosen in the card, when the session is
// ended from outside (the desktop, a timer): the end is never carried out inside the card's loop. It is
// refused, nothing is asked, the card comes forward and goes on; its own close then hands the score to the
// course, and the next log-off asks the course about it: "Sí" saves the score, "No" drops it, "Cancelar"
// keeps the session with the course and its change.
TEST_F(PrincipalTest, AnEndThatComesWhileAModalCardRunsIsRefused) {
    struct Ending {
        Road road;               // the end refused inside the card
        const char* atTheCourse; // the answer at the next log-off
        bool sessionEnds;
        int savedScore;
    };
    const QString score =
        QStringLiteral("SELECT ALUNEVA FROM ACCALU WHERE CUR3COD = 3 AND USU3COD = 'cmoreno'");
    for (const Ending& ending :
         {Ending{kCerrarSesion, "BotSi", true, 4}, Ending{kSalir, "BotSi", true, 4},
          Ending{kVolverALogin, "BotSi", true, 4}, Ending{kCerrarSesion, "BotNo", true, 0},
          Ending{kCerrarSesion, "BotCancelar", false, 0}}) {
        const Road& road = ending.road;
        SCOPED_TRACE(std::string(road.name) + ", then " + ending.atTheCourse);
        execute(QStringLiteral("UPDATE ACCALU SET ALUNEVA = 0 WHERE CUR3COD = 3 AND USU3COD = 'cmoreno'"));
        Principal& principal = logIn(QStringLiteral("admin"), QStringLiteral("admin"));
        const QPointer<DetalleCurso> course =
            DetalleCurso::Abrir(sessionOf(principal), 3, QStringLiteral("Curso"), nullptr);
        ASSERT_FALSE(course.isNull());
        // The course reads its record once its show has been handled.
        QCoreApplication::processEvents();
        const auto gone = qScopeGuard([&course] { delete course.data(); });
        ScriptedResponder responder(ScriptedResponder::Showing::Exec);
        qsizetype askedMeanwhile = -1;
        responder.answer([&](QDialog& dialog) {
            auto* card = static_cast<FichaAlumno*>(&dialog);
            card->cmbEvaluacion->setCurrentIndex(4);
            emit card->cmbEvaluacion->activated(4);
            const qsizetype before = responder.shown().size();
            road.leave(principal);
            askedMeanwhile = responder.shown().size() - before;
            EXPECT_EQ(Principal::cargado(), &principal);
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_EQ(QApplication::activeWindow(), &dialog) << "the card comes forward";
            EXPECT_TRUE(card->booModificado());
            EXPECT_FALSE(course->booModificado());
            // The card's own close asks, and its "Sí" hands the score to the course.
            responder.answer(ScriptedResponder::click(QStringLiteral("BotSi")));
            dialog.close();
        });
        course->listaAlumnos().select(course->listaAlumnos().position(QStringLiteral("cmoreno")));
        course->MostrarAlumno();
        flush();

        EXPECT_EQ(askedMeanwhile, 0);
        ASSERT_FALSE(course.isNull());
        EXPECT_TRUE(course->booModificado());
        EXPECT_EQ(programEnded, 0);
        responder.answer(ScriptedResponder::click(QString::fromLatin1(ending.atTheCourse)));
        principal.CerrarSesion();
        flush();
        EXPECT_EQ(responder.pending(), 0);
        EXPECT_EQ(column(score).toInt(), ending.savedScore);
        if (ending.sessionEnds) {
            EXPECT_TRUE(course.isNull());
            EXPECT_EQ(Principal::cargado(), nullptr);
            continue;
        }
        ASSERT_FALSE(course.isNull());
        EXPECT_TRUE(course->isVisible());
        EXPECT_TRUE(course->booModificado());
        EXPECT_EQ(Principal::cargado(), &principal);
        // Its change dropped at the next log-off.
        responder.answer(ScriptedResponder::click(QStringLiteral("BotNo")));
        principal.CerrarSesion();
        flush();
        EXPECT_TRUE(course.isNull());
        EXPECT_EQ(column(score).toInt(), 0);
    }
}

// A loop of the session that still runs with its window hidden (answered or ended, its opener not yet back
// from it): an end from the program is refused all the same, and carried out once the opener is back.
TEST_F(PrincipalTest, AnEndThatComesWhileAHiddenLoopRunsIsRefused) {
    for (const Road& road : {kCerrarSesion, kSalir, kVolverALogin}) {
        SCOPED_TRACE(road.name);
        Principal& principal = logIn(QStringLiteral("admin"), QStringLiteral("admin"));
        const QPointer<Principal> watched(&principal);
        const int endedBefore = programEnded;
        ScriptedResponder responder;
        bool endedInside = true;
        responder.answer([&](QDialog& dialog) {
            dialog.hide();
            road.leave(principal);
            endedInside = !watched || !watched->session();
        });
        QDialog card;
        showModal(card);

        EXPECT_FALSE(endedInside);
        ASSERT_FALSE(watched.isNull());
        ASSERT_NE(principal.session(), nullptr);
        EXPECT_EQ(programEnded, endedBefore);
        principal.CerrarSesion();
        flush();
        EXPECT_EQ(Principal::cargado(), nullptr);
    }
}

// A menu of a session's window open, which runs a loop of its own (the mailbox's folders), holds nothing
// up: an end from the program dismisses it and goes on at once to the questions of the windows with changes,
// whose "Cancelar" keeps the session and "No" ends it.
TEST_F(PrincipalTest, AMenuOpenHoldsUpNoEndFromTheProgram) {
    for (const Road& road : {kCerrarSesion, kSalir, kVolverALogin}) {
        SCOPED_TRACE(road.name);
        Principal& principal = logIn(QStringLiteral("admin"), QStringLiteral("admin"));
        const int endedBefore = programEnded;
        Session& session = sessionOf(principal);
        const QPointer<QWidget> mailbox = new VentanaDeSesion(session, QStringLiteral("Mensajes"), false);
        const QPointer<VentanaDeSesion> card =
            new VentanaDeSesion(session, QStringLiteral("FichaCliente"), true);
        ScriptedResponder responder;
        // The end asked for from inside the loop of a menu over the mailbox, the card answering `answer`.
        const auto endWithTheMenuUp = [&](const QString& answer) {
            responder.answer(ScriptedResponder::click(answer));
            const QPointer<QMenu> menu = new QMenu(mailbox);
            menu->addAction(QStringLiteral("Abrir"));
            bool openAfterTheEnd = true;
            QTimer::singleShot(0, menu, [&] {
                road.leave(principal);
                openAfterTheEnd = menu && menu->isVisible();
                if (openAfterTheEnd) {
                    menu->close();
                }
            });
            EXPECT_EQ(execMenu(*menu, mailbox->geometry().center()), nullptr);
            EXPECT_FALSE(openAfterTheEnd) << "the menu dismissed";
            flush();
        };

        endWithTheMenuUp(QStringLiteral("BotCancelar"));
        EXPECT_EQ(responder.shown().size(), 1) << "the changed card asked";
        EXPECT_EQ(Principal::cargado(), &principal);
        ASSERT_FALSE(card.isNull());
        EXPECT_TRUE(card->isVisible());
        EXPECT_TRUE(card->changed());
        ASSERT_FALSE(mailbox.isNull());
        EXPECT_TRUE(mailbox->isVisible());

        endWithTheMenuUp(QStringLiteral("BotNo"));
        EXPECT_EQ(responder.shown().size(), 2);
        EXPECT_EQ(responder.pending(), 0);
        EXPECT_EQ(Principal::cargado(), nullptr);
        EXPECT_TRUE(card.isNull());
        EXPECT_TRUE(mailbox.isNull());
        if (road.leave == kSalir.leave) {
            EXPECT_GT(programEnded, endedBefore);
        }
    }
}

// The desktop's quit with a menu open: the menu ends first, as its dismissal, and the session once the
// menu's opener is back from it, the session still there for what the opener does then.
TEST_F(PrincipalTest, TheDesktopsQuitEndsAnOpenMenuFirst) {
    Principal& principal = logIn(QStringLiteral("admin"), QStringLiteral("admin"));
    const int endedBefore = programEnded;
    const QPointer<QWidget> mailbox =
        new VentanaDeSesion(sessionOf(principal), QStringLiteral("Mensajes"), false);
    const QPointer<QMenu> menu = new QMenu(mailbox);
    menu->addAction(QStringLiteral("Abrir"));
    bool openAfterTheEnd = false;
    bool endedInside = true;
    QTimer::singleShot(0, menu, [&] {
        QEvent quit(QEvent::Quit);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
        endedInside = Principal::cargado() != &principal;
        openAfterTheEnd = menu && menu->isVisible();
        if (openAfterTheEnd) {
            menu->close();
        }
    });
    execMenu(*menu, mailbox->geometry().center());
    const bool sessionAfterTheMenu = Principal::cargado() == &principal && principal.session() &&
                                     principal.session()->cnnConexion.isOpen();
    flush();

    EXPECT_FALSE(endedInside) << "nothing ends inside the menu's loop";
    EXPECT_TRUE(sessionAfterTheMenu);
    EXPECT_FALSE(openAfterTheEnd);
    EXPECT_EQ(Principal::cargado(), nullptr);
    EXPECT_TRUE(mailbox.isNull());
    EXPECT_GT(programEnded, endedBefore);
}

// A window that holds a connection of the session's pool until it is deleted, after its close.
class VentanaConConexion final : public QWidget {
public:
    explicit VentanaConConexion(Session& session) : connection_(session.pool) {
        setAttribute(Qt::WA_DeleteOnClose);
        EXPECT_TRUE(connection_.taken());
        show();
    }

private:
    Conexion::PooledConnection connection_;
};

// The session ends at once (its connections closed), but it stays until the last window
// that holds something of it has been deleted, and its going takes nothing of the next session.
TEST_F(PrincipalTest, TheSessionStaysUntilItsLastWindowHasGone) {
    for (const Road& road : {kCerrarSesion, kVolverALogin, kSalir}) {
        SCOPED_TRACE(road.name);
        Principal& principal = logIn(QStringLiteral("admin"), QStringLiteral("admin"));
        const QPointer<Login> login = Login::cargado();
        Session& session = sessionOf(principal);
        const QPointer<QWidget> window = new VentanaConConexion(session);

        road.leave(principal);

        ASSERT_FALSE(window.isNull()) << "its close has only scheduled its delete";
        ASSERT_FALSE(login.isNull()) << "the session of a window still there";
        EXPECT_NE(Login::cargado(), login.data());
        EXPECT_FALSE(login->isVisible());
        EXPECT_FALSE(session.cnnConexion.isOpen());
        flush();
        EXPECT_TRUE(window.isNull());
        EXPECT_TRUE(login.isNull()) << "gone with the last window of its session";
    }
}

TEST_F(PrincipalTest, TheEndOfAnEarlierSessionWipesNothingOfTheNext) {
    Principal& principal = logIn(QStringLiteral("admin"), QStringLiteral("admin"));
    const QPointer<Login> earlier = Login::cargado();
    const QPointer<QWidget> window = new VentanaConConexion(sessionOf(principal));
    window->setAttribute(Qt::WA_DeleteOnClose, false);

    principal.CerrarSesion();
    flush();
    ASSERT_FALSE(earlier.isNull()) << "a window of its session is still there";
    logIn(QStringLiteral("mgarcia"), QStringLiteral("calidad"));
    ASSERT_GT(db::derived_keys::keptCount(), 0U);

    delete window.data();
    flush();
    EXPECT_TRUE(earlier.isNull());
    EXPECT_GT(db::derived_keys::keptCount(), 0U) << "the keys of the session that goes on";
}

} // namespace
