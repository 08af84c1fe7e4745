#include "window_walk.h"

#include "real_closing.h"

#include <foundation/caption_fit.h>
#include <foundation/dialog_windows.h>
#include <foundation/file_dialogs.h>
#include <foundation/funcionalidades.h>
#include <support/captions.h>
#include <support/deferred_deletes.h>
#include <support/patience.h>
#include <support/spanish_locale.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLibraryInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTranslator>
#include <QTreeView>
#include <QWidget>
#include <gtest/gtest.h>
#include <utime.h>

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
    static const QStringList kLeaving{QStringLiteral("aceptar"),   QStringLiteral("cancelar"),
                                      QStringLiteral("salir"),     QStringLiteral("cerrar"),
                                      QStringLiteral("sí"),        QStringLiteral("no"),
                                      QStringLiteral("ok"),        QStringLiteral("terminar"),
                                      QStringLiteral("finalizar"), QStringLiteral("grabar y salir")};
    const QString text = caption.toLower();
    for (const QString& word : kLeaving) {
        if (text == word || text.startsWith(word + QLatin1Char(' '))) {
            return true;
        }
    }
    return false;
}

// The button that saves the window's record and closes it: the closing walk takes it for a way out, and walks
// what stands behind it in the window instead.
bool savesAndLeaves(const QString& caption) {
    return caption.compare(QLatin1String("Grabar y salir"), Qt::CaseInsensitive) == 0;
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

// Brings forward the page that holds the control as a user would: a tab widget's page by choosing its tab,
// which the window may answer (a print button enabled for that page's record); a page stacked otherwise
// directly. False where the control stands on a tab the user cannot choose now (disabled or hidden).
bool bringPageForward(const QWidget& window, QWidget& control) {
    for (QWidget* w = &control; w != nullptr && w != &window; w = w->parentWidget()) {
        auto* pages = qobject_cast<QStackedWidget*>(w->parentWidget());
        if (pages == nullptr) {
            continue;
        }
        if (auto* tabs = qobject_cast<QTabWidget*>(pages->parentWidget())) {
            const int tab = tabs->indexOf(w);
            if (tab < 0 || !tabs->isTabEnabled(tab) || !tabs->isTabVisible(tab)) {
                return false;
            }
            tabs->setCurrentIndex(tab);
        } else {
            pages->setCurrentWidget(w);
        }
    }
    QCoreApplication::processEvents();
    return true;
}

// Qt's own dialogs as the program shows them: with Qt's Spanish catalogue and the program's locale, for as
// long as this lives.
class QtInSpanish {
public:
    QtInSpanish() {
        const bool loaded = catalogue_.load(QLocale(), QStringLiteral("qt"), QStringLiteral("_"),
                                            QLibraryInfo::path(QLibraryInfo::TranslationsPath));
        EXPECT_TRUE(loaded && QCoreApplication::installTranslator(&catalogue_))
            << "Qt's Spanish catalogue (qt_es) is not installed";
    }
    ~QtInSpanish() { QCoreApplication::removeTranslator(&catalogue_); }
    QtInSpanish(const QtInSpanish&) = delete;
    QtInSpanish& operator=(const QtInSpanish&) = delete;

private:
    SpanishLocale locale_;
    QTranslator catalogue_;
};

QString kind(const QWidget& window) {
    return QStringLiteral("%1 \"%2\"")
        .arg(QString::fromLatin1(window.metaObject()->className()), window.windowTitle());
}

// A window whatever record it shows: its class and objectName.
QString identity(const QWidget& window) {
    return QString::fromLatin1(window.metaObject()->className()) + QLatin1Char('#') + window.objectName();
}

// A fault of a window's control whatever text it holds: the window and the control the fault names last
// in brackets, or the whole fault where it names none.
QString faultOf(const QWidget& window, const QString& fault) {
    static const QRegularExpression control(QStringLiteral("\\[[^\\]]*\\]"));
    QRegularExpressionMatchIterator named = control.globalMatch(fault);
    QString last;
    while (named.hasNext()) {
        last = named.next().captured();
    }
    return identity(window) + QStringLiteral(": ") + (last.isEmpty() ? fault : last);
}

} // namespace

bool isMessageWindow(const QWidget& window) {
    return isMessage(window);
}

QList<QAbstractButton*> leavingButtons(QWidget& window) {
    QList<QAbstractButton*> buttons;
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (qobject_cast<QCheckBox*>(button) == nullptr && qobject_cast<QRadioButton*>(button) == nullptr &&
            ownControl(window, *button) && button->isVisible() && button->isEnabled() &&
            (leaves(caption(*button)) || savesAndLeaves(caption(*button)))) {
            buttons << button;
        }
    }
    return buttons;
}

WindowWalk::WindowWalk(int depth) : installed_(*this), depth_(depth) {
    fillChoiceFolder();
    if (qEnvironmentVariableIsSet("DOVRA_WALK_CLOSES")) {
        closing_ = std::make_unique<RealClosing>(faults_);
    }
}

WindowWalk::~WindowWalk() = default;

void WindowWalk::launch(Session& session, const QString& code) {
    const FunctionalityAction* action = funcionalidadRegistrada(code);
    ASSERT_NE(action, nullptr) << code.toStdString();
    const QSet<QWidget*> before = visibleWindows();
    path_ = code;
    current_ = 0;
    const int met = closing_ ? closing_->mark() : 0;
    const auto open = [&] {
        (*action)(session);
        QCoreApplication::processEvents();
        visitNew(before, code, 1);
    };
    open();
    if (closing_) {
        closing_->reopen(met, open);
    }
}

void WindowWalk::follow(const QString& path, const std::function<void()>& gesture) {
    const QSet<QWidget*> shown = visibleWindows();
    path_ = path;
    current_ = 0;
    gesture();
    QCoreApplication::processEvents();
    visitNew(shown, path, 1);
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
    opened_ << identity(window);
    check(window, here);
    if (auto* error = qobject_cast<Error*>(&window)) {
        checkDetails(*error, here);
    }
    if (checkingOnly_) {
        walkTabs(window, here, depth, nullptr);
        return;
    }
    if (depth >= depth_ || isMessage(window) || walked_.contains(name)) {
        return;
    }
    walked_.insert(name);
    QSet<const QObject*> used;
    if (useControls(window, here, depth, used)) {
        walkTabs(window, here, depth, &used);
    }
}

// The options first: a button may end the window.
bool WindowWalk::useControls(QWidget& window, const QString& path, int depth, QSet<const QObject*>& used) {
    return chooseOptions(window, path, depth, used) && pressButtons(window, path, depth, used) &&
           clickPictures(window, path, depth, used) && chooseMenuItems(window, path, depth, used) &&
           openRows(window, path, depth, used);
}

// Each option of the window not chosen now chosen in turn, whatever the window shows or hides for it (a
// frame of its own, another filter of a list), and checked; then the options chosen before are chosen again.
bool WindowWalk::chooseOptions(QWidget& window, const QString& path, int depth, QSet<const QObject*>& used) {
    QList<QPointer<QRadioButton>> options;
    QList<QPointer<QRadioButton>> chosen;
    for (QRadioButton* option : window.findChildren<QRadioButton*>()) {
        if (ownControl(window, *option) && !used.contains(option)) {
            options << option;
            if (option->isChecked()) {
                chosen << option;
            }
        }
    }
    for (const QPointer<QRadioButton>& option : options) {
        if (!option || option->isChecked() || !option->isVisible() || !option->isEnabled()) {
            continue;
        }
        used.insert(option);
        if (!act(window, path, QStringLiteral("(o) %1").arg(caption(*option)), depth,
                 [&option] { option->click(); })) {
            return false;
        }
    }
    for (const QPointer<QRadioButton>& option : chosen) {
        if (option && !option->isChecked() && option->isEnabled()) {
            option->click();
        }
    }
    QCoreApplication::processEvents();
    return true;
}

// Each tab of the window's tab bars chosen in turn, whatever the window shows for it (a tab widget's page,
// or frames it shows and hides itself), and checked; its controls not used yet are used, unless used is
// null. Then the tab chosen before is chosen again.
void WindowWalk::walkTabs(QWidget& window, const QString& path, int depth, QSet<const QObject*>* used) {
    QList<QPointer<QTabBar>> bars;
    for (QTabBar* bar : window.findChildren<QTabBar*>()) {
        if (ownControl(window, *bar)) {
            bars << bar;
        }
    }
    QPointer<QWidget> alive(&window);
    for (const QPointer<QTabBar>& bar : bars) {
        const int chosen = bar ? bar->currentIndex() : -1;
        for (int tab = 0; bar && tab < bar->count(); ++tab) {
            if (tab == chosen || !bar->isVisible() || !bar->isTabEnabled(tab) || !bar->isTabVisible(tab)) {
                continue;
            }
            bar->setCurrentIndex(tab);
            QCoreApplication::processEvents();
            const QString page = path + QStringLiteral(" |%1|").arg(QString(bar->tabText(tab)).simplified());
            check(window, page);
            if (used != nullptr && !useControls(window, page, depth, *used)) {
                return;
            }
        }
        if (!alive) {
            return;
        }
        if (bar && chosen >= 0) {
            bar->setCurrentIndex(chosen);
            QCoreApplication::processEvents();
        }
    }
}

// A fault is told once for each control of a window (class and objectName), where it was first found:
// the same card opened on each row of a list has it on each, with each row's text.
void WindowWalk::check(const QWidget& window, const QString& path) {
    if (closing_) {
        return;
    }
    for (const QString& fault : layoutFaults(window)) {
        const QString line = path + QStringLiteral(": ") + fault;
        if (!told_.contains(faultOf(window, fault))) {
            told_.insert(faultOf(window, fault));
            faults_ << line;
        }
    }
}

// The error window with its details open, as its button opens them, or where the button is hidden every
// fifth double click on the error picture; then closed again.
void WindowWalk::checkDetails(Error& error, const QString& path) {
    const auto toggle = [&error] {
        if (error.BotDetalle->isVisible()) {
            error.BotDetalle->click();
            return;
        }
        const int before = error.height();
        for (int click = 0; click < 5 && error.height() == before; ++click) {
            QTest::mouseDClick(error.picError, Qt::LeftButton);
        }
    };
    const int closed = error.height();
    toggle();
    EXPECT_GT(error.height(), closed) << path.toStdString();
    check(error, path + QStringLiteral(" [Ver detalles >>]"));
    toggle();
}

bool WindowWalk::pressButtons(QWidget& window, const QString& path, int depth, QSet<const QObject*>& used) {
    QList<QPointer<QAbstractButton>> buttons;
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (qobject_cast<QCheckBox*>(button) == nullptr && qobject_cast<QRadioButton*>(button) == nullptr &&
            ownControl(window, *button) && shownIn(window, *button) && !leaves(caption(*button)) &&
            !(closing_ && savesAndLeaves(caption(*button)))) {
            buttons << button;
        }
    }
    for (const QPointer<QAbstractButton>& button : buttons) {
        // Its page first: a window may enable a button only while its tab is chosen.
        if (!button || used.contains(button) || !shownIn(window, *button) ||
            !bringPageForward(window, *button) || !button->isEnabled()) {
            continue;
        }
        used.insert(button);
        if (!act(window, path, QStringLiteral("[%1]").arg(caption(*button)), depth,
                 [&button] { button->click(); })) {
            return false;
        }
    }
    return true;
}

// The items of the window's menus, as its pop-up menus (and a main window's menu bar) offer them: each
// menu is told it is about to show, which sets its items' states.
bool WindowWalk::chooseMenuItems(QWidget& window, const QString& path, int depth,
                                 QSet<const QObject*>& used) {
    QList<QPointer<QMenu>> menus;
    for (QMenu* menu : window.findChildren<QMenu*>()) {
        if (ownControl(window, *menu) && !used.contains(menu)) {
            menus << menu;
        }
    }
    for (const QPointer<QMenu>& menu : menus) {
        if (!menu) {
            continue;
        }
        used.insert(menu);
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
                return false;
            }
        }
    }
    return true;
}

// A click on each of the window's pictures that show a pointing hand, the sign that they act as buttons;
// the help pictures, which all open the help, are left to the help's own walk.
bool WindowWalk::clickPictures(QWidget& window, const QString& path, int depth, QSet<const QObject*>& used) {
    QList<QPointer<QWidget>> pictures;
    for (QWidget* picture : window.findChildren<QWidget*>()) {
        if (qobject_cast<QAbstractButton*>(picture) == nullptr && picture->testAttribute(Qt::WA_SetCursor) &&
            picture->cursor().shape() == Qt::PointingHandCursor &&
            picture->objectName() != QStringLiteral("imgAyuda") && ownControl(window, *picture) &&
            !used.contains(picture)) {
            pictures << picture;
        }
    }
    for (const QPointer<QWidget>& picture : pictures) {
        if (!picture || !picture->isVisible() || !picture->isEnabled()) {
            continue;
        }
        used.insert(picture);
        if (!act(window, path, QStringLiteral("(%1)").arg(named(*picture)), depth,
                 [&picture] { QTest::mouseClick(picture, Qt::LeftButton, {}, picture->rect().center()); })) {
            return false;
        }
    }
    return true;
}

// A double click on the first row of each of the window's lists, trees and grids; where that opens a window
// (a card), on each of the list's other rows too, for as long as each opens a window of the same kind: each
// card is checked with its own row's values.
bool WindowWalk::openRows(QWidget& window, const QString& path, int depth, QSet<const QObject*>& used) {
    QList<QPointer<QAbstractItemView>> views;
    for (QAbstractItemView* view : window.findChildren<QAbstractItemView*>()) {
        if (!partOfQtControl(window, *view) && view->isVisible() && !used.contains(view)) {
            views << view;
        }
    }
    for (const QPointer<QAbstractItemView>& view : views) {
        used.insert(view);
        QString card;
        for (int row = 0; view && view->isVisible() && view->isEnabled() && view->model() != nullptr &&
                          row < view->model()->rowCount(view->rootIndex());
             ++row) {
            const QModelIndex index = view->model()->index(row, 0, view->rootIndex());
            view->scrollTo(index);
            const QRect place = view->visualRect(index);
            if (place.isEmpty()) {
                break;
            }
            const qsizetype before = opened_.size();
            // The first row's card is walked; the others' are checked, on each of their tabs.
            const bool outer = std::exchange(checkingOnly_, checkingOnly_ || row > 0);
            const bool stays =
                act(window, path, QStringLiteral("<%1 %2>").arg(named(*view)).arg(row + 1), depth,
                    [&view, &place] {
                        // A click first: a list opens a row on a double click that follows a click on it.
                        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, place.center());
                        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, place.center());
                    });
            checkingOnly_ = outer;
            if (!stays) {
                return false;
            }
            const QString first = opened_.value(before);
            if (first.isEmpty() || (row > 0 && first != card)) {
                break;
            }
            card = first;
        }
    }
    return true;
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
    const int met = closing_ ? closing_->mark() : 0;
    const auto open = [&] {
        action();
        QCoreApplication::processEvents();
        visitNew(before, done, depth + 1);
    };
    open();
    if (closing_ && alive && alive->isVisible()) {
        closing_->reopen(met, open);
    }
    path_ = outerPath;
    current_ = outerDepth;
    if (!alive || !alive->isVisible()) {
        return false;
    }
    check(window, path);
    return true;
}

void WindowWalk::showModal(QDialog& dialog) {
    if (closing_ && closing_->take(dialog)) {
        return;
    }
    // The walk may close the dialog, and a dialog that goes when closed may be gone by then.
    QPointer<QDialog> shown(&dialog);
    dialog.show();
    QCoreApplication::processEvents();
    if (closing_) {
        closing_->meet(dialog, path_);
    }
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
    const QtInSpanish spanish;
    checkFileDialog(*fileDialog(owner, filter, folder));
    return owner != nullptr ? files_.value(owner->window()->objectName()) : QString();
}

QString WindowWalk::chooseFolder(QWidget* owner, const QString& title) {
    const QtInSpanish spanish;
    checkFileDialog(*folderDialog(owner, title));
    return {};
}

// A folder and a file of each kind the program's choices offer, each a little over a kilobyte, all last
// changed at a moment whose date and time take every digit.
void WindowWalk::fillChoiceFolder() {
    const QDir shown(choices_.path());
    const QDateTime moment(QDate(2026, 12, 14), QTime(15, 30));
    QStringList names{QStringLiteral("Informes")};
    shown.mkdir(names.first());
    for (const char* kind : {"xls", "xlsx", "xlsm", "xlt", "xltx", "xltm", "zip", "vcf", "doc", "docx", "bmp",
                             "ico", "gif", "jpg", "wmf", "emf"}) {
        names << QStringLiteral("Calidad 2026.%1").arg(QLatin1String(kind));
        QFile file(shown.filePath(names.last()));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(1536, 'x'));
    }
    const utimbuf times{time_t(moment.toSecsSinceEpoch()), time_t(moment.toSecsSinceEpoch())};
    for (const QString& name : names) {
        EXPECT_EQ(utime(QFile::encodeName(shown.filePath(name)).constData(), &times), 0);
    }
}

// The file and folder dialogs as the user sees them, with their list in detail over a folder that holds
// files of every kind the program chooses and a folder, checked once each.
void WindowWalk::checkFileDialog(QFileDialog& dialog) {
    const QString name = kind(dialog) + QString::number(int(dialog.fileMode()));
    met_.insert(name);
    if (walked_.contains(name)) {
        return;
    }
    walked_.insert(name);
    // Checked once the folder has been read whole and what its rows change has been done.
    bool read = false;
    auto* files = dialog.findChild<QFileSystemModel*>();
    ASSERT_NE(files, nullptr);
    QObject::connect(files, &QFileSystemModel::directoryLoaded, &dialog,
                     [this, &read](const QString& folder) { read = read || folder == choices_.path(); });
    dialog.setViewMode(QFileDialog::Detail);
    dialog.setDirectory(choices_.path());
    dialog.show();
    const auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    EXPECT_TRUE(list != nullptr && QTest::qWaitFor([&read] { return read; }, dovra::test::kPatienceMs) &&
                QTest::qWaitFor([list] { return list->model()->rowCount(list->rootIndex()) > 0; },
                                dovra::test::kPatienceMs));
    QCoreApplication::processEvents();
    const QString here = path_ + QStringLiteral(" > ") + kind(dialog);
    check(dialog, here);
    for (const QString& fault : cutFileColumns(dialog)) {
        faults_ << here + QStringLiteral(": ") + fault;
    }
    dialog.hide();
}

} // namespace dovra::test
