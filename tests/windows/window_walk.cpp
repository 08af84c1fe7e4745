#include "window_walk.h"

#include <foundation/caption_fit.h>
#include <foundation/dialog_windows.h>
#include <foundation/funcionalidades.h>
#include <support/captions.h>
#include <support/deferred_deletes.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QWidget>
#include <gtest/gtest.h>

namespace dovra::test {
namespace {

QSet<QWidget*> visibleWindows() {
    QSet<QWidget*> windows;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() &&
            !(window->windowType() == Qt::Popup || window->windowType() == Qt::ToolTip)) {
            windows.insert(window);
        }
    }
    return windows;
}

bool isMessage(const QWidget& window) {
    return qobject_cast<const Error*>(&window) != nullptr ||
           qobject_cast<const Pregunta*>(&window) != nullptr ||
           qobject_cast<const Informacion*>(&window) != nullptr ||
           qobject_cast<const AvisoConfig*>(&window) != nullptr;
}

// What a button says: its caption, or for a picture button the caption it carries as its tool tip.
QString caption(const QAbstractButton& button) {
    QString text = button.text();
    if (text.isEmpty()) {
        text = button.accessibleName();
    }
    if (text.isEmpty()) {
        text = button.toolTip();
    }
    return text.remove(QLatin1Char('&')).trimmed();
}

// Buttons that end the window they stand on (or the program) instead of opening another.
bool leaves(const QAbstractButton& button) {
    static const QStringList kLeaving{
        QStringLiteral("aceptar"), QStringLiteral("cancelar"), QStringLiteral("salir"),
        QStringLiteral("cerrar"),  QStringLiteral("sí"),       QStringLiteral("no"),
        QStringLiteral("ok"),      QStringLiteral("terminar"), QStringLiteral("finalizar")};
    const QString text = caption(button).toLower();
    for (const QString& word : kLeaving) {
        if (text == word || text.startsWith(word + QLatin1Char(' '))) {
            return true;
        }
    }
    return false;
}

// The window's own buttons: those of Qt's compound controls (a calendar's month menu) are left alone.
bool ownButton(const QWidget& window, const QAbstractButton& button) {
    for (const QWidget* w = button.parentWidget(); w != nullptr && w != &window; w = w->parentWidget()) {
        if (!holdsControls(*w)) {
            return false;
        }
    }
    return true;
}

// A control on a tab page not chosen now counts as shown: its page is brought forward before it is used.
bool shownIn(const QWidget& window, const QWidget& control) {
    for (const QWidget* w = &control; w != nullptr && w != &window; w = w->parentWidget()) {
        if (w->isHidden() && qobject_cast<const QStackedWidget*>(w->parentWidget()) == nullptr) {
            return false;
        }
    }
    return true;
}

void bringPageForward(const QWidget& window, QWidget& control) {
    for (QWidget* w = &control; w != nullptr && w != &window; w = w->parentWidget()) {
        if (auto* pages = qobject_cast<QStackedWidget*>(w->parentWidget())) {
            pages->setCurrentWidget(w);
        }
    }
}

QString kind(const QWidget& window) {
    return QStringLiteral("%1 \"%2\"")
        .arg(QString::fromLatin1(window.metaObject()->className()), window.windowTitle());
}

} // namespace

WindowWalk::WindowWalk(int depth) : installed_(*this), depth_(depth) {}

WindowWalk::~WindowWalk() = default;

void WindowWalk::launch(Session& session, const QString& code) {
    const FunctionalityAction* action = funcionalidadRegistrada(code);
    ASSERT_NE(action, nullptr) << code.toStdString();
    const QSet<QWidget*> before = visibleWindows();
    path_ = code;
    current_ = 0;
    (*action)(session);
    QCoreApplication::processEvents();
    visitNew(before, code, 1);
}

void WindowWalk::walk(QWidget& window, const QString& path) {
    visit(window, path, 1);
}

void WindowWalk::visitNew(const QSet<QWidget*>& before, const QString& path, int depth) {
    for (QWidget* window : visibleWindows() - before) {
        QPointer<QWidget> opened(window);
        visit(*window, path, depth);
        if (opened && opened->isVisible()) {
            opened->close();
            QCoreApplication::processEvents();
        }
        if (opened && opened->isVisible()) {
            opened->hide();
        }
    }
    flushDeferredDeletes();
}

void WindowWalk::visit(QWidget& window, const QString& path, int depth) {
    const QString name = kind(window);
    const QString here = path + QStringLiteral(" > ") + name;
    met_.insert(name);
    check(window, here);
    if (depth >= depth_ || isMessage(window) || walked_.contains(name)) {
        return;
    }
    walked_.insert(name);
    pressButtons(window, here, depth);
}

void WindowWalk::check(const QWidget& window, const QString& path) {
    for (const QString& fault : layoutFaults(window)) {
        const QString line = path + QStringLiteral(": ") + fault;
        if (!faults_.contains(line)) {
            faults_ << line;
        }
    }
}

void WindowWalk::pressButtons(QWidget& window, const QString& path, int depth) {
    QList<QPointer<QAbstractButton>> buttons;
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (qobject_cast<QCheckBox*>(button) == nullptr && qobject_cast<QRadioButton*>(button) == nullptr &&
            ownButton(window, *button) && shownIn(window, *button) && !leaves(*button)) {
            buttons << button;
        }
    }
    QPointer<QWidget> alive(&window);
    for (const QPointer<QAbstractButton>& button : buttons) {
        if (!alive || !alive->isVisible()) {
            return;
        }
        if (!button || !button->isEnabled() || !shownIn(window, *button)) {
            continue;
        }
        bringPageForward(window, *button);
        const QString pressed = path + QStringLiteral(" [") + caption(*button) + QLatin1Char(']');
        const QSet<QWidget*> before = visibleWindows();
        const QString outerPath = std::exchange(path_, pressed);
        const int outerDepth = std::exchange(current_, depth);
        button->click();
        QCoreApplication::processEvents();
        visitNew(before, pressed, depth + 1);
        path_ = outerPath;
        current_ = outerDepth;
        if (alive && alive->isVisible()) {
            check(window, path);
        }
    }
}

void WindowWalk::showModal(QDialog& dialog) {
    dialog.show();
    QCoreApplication::processEvents();
    const QString outerPath = path_;
    const int outerDepth = current_;
    visit(dialog, path_, current_ + 1);
    path_ = outerPath;
    current_ = outerDepth;
    if (!dialog.isVisible()) {
        return;
    }
    if (auto* no = dialog.findChild<QPushButton*>(QStringLiteral("BotNo"));
        no != nullptr && no->isVisible()) {
        no->click();
    }
    if (dialog.isVisible()) {
        dialog.close();
    }
    if (dialog.isVisible()) {
        dialog.hide();
    }
}

QString WindowWalk::chooseFile(QWidget*, const QString&, const QString&) {
    return {};
}

QString WindowWalk::chooseFolder(QWidget*, const QString&) {
    return {};
}

} // namespace dovra::test
