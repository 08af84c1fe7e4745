// The end of a session with windows of the user's still open: each is asked before anything closes, and
// nothing of the session is used after it has gone.
#include "principal_fixture.h"
#include <db/derived_keys.h>
#include <foundation/login.h>
#include <foundation/login_handover.h>
#include <foundation/pooled_connection.h>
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
#include <QPointer>
#include <QScopeGuard>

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

struct CardOverItsWindow {
    const char* name;
    Road road;
    QStringList answers; // the card's question first, then the course's
    bool sessionEnds;
    int savedScore; // the attendee's score in the database afterwards
};

// A course with the card of a pending attendee open over it, a score chosen in the card: the card is asked
// before the course, so that what it accepted is the course's to save or drop when the course is asked.
const CardOverItsWindow kCardOverItsWindow[] = {
    {"Sí to the card and to the course", kCerrarSesion, {"BotSi", "BotSi"}, true, 4},
    {"Sí to both, leaving the program", kSalir, {"BotSi", "BotSi"}, true, 4},
    {"Sí to both, back to the login", kVolverALogin, {"BotSi", "BotSi"}, true, 4},
    {"Sí to the card, No to the course", kCerrarSesion, {"BotSi", "BotNo"}, true, 0},
    {"No to the card: the course has nothing to ask", kCerrarSesion, {"BotNo"}, true, 0},
    {"Cancelar at the card", kCerrarSesion, {"BotCancelar"}, false, 0},
    {"Sí to the card, Cancelar at the course", kCerrarSesion, {"BotSi", "BotCancelar"}, false, 0},
};

TEST_F(PrincipalTest, AModalCardHandsItsChangeToTheWindowUnderItBeforeThatWindowIsAsked) {
    const QString score =
        QStringLiteral("SELECT ALUNEVA FROM ACCALU WHERE CUR3COD = 3 AND USU3COD = 'cmoreno'");
    for (const CardOverItsWindow& step : kCardOverItsWindow) {
        SCOPED_TRACE(step.name);
        execute(QStringLiteral("UPDATE ACCALU SET ALUNEVA = 0 WHERE CUR3COD = 3 AND USU3COD = 'cmoreno'"));
        Principal& principal = logIn(QStringLiteral("admin"), QStringLiteral("admin"));
        const QPointer<DetalleCurso> course =
            DetalleCurso::Abrir(sessionOf(principal), 3, QStringLiteral("Curso"));
        ASSERT_FALSE(course.isNull());
        const auto gone = qScopeGuard([&course] { delete course.data(); });
        ScriptedResponder responder(ScriptedResponder::Showing::Exec);
        QStringList asked;
        QPointer<FichaAlumno> card;
        responder.answer([&](QDialog& dialog) {
            card = static_cast<FichaAlumno*>(&dialog);
            card->cmbEvaluacion->setCurrentIndex(4);
            emit card->cmbEvaluacion->activated(4);
            for (const QString& answer : step.answers) {
                responder.answer([answer, &asked](QDialog& question) {
                    asked << question.findChild<QLabel*>(QStringLiteral("LabMensaje"))->text();
                    ScriptedResponder::click(answer)(question);
                });
            }
            step.road.leave(principal);
            if (step.sessionEnds) {
                return;
            }
            // The log-off is refused: both are still open, and the course has only what the card accepted.
            ASSERT_FALSE(course.isNull());
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_TRUE(course->isVisible());
            EXPECT_EQ(course->booModificado(), step.answers.first() == QLatin1String("BotSi"));
            EXPECT_EQ(card->booModificado(), step.answers.first() != QLatin1String("BotSi"));
            // The card then closed, its change dropped.
            if (card->booModificado()) {
                responder.answer(ScriptedResponder::click(QStringLiteral("BotNo")));
            }
        });
        course->listaAlumnos().select(course->listaAlumnos().position(QStringLiteral("cmoreno")));
        course->MostrarAlumno();
        flush();

        const QStringList order{
            QStringLiteral("Se han detectado modificaciones, ¿desea aceptar los cambios?"),
            QStringLiteral(
                "Se han detectado modificaciones y todavía no ha grabado, ¿desea grabar los cambios?")};
        EXPECT_EQ(asked, order.mid(0, step.answers.size())) << "the card first, then the course";
        EXPECT_EQ(column(score).toInt(), step.savedScore);
        EXPECT_TRUE(card.isNull());
        if (step.sessionEnds) {
            EXPECT_TRUE(course.isNull()) << "deleted once the card's exec has returned";
            EXPECT_EQ(Principal::cargado(), nullptr);
            continue;
        }
        ASSERT_FALSE(course.isNull());
        EXPECT_EQ(Principal::cargado(), &principal);
        ScriptedResponder dropped;
        dropped.answer(ScriptedResponder::click(QStringLiteral("BotNo")));
        principal.CerrarSesion();
        flush();
        EXPECT_TRUE(course.isNull()) << "deleted once the card's exec has returned";
        EXPECT_EQ(column(score).toInt(), 0);
    }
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
