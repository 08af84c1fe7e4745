#include "window_walk.h"

#include <foundation/caption_fit.h>
#include <foundation/dialog_windows.h>
#include <foundation/file_dialogs.h>
#include <foundation/funcionalidades.h>
#include <support/captions.h>
#include <support/deferred_deletes.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <QTreeView>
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

QString caption(const QAction& item) {
    return QString(item.text()).remove(QLatin1Char('&')).trimmed();
}

// Buttons and menu items that end the window they stand on (or the program) instead of opening another.
bool leaves(const QString& caption) {
    static const QStringList kLeaving{
        QStringLiteral("aceptar"), QStringLiteral("cancelar"), QStringLiteral("salir"),
        QStringLiteral("cerrar"),  QStringLiteral("sí"),       QStringLiteral("no"),
        QStringLiteral("ok"),      QStringLiteral("terminar"), QStringLiteral("finalizar")};
    const QString text = caption.toLower();
    for (const QString& word : kLeaving) {
        if (text == word || text.startsWith(word + QLatin1Char(' '))) {
            return true;
        }
    }
    return false;
}

// The window's own controls and menus: those of Qt's compound controls (a calendar's month menu, a date
// field's calendar) are left alone.
bool ownControl(const QWidget& window, const QWidget& control) {
    for (const QWidget* w = control.parentWidget(); w != nullptr && w != &window; w = w->parentWidget()) {
        if (!holdsControls(*w) && qobject_cast<const QMenu*>(w) == nullptr &&
            qobject_cast<const QMenuBar*>(w) == nullptr) {
            return false;
        }
    }
    return true;
}

// Whether the list is a part of one of Qt's compound controls (a combo's list, a calendar's grid) rather
// than one of the window's lists (which may stand inside a control of the program's own).
bool partOfQtControl(const QWidget& window, const QWidget& list) {
    for (const QWidget* w = list.parentWidget(); w != nullptr && w != &window; w = w->parentWidget()) {
        if (w->isWindow() || qobject_cast<const QComboBox*>(w) != nullptr ||
            qobject_cast<const QCalendarWidget*>(w) != nullptr ||
            qobject_cast<const QAbstractSpinBox*>(w) != nullptr) {
            return true;
        }
    }
    return false;
}

QString named(const QWidget& control) {
    return control.objectName().isEmpty() ? QString::fromLatin1(control.metaObject()->className())
                                          : control.objectName();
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
    // Walking one window may close or delete another that opened with it.
    QList<QPointer<QWidget>> windows;
    for (QWidget* window : visibleWindows() - before) {
        windows << window;
    }
    for (const QPointer<QWidget>& opened : windows) {
        if (!opened || !opened->isVisible()) {
            continue;
        }
        visit(*opened, path, depth);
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
    QPointer<QWidget> alive(&window);
    pressButtons(window, here, depth);
    if (alive) {
        clickPictures(window, here, depth);
    }
    if (alive) {
        chooseMenuItems(window, here, depth);
    }
    if (alive) {
        openFirstRows(window, here, depth);
    }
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
            ownControl(window, *button) && shownIn(window, *button) && !leaves(caption(*button))) {
            buttons << button;
        }
    }
    for (const QPointer<QAbstractButton>& button : buttons) {
        if (!button || !button->isEnabled() || !shownIn(window, *button)) {
            continue;
        }
        bringPageForward(window, *button);
        if (!act(window, path, QStringLiteral("[%1]").arg(caption(*button)), depth,
                 [&button] { button->click(); })) {
            return;
        }
    }
}

// The items of the window's menus, as its pop-up menus (and a main window's menu bar) offer them: each
// menu is told it is about to show, which sets its items' states.
void WindowWalk::chooseMenuItems(QWidget& window, const QString& path, int depth) {
    QList<QPointer<QMenu>> menus;
    for (QMenu* menu : window.findChildren<QMenu*>()) {
        if (ownControl(window, *menu)) {
            menus << menu;
        }
    }
    for (const QPointer<QMenu>& menu : menus) {
        if (!menu) {
            continue;
        }
        emit menu->aboutToShow();
        QList<QPointer<QAction>> items;
        for (QAction* item : menu->actions()) {
            if (!item->isSeparator() && item->menu() == nullptr && !leaves(caption(*item))) {
                items << item;
            }
        }
        for (const QPointer<QAction>& item : items) {
            if (!item || !menu || !item->isEnabled() || !item->isVisible()) {
                continue;
            }
            emit menu->aboutToShow();
            if (!act(window, path, QStringLiteral("{%1}").arg(caption(*item)), depth,
                     [&item] { item->trigger(); })) {
                return;
            }
        }
    }
}

// A click on each of the window's pictures that show a pointing hand, the sign that they act as buttons;
// the help pictures, which all open the help, are left to the help's own walk.
void WindowWalk::clickPictures(QWidget& window, const QString& path, int depth) {
    QList<QPointer<QWidget>> pictures;
    for (QWidget* picture : window.findChildren<QWidget*>()) {
        if (qobject_cast<QAbstractButton*>(picture) == nullptr && picture->testAttribute(Qt::WA_SetCursor) &&
            picture->cursor().shape() == Qt::PointingHandCursor &&
            picture->objectName() != QStringLiteral("imgAyuda") && ownControl(window, *picture)) {
            pictures << picture;
        }
    }
    for (const QPointer<QWidget>& picture : pictures) {
        if (!picture || !picture->isVisible() || !picture->isEnabled()) {
            continue;
        }
        if (!act(window, path, QStringLiteral("(%1)").arg(named(*picture)), depth,
                 [&picture] { QTest::mouseClick(picture, Qt::LeftButton, {}, picture->rect().center()); })) {
            return;
        }
    }
}

// A double click on the first row of each of the window's lists, trees and grids.
void WindowWalk::openFirstRows(QWidget& window, const QString& path, int depth) {
    QList<QPointer<QAbstractItemView>> views;
    for (QAbstractItemView* view : window.findChildren<QAbstractItemView*>()) {
        if (!partOfQtControl(window, *view) && view->isVisible()) {
            views << view;
        }
    }
    for (const QPointer<QAbstractItemView>& view : views) {
        if (!view || !view->isVisible() || !view->isEnabled() || view->model() == nullptr) {
            continue;
        }
        const QModelIndex first = view->model()->index(0, 0, view->rootIndex());
        const QRect place = first.isValid() ? view->visualRect(first) : QRect();
        if (place.isEmpty()) {
            continue;
        }
        if (!act(window, path, QStringLiteral("<%1>").arg(named(*view)), depth, [&view, &place] {
                // A click first: a list opens a row on a double click that follows a click on it.
                QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, place.center());
                QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, place.center());
            })) {
            return;
        }
    }
}

bool WindowWalk::act(QWidget& window, const QString& path, const QString& what, int depth,
                     const std::function<void()>& action) {
    QPointer<QWidget> alive(&window);
    if (!alive->isVisible()) {
        return false;
    }
    const QString done = path + QLatin1Char(' ') + what;
    const QSet<QWidget*> before = visibleWindows();
    const QString outerPath = std::exchange(path_, done);
    const int outerDepth = std::exchange(current_, depth);
    action();
    QCoreApplication::processEvents();
    visitNew(before, done, depth + 1);
    path_ = outerPath;
    current_ = outerDepth;
    if (!alive || !alive->isVisible()) {
        return false;
    }
    check(window, path);
    return true;
}

void WindowWalk::showModal(QDialog& dialog) {
    // The walk may close the dialog, and a dialog that goes when closed may be gone by then.
    QPointer<QDialog> shown(&dialog);
    dialog.show();
    QCoreApplication::processEvents();
    const QString outerPath = path_;
    const int outerDepth = current_;
    if (shown) {
        visit(*shown, path_, current_ + 1);
    }
    path_ = outerPath;
    current_ = outerDepth;
    if (!shown || !shown->isVisible()) {
        return;
    }
    if (auto* no = shown->findChild<QPushButton*>(QStringLiteral("BotNo"));
        no != nullptr && no->isVisible()) {
        no->click();
    }
    if (shown && shown->isVisible()) {
        shown->close();
    }
    if (shown && shown->isVisible()) {
        shown->hide();
    }
}

QString WindowWalk::chooseFile(QWidget* owner, const QString& filter, const QString& folder) {
    checkFileDialog(*fileDialog(owner, filter, folder));
    return {};
}

QString WindowWalk::chooseFolder(QWidget* owner, const QString& title) {
    checkFileDialog(*folderDialog(owner, title));
    return {};
}

// The file and folder dialogs as the user sees them, with their list in detail over a folder that holds
// files and folders (the tests' own), checked once each.
void WindowWalk::checkFileDialog(QFileDialog& dialog) {
    const QString name = kind(dialog) + QString::number(int(dialog.fileMode()));
    met_.insert(name);
    if (walked_.contains(name)) {
        return;
    }
    walked_.insert(name);
    dialog.setViewMode(QFileDialog::Detail);
    dialog.setDirectory(QCoreApplication::applicationDirPath());
    dialog.show();
    const auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    EXPECT_TRUE(list != nullptr &&
                QTest::qWaitFor([list] { return list->model()->rowCount(list->rootIndex()) > 0; }));
    check(dialog, path_ + QStringLiteral(" > ") + kind(dialog));
    dialog.hide();
}

} // namespace dovra::test
