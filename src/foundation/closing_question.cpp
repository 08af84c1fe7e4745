#include <foundation/closing_question.h>

#include <foundation/answer.h>
#include <foundation/ficheros.h>

#include <QObject>
#include <QWidget>
#include <utility>

namespace dovra {
namespace {

class ClosingQuestion final : public QObject {
public:
    ClosingQuestion(QWidget& window, std::function<bool()> ask) : QObject(&window), ask_(std::move(ask)) {
        setObjectName(name());
    }

    static QString name() { return QStringLiteral("closingQuestion"); }

    static ClosingQuestion* of(QWidget& window) {
        return window.findChild<ClosingQuestion*>(name(), Qt::FindDirectChildrenOnly);
    }

    std::function<bool()> ask_;
    bool answered_ = false;
};

} // namespace

bool askKeepOrDrop(QWidget& window, const QString& question, const std::function<bool()>& keep) {
    switch (Ficheros::Preguntar(&window, question)) {
    case Answer::Yes:
        return keep();
    case Answer::No:
        return true;
    case Answer::Cancel:
        break;
    }
    return false;
}

void declareClosingQuestion(QWidget& window, std::function<bool()> ask) {
    if (ClosingQuestion* declared = ClosingQuestion::of(window)) {
        declared->ask_ = std::move(ask);
        return;
    }
    new ClosingQuestion(window, std::move(ask));
}

bool closingAllowed(QWidget& window) {
    ClosingQuestion* question = ClosingQuestion::of(window);
    if (!question) {
        return true;
    }
    return std::exchange(question->answered_, false) || question->ask_();
}

bool answerBeforeClosing(QWidget& window) {
    ClosingQuestion* question = ClosingQuestion::of(window);
    if (!question || question->answered_) {
        return true;
    }
    question->answered_ = question->ask_();
    return question->answered_;
}

void forgetClosingAnswer(QWidget& window) {
    if (ClosingQuestion* question = ClosingQuestion::of(window)) {
        question->answered_ = false;
    }
}

} // namespace dovra
