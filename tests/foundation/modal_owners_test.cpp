#include <foundation/prompts.h>
#include <support/foundation_test.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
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

enum class Going { ClosedToBeDeleted, ClosedWithEventsWaiting, ClosedAndKept, DeletedLater, RefusesToClose };

void go(Owner& owner, Going going) {
    switch (going) {
    case Going::ClosedToBeDeleted:
        owner.setAttribute(Qt::WA_DeleteOnClose);
        owner.close();
        break;
    case Going::ClosedWithEventsWaiting:
        owner.setAttribute(Qt::WA_DeleteOnClose);
        owner.close();
        // A window usually has something still to do when it goes (a repaint, a layout): its deletion asked
        // again must not be lost among them.
        QCoreApplication::postEvent(&owner, new QEvent(QEvent::User));
        break;
    case Going::ClosedAndKept:
        owner.close();
        break;
    case Going::DeletedLater:
        owner.deleteLater();
        break;
    case Going::RefusesToClose:
        owner.setAttribute(Qt::WA_DeleteOnClose);
        owner.refuses = true;
        owner.close();
        break;
    }
}

struct Case {
    const char* name;
    Going going;
    int result;        // what the dialog's exec gave
    bool ownerRemains; // once the deletions asked for have run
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

// The owner goes from a timer while its dialog, made on the caller's stack, runs.
TEST_P(ModalOwners, TheOwnerGoingEndsTheDialogAndWaitsForTheCallerToReturn) {
    auto* owner = new Owner;
    owner->show();
    const QPointer<Owner> watched(owner);
    bool ownerAliveAfterTheExec = false;
    int result = -1;
    {
        QDialog dialog(owner);
        QTimer::singleShot(0, owner, [this, owner, shown = &dialog] {
            go(*owner, GetParam().going);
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
    EXPECT_TRUE(ownerAliveAfterTheExec) << "the caller went on in a deleted window";
    returnToTheEventLoop();
    EXPECT_EQ(!watched.isNull(), GetParam().ownerRemains);
    delete watched.data();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ModalOwners,
    testing::Values(Case{"ClosedToBeDeleted", Going::ClosedToBeDeleted, QDialog::Rejected, false},
                    Case{"ClosedWithEventsWaiting", Going::ClosedWithEventsWaiting, QDialog::Rejected, false},
                    Case{"ClosedAndKept", Going::ClosedAndKept, QDialog::Rejected, true},
                    Case{"DeletedLater", Going::DeletedLater, QDialog::Rejected, false},
                    // Its user kept it: the dialog goes on and is answered.
                    Case{"RefusesToClose", Going::RefusesToClose, QDialog::Accepted, true}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// A question over a dialog over a card, the card closed while the question is open: both end, the code
// after each exec runs on live windows, no further window opens over the closed card, and the card goes
// once the outer caller has returned.
TEST_F(ModalOwners, NestedDialogsEndTogetherAndTheirOwnerGoesAfterTheOuterOne) {
    auto* card = new Owner;
    card->setAttribute(Qt::WA_DeleteOnClose);
    card->show();
    const QPointer<Owner> watched(card);
    int questionResult = -1;
    int followingResult = -1;
    bool liveAfterTheQuestion = false;
    int shownBeforeTheFollowing = 0;
    int dialogResult = -1;
    {
        QDialog dialog(card);
        QTimer::singleShot(0, &dialog, [&] {
            QDialog question(&dialog);
            QTimer::singleShot(0, card, [this, card] {
                card->close();
                prompts.acceptEach = true;
            });
            showModal(question);
            questionResult = question.result();
            liveAfterTheQuestion = !watched.isNull();
            shownBeforeTheFollowing = prompts.shown;
            QDialog following(&dialog);
            showModal(following);
            followingResult = following.result();
        });
        showModal(dialog);
        dialogResult = dialog.result();
        EXPECT_FALSE(watched.isNull());
    }
    EXPECT_EQ(questionResult, QDialog::Rejected);
    EXPECT_TRUE(liveAfterTheQuestion);
    EXPECT_EQ(prompts.shown, shownBeforeTheFollowing) << "a window opened over the closed card";
    EXPECT_EQ(followingResult, QDialog::Rejected);
    EXPECT_EQ(dialogResult, QDialog::Rejected);
    returnToTheEventLoop();
    EXPECT_TRUE(watched.isNull());
}

} // namespace
