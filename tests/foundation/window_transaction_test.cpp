/*
 * Closes a window that holds an uncommitted insert, once for each answer to the save question, and
 * checks the messages, the committed rows and whether the window survives. The passes share the
 * session, the responder and the table, so each counts messages from its own start and clears the
 * table at its end.
 */
#include "register_fixture.h"

#include <db/connection.h>
#include <foundation/window_transaction.h>

#include <QPointer>
#include <QTest>
#include <QWidget>

using namespace dovra;

namespace {

const QString kQuestion =
    QStringLiteral("Se han detectado modificaciones y todavía no ha grabado, ¿desea grabar los cambios?");
const QString kRefused = QStringLiteral("Otro puesto se refiere al artículo A1.");

using WindowTransactionTest = test::RegisterTest;

// A window with an article added in its transaction, closed by Escape: the question's answer decides
// whether it is kept, dropped or the window stays; a save refused by a commit check shows the check's own
// text and keeps the window with its changes.
TEST_F(WindowTransactionTest, ClosingWithChangesAsksAndFollowsTheAnswer) {
    // Here kept is the number of committed rows, and shown lists the messages in the order they
    // appear.
    struct Case {
        const char* answer;
        bool refused;
        bool staysOpen;
        int kept;
        QStringList shown;
    };
    const QList<Case> cases = {
        {"BotSi", false, false, 1, {kQuestion}},
        {"BotSi", true, true, 0, {kQuestion, kRefused}},
        {"BotNo", false, false, 0, {kQuestion}},
        {"BotCancelar", false, true, 0, {kQuestion}},
    };
    for (const Case& closing : cases) {
        SCOPED_TRACE(std::string(closing.answer) + (closing.refused ? ", refused" : ""));
        auto* window = new QWidget;
        window->setAttribute(Qt::WA_DeleteOnClose);
        // Turns null when the window is destroyed, which is how the test sees that it closed.
        QPointer<QWidget> open(window);
        auto* transaction = new WindowTransaction(*window, session);
        ASSERT_TRUE(transaction->begin());
        window->show();
        db::Connection& connection = transaction->connection();
        ASSERT_TRUE(connection.execute(QStringLiteral("INSERT INTO ARTICULO (ART1COD) VALUES ('A1')")).ok());
        if (closing.refused) {
            connection.addCommitCheck([] { return db::Status{db::errors::kIntegrity, kRefused}; });
        }
        transaction->setModified();
        const int before = int(responder.shown().size());
        // Queued before the key press, because the question comes up while Escape is being
        // handled. A refused save needs a second answer, for the refusal message.
        responder.answer(ScriptedResponder::click(QString::fromLatin1(closing.answer)));
        if (closing.refused) {
            responder.answer(ScriptedResponder::click(QStringLiteral("BotAceptar")));
        }
        QTest::keyClick(window, Qt::Key_Escape);
        // WA_DeleteOnClose only posts the deletion, so it is delivered here before the pointer is
        // read.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(!open.isNull(), closing.staysOpen);
        EXPECT_EQ(messages().mid(before), closing.shown);
        EXPECT_EQ(committed(QStringLiteral("SELECT ART1COD FROM ARTICULO")).size(), closing.kept);
        if (open) {
            EXPECT_TRUE(transaction->booModificado());
            delete window;
        }
        // Without this, the row kept by the first pass would be counted in the second, which
        // expects none.
        run(QStringLiteral("DELETE FROM ARTICULO"));
    }
}

} // namespace
