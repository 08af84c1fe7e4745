// A window's question before it closes, asked while windows own it: they wait for the answer, and a window
// that goes under its own question is touched no more.
#include <foundation/closing_question.h>
#include <foundation/prompts.h>
#include <support/foundation_test.h>

#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

using namespace dovra;

namespace {

// Runs every modal window through its own exec(), as the program does.
class ExecPrompts final : public PromptHandler {
public:
    void showModal(QDialog& dialog) override { dialog.exec(); }
    QString chooseFile(QWidget*, const QString&, const QString&) override { return {}; }
    QString chooseFolder(QWidget*, const QString&) override { return {}; }

private:
    ScopedPromptHandler installed_{*this};
};

// What happens from inside the question's loop, with the question up.
std::function<void(QDialog& question)>& whileAsked() {
    static std::function<void(QDialog&)> then;
    return then;
}

// The card's question: a modal window of its own, "Sí" (Accepted) or "Cancelar". It captures nothing: the
// card, and the question it declared with it, may be gone once the window has returned.
bool askTheUser() {
    QDialog question;
    question.setObjectName(QStringLiteral("Pregunta"));
    QTimer::singleShot(0, &question, [&question] {
        whileAsked()(question);
        // Unanswered meanwhile: "Cancelar", once what was asked for from the loop has run.
        QTimer::singleShot(0, &question, [&question] {
            if (question.isVisible()) {
                question.reject();
            }
        });
    });
    showModal(question);
    return question.result() == QDialog::Accepted;
}

class ClosingQuestions : public test::FoundationTest {
protected:
    ClosingQuestions() {
        list->setObjectName(QStringLiteral("Proveedores"));
        list->setAttribute(Qt::WA_DeleteOnClose);
        card->setObjectName(QStringLiteral("FichaProveedor"));
        declareClosingQuestion(*card, &askTheUser);
        list->show();
        card->show();
    }
    ~ClosingQuestions() override {
        whileAsked() = nullptr;
        delete list.data();
    }

    ExecPrompts prompts;
    QPointer<QWidget> list = new QWidget;
    // A card owned by its list, a window of its own.
    QPointer<QWidget> card = new QWidget(list, Qt::Window);
};

// The list closed from outside while the question about its card is up (asked by a log-off, or by the card's
// own close): the close is refused, the question stays, and the answer decides.
TEST_F(ClosingQuestions, TheWindowsThatOwnTheAskingWindowWaitForTheAnswer) {
    struct Road {
        const char* name;
        bool (*ask)(QWidget& card);
    };
    const Road roads[] = {{"asked before closing", [](QWidget& asked) { return answerBeforeClosing(asked); }},
                          {"its own close", [](QWidget& asked) { return closingAllowed(asked); }}};
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        bool listClosed = true;
        bool stillAsked = false;
        whileAsked() = [&](QDialog& question) {
            listClosed = list->close();
            stillAsked = question.isVisible();
            question.accept();
        };

        EXPECT_TRUE(road.ask(*card));

        EXPECT_FALSE(listClosed);
        EXPECT_TRUE(stillAsked);
        ASSERT_FALSE(list.isNull());
        EXPECT_TRUE(list->isVisible());
        EXPECT_TRUE(card->isVisible());
        forgetClosingAnswer(*card);
    }
    // Once the answer is in, the list closes as before.
    whileAsked() = nullptr;
    EXPECT_TRUE(list->close());
}

// Nothing refuses a deletion: the list deleted (its going asked from inside the question's loop) takes the
// card with it under its question. The card's answer is dropped with it, and nothing of the card or of the
// question it declared is touched once it has gone.
TEST_F(ClosingQuestions, AWindowThatGoesUnderItsQuestionIsTouchedNoMore) {
    for (const bool deletedLater : {true, false}) {
        SCOPED_TRACE(deletedLater ? "deleted later" : "deleted at once");
        if (!list) {
            list = new QWidget;
            card = new QWidget(list, Qt::Window);
            declareClosingQuestion(*card, &askTheUser);
            list->show();
            card->show();
        }
        whileAsked() = [this, deletedLater](QDialog&) {
            if (deletedLater) {
                list->deleteLater();
            } else {
                delete list.data();
            }
        };

        // "Cancelar" would keep a window that is no longer there.
        EXPECT_TRUE(answerBeforeClosing(*card));

        EXPECT_TRUE(list.isNull());
        EXPECT_TRUE(card.isNull());
    }
}

} // namespace
