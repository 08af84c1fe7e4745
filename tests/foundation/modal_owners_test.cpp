#include <foundation/prompts.h>
#include <support/foundation_test.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QWidget>

using namespace dovra;

namespace {

// Runs every modal window through its own exec(), as the program and its test hook do. Once told, it ends
// each window it shows at its first turn of the loop with Aceptar, so that nothing waits for ever where the
// window's owner failed to end it.
class ExecPrompts final : public PromptHandler {
public:
    void showModal(QDialog& dialog) override {
        ++shown;
        if (acceptEach) {
            QTimer::singleShot(0, &dialog, [&dialog] { dialog.accept(); });
        }
        dialog.exec();
    }
    QString chooseFile(QWidget*, const QString&, const QString&) override { return {}; }
    QString chooseFolder(QWidget*, const QString&) override { return {}; }

    int shown = 0;
    bool acceptEach = false;

private:
    ScopedPromptHandler installed_{*this};
};

// A window that may refuse to close, as a card whose user keeps its unsaved change.
class Owner final : public QWidget {
public:
    bool refuses = false;

protected:
    void closeEvent(QCloseEvent* event) override { event->setAccepted(!refuses); }
};

enum class Going { Closed, ClosedAndKept, RefusesToClose, Hidden, DeletedLater, DeletedWithEventsWaiting };

void go(Owner& owner, Going going) {
    switch (going) {
    case Going::Closed:
        owner.setAttribute(Qt::WA_DeleteOnClose);
        owner.close();
        break;
    case Going::ClosedAndKept:
        owner.close();
        break;
    case Going::RefusesToClose:
        owner.setAttribute(Qt::WA_DeleteOnClose);
        owner.refuses = true;
        owner.close();
        break;
    case Going::Hidden:
        owner.hide();
        break;
    case Going::DeletedLater:
        owner.deleteLater();
        break;
    case Going::DeletedWithEventsWaiting:
        owner.deleteLater();
        // A window usually has something still to do when it goes (a repaint, a layout): its deletion asked
        // again must not be lost among them.
        QCoreApplication::postEvent(&owner, new QEvent(QEvent::User));
        break;
    }
}

struct Case {
    const char* name;
    Going going;
    int result;        // what the dialog's exec gave
    bool ownerRemains; // once the deletions asked for have run
    bool ownerShown;   // while the dialog runs, once the owner was to go (a deletion waits for its exec)
};

void PrintTo(const Case& value, std::ostream* out) {
    *out << value.name;
}

class ModalOwners : public test::FoundationTest, public testing::WithParamInterface<Case> {
protected:
    // Processes the deletions asked for at this level, as the event loop does.
    static void returnToTheEventLoop() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    ExecPrompts prompts;
};

// The owner is closed or goes from a timer while its dialog, made on the caller's stack, runs: a close waits
// for the dialog, which comes forward and goes on to its user's answer; a deletion or a hide ends it.
TEST_P(ModalOwners, AnOwnerClosedWaitsForItsDialogAndOneThatGoesEndsIt) {
    auto* owner = new Owner;
    owner->show();
    const QPointer<Owner> watched(owner);
    bool ownerAliveAfterTheExec = false;
    bool ownerShown = false;
    int result = -1;
    {
        QDialog dialog(owner);
        QTimer::singleShot(0, owner, [&, owner, shown = &dialog] {
            go(*owner, GetParam().going);
            ownerShown = owner->isVisible();
            // A dialog its owner's going left open is answered, once the deletions asked for so far have
            // run as the dialog's own loop would run them.
            QTimer::singleShot(0, shown, [shown] {
                returnToTheEventLoop();
                if (shown->isVisible()) {
                    shown->accept();
                }
            });
        });
        showModal(dialog);
        result = dialog.result();
        ownerAliveAfterTheExec = !watched.isNull();
    }
    EXPECT_EQ(result, GetParam().result);
    EXPECT_EQ(ownerShown, GetParam().ownerShown);
    EXPECT_TRUE(ownerAliveAfterTheExec) << "the caller went on in a deleted window";
    returnToTheEventLoop();
    EXPECT_EQ(!watched.isNull(), GetParam().ownerRemains);
    delete watched.data();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ModalOwners,
    testing::Values(Case{"Closed", Going::Closed, QDialog::Accepted, true, true},
                    Case{"ClosedAndKept", Going::ClosedAndKept, QDialog::Accepted, true, true},
                    Case{"RefusesToClose", Going::RefusesToClose, QDialog::Accepted, true, true},
                    Case{"Hidden", Going::Hidden, QDialog::Rejected, true, false},
                    Case{"DeletedLater", Going::DeletedLater, QDialog::Rejected, false, true},
                    Case{"DeletedWithEventsWaiting", Going::DeletedWithEventsWaiting, QDialog::Rejected,
                         false, true}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// A question over a dialog over a card. The card closed while the question is open waits for both, and the
// question comes forward; the card deleted ends both, the code after each exec runs on live windows, no
// further window opens over the card, and the card goes once the outer caller has returned.
TEST_F(ModalOwners, NestedDialogsWaitTogetherAndEndTogether) {
    for (const bool deleted : {false, true}) {
        SCOPED_TRACE(deleted ? "deleted" : "closed");
        auto* card = new Owner;
        card->setAttribute(Qt::WA_DeleteOnClose);
        card->show();
        const QPointer<Owner> watched(card);
        int questionResult = -1;
        int followingResult = -1;
        bool liveAfterTheQuestion = false;
        int shownBeforeTheFollowing = 0;
        int dialogResult = -1;
        prompts.acceptEach = false;
        {
            QDialog dialog(card);
            QTimer::singleShot(0, &dialog, [&] {
                QDialog question(&dialog);
                QTimer::singleShot(0, card, [&, card] {
                    if (deleted) {
                        card->deleteLater();
                    } else {
                        EXPECT_FALSE(card->close());
                        EXPECT_TRUE(question.isVisible());
                    }
                    prompts.acceptEach = true;
                    QTimer::singleShot(0, &question, [&question] {
                        if (question.isVisible()) {
                            question.accept();
                        }
                    });
                });
                showModal(question);
                questionResult = question.result();
                liveAfterTheQuestion = !watched.isNull();
                shownBeforeTheFollowing = prompts.shown;
                QDialog following(&dialog);
                showModal(following);
                followingResult = following.result();
                if (!deleted) {
                    dialog.accept();
                }
            });
            showModal(dialog);
            dialogResult = dialog.result();
            EXPECT_FALSE(watched.isNull());
        }
        EXPECT_TRUE(liveAfterTheQuestion);
        returnToTheEventLoop();
        if (deleted) {
            EXPECT_EQ(questionResult, QDialog::Rejected);
            EXPECT_EQ(prompts.shown, shownBeforeTheFollowing) << "a window opened over the deleted card";
            EXPECT_EQ(followingResult, QDialog::Rejected);
            EXPECT_EQ(dialogResult, QDialog::Rejected);
            EXPECT_TRUE(watched.isNull());
            continue;
        }
        EXPECT_EQ(questionResult, QDialog::Accepted);
        EXPECT_EQ(followingResult, QDialog::Accepted);
        EXPECT_EQ(dialogResult, QDialog::Accepted);
        ASSERT_FALSE(watched.isNull());
        EXPECT_TRUE(card->isVisible());
        delete card;
    }
}

// A menu's own loop is known as a modal window's, but it has nothing of its own to answer and holds nothing
// up: its owner's close from outside dismisses it and the close goes on (the owner, closed, still alive for
// the opener's code after the menu), endModalLoops() dismisses it, and what waits for the loops running
// comes once its opener has finished.
TEST_F(ModalOwners, AMenuHoldsNothingUp) {
    enum class Road { OwnerClosed, LoopsEnded };
    for (const Road road : {Road::OwnerClosed, Road::LoopsEnded}) {
        SCOPED_TRACE(static_cast<int>(road));
        const QPointer<Owner> owner = new Owner;
        owner->setAttribute(Qt::WA_DeleteOnClose);
        owner->show();
        auto* menu = new QMenu(owner);
        menu->addAction(QStringLiteral("Abrir"));
        bool running = false;
        bool modalWindowRunning = true;
        bool ownerClosed = false;
        bool openerDone = false;
        bool afterTheLoops = false;
        bool openerDoneFirst = false;
        QTimer::singleShot(0, menu, [&] {
            running = modalLoopRunning();
            modalWindowRunning = modalWindowLoopRunning();
            afterModalLoops([&] {
                afterTheLoops = true;
                openerDoneFirst = openerDone;
            });
            switch (road) {
            case Road::OwnerClosed:
                ownerClosed = owner->close();
                break;
            case Road::LoopsEnded:
                endModalLoops();
                break;
            }
            // A menu the road left open is closed, so that nothing waits for ever.
            QTimer::singleShot(0, menu, [menu] {
                if (menu->isVisible()) {
                    ADD_FAILURE() << "the menu outlived its dismissal";
                    menu->close();
                }
            });
        });
        const QAction* chosen = execMenu(*menu, owner->geometry().center());
        openerDone = true;

        EXPECT_TRUE(running);
        EXPECT_FALSE(modalWindowRunning);
        EXPECT_EQ(chosen, nullptr);
        ASSERT_FALSE(owner.isNull()) << "the opener's window lives until the opener has finished";
        EXPECT_EQ(ownerClosed, road == Road::OwnerClosed);
        EXPECT_EQ(owner->isVisible(), road != Road::OwnerClosed);
        EXPECT_FALSE(afterTheLoops) << "not before the opener has finished";
        QCoreApplication::processEvents();
        returnToTheEventLoop();
        EXPECT_TRUE(afterTheLoops);
        EXPECT_TRUE(openerDoneFirst);
        EXPECT_FALSE(modalLoopRunning());
        EXPECT_EQ(owner.isNull(), road == Road::OwnerClosed) << "a closed owner goes once the opener is done";
        delete owner.data();
    }
}

// The desktop's quit ends the dialog's loop, and its opener goes on to show another (the same message
// again): that one is not shown and answers Rejected, and what waits for the openers runs once the opener has
// finished, after which a dialog shows again.
TEST_F(ModalOwners, NoLoopRunsWhileTheQuitWaitsForTheOpeners) {
    Owner owner;
    owner.show();
    bool ended = false;
    QDialog first(&owner);
    QTimer::singleShot(0, &first, [&ended] { endModalLoopsThen([&ended] { ended = true; }); });
    showModal(first);
    EXPECT_EQ(first.result(), QDialog::Rejected);

    // Were it shown, it would be accepted at once rather than wait for ever.
    prompts.acceptEach = true;
    QDialog again(&owner);
    showModal(again);
    EXPECT_EQ(prompts.shown, 1);
    EXPECT_EQ(again.result(), QDialog::Rejected);
    EXPECT_FALSE(ended) << "not before the opener has finished";

    QCoreApplication::processEvents();
    EXPECT_TRUE(ended);
    QDialog later(&owner);
    showModal(later);
    EXPECT_EQ(prompts.shown, 2);
    EXPECT_EQ(later.result(), QDialog::Accepted);
}

} // namespace
