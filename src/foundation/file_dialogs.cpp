#include <foundation/file_dialogs.h>

#include <foundation/caption_fit.h>

#include "screen_fit.h"

#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QStyle>
#include <QTreeView>
#include <QWindow>
#include <algorithm>
#include <array>

namespace dovra {

namespace {

// Qt's file list takes the kind of a folder from a text its Spanish catalogue lacks, and dates and sizes
// from the desktop's locale: those three columns are written here in the program's locale.
class SpanishFileList final : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || !files || !index.isValid()) {
            return QIdentityProxyModel::data(index, role);
        }
        const QModelIndex source = mapToSource(index);
        const QFileInfo info = files->fileInfo(source);
        switch (index.column()) {
        case 1:
            return info.isFile() ? QLocale().formattedDataSize(info.size()) : QString();
        case 2:
            if (info.isRoot()) {
                return QStringLiteral("Unidad");
            }
            if (info.isDir()) {
                return QStringLiteral("Carpeta");
            }
            return QIdentityProxyModel::data(index, role);
        case 3: {
            const QDateTime modified = files->lastModified(source);
            return modified.isValid() ? QLocale().toString(modified, QStringLiteral("dd/MM/yyyy HH:mm"))
                                      : QString();
        }
        default:
            return QIdentityProxyModel::data(index, role);
        }
    }
};

// The kinds of the files the dialog's filters offer, as the list names them ("Hoja de cálculo de Microsoft
// Excel"), and the kind of a folder.
QStringList offeredKinds(const QFileDialog& dialog) {
    static const QRegularExpression patterns(QStringLiteral("\\*\\.(\\w+)"));
    const QMimeDatabase kinds;
    QStringList offered{QStringLiteral("Carpeta")};
    for (const QString& filter : dialog.nameFilters()) {
        for (const QRegularExpressionMatch& pattern : patterns.globalMatch(filter)) {
            offered << kinds
                           .mimeTypeForFile(QStringLiteral("x.") + pattern.captured(1),
                                            QMimeDatabase::MatchExtension)
                           .comment();
        }
    }
    return offered;
}

// Keeps every column of the detailed list whole: the size, kind and date columns as wide as their head and
// their widest text (a size of a gigabyte, a whole date, the kinds the filters offer and those of the
// folder shown), the name column the room left. Where that leaves less than a usual name the dialog widens,
// as far as its screen allows. The columns are laid out again as a folder's rows come and as the list
// changes size.
// The dialog's destruction takes the list before this filter, while the dialog and the list still have
// events: those are told apart by the objects kept here, never by asking the list or the dialog, and
// nothing of the list is used once it is gone.
class WholeColumns final : public QObject {
public:
    WholeColumns(QFileDialog& dialog, QTreeView& list)
        : QObject(&dialog), dialog_(dialog), list_(list), dialogObject_(&dialog), listObject_(&list),
          viewport_(list.viewport()), kinds_(offeredKinds(dialog)) {
        dialog.installEventFilter(this);
        list.installEventFilter(this);
        viewport_->installEventFilter(this);
        connect(&list, &QObject::destroyed, this, [this] { listGone_ = true; });
        QAbstractItemModel* rows = list.model();
        for (const auto changed : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved}) {
            connect(rows, changed, this, &WholeColumns::fitLater);
        }
        connect(rows, &QAbstractItemModel::modelReset, this, &WholeColumns::fitLater);
        connect(rows, &QAbstractItemModel::layoutChanged, this, &WholeColumns::fitLater);
        connect(&dialog, &QFileDialog::directoryEntered, this, &WholeColumns::fitLater);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (listGone_) {
            return false;
        }
        if ((watched == dialogObject_ || watched == listObject_) && event->type() == QEvent::Show) {
            measured_ = false;
            fit();
        } else if (watched == viewport_ && event->type() == QEvent::Resize) {
            // The widths stand as they were measured: only the room changed.
            fit();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void fitLater() {
        measured_ = false;
        if (!pending_) {
            pending_ = true;
            QMetaObject::invokeMethod(this, &WholeColumns::fit, Qt::QueuedConnection);
        }
    }

    int widest(int column, const QStringList& texts) const {
        int width = list_.header()->sectionSizeHint(column);
        for (const QString& text : texts) {
            width = std::max(width, itemTextWidth(list_, text));
        }
        return width;
    }

    QStringList shownKinds() const {
        QStringList shown = kinds_;
        const QAbstractItemModel& rows = *list_.model();
        for (int row = 0; row < rows.rowCount(list_.rootIndex()); ++row) {
            const QString kind = rows.index(row, 2, list_.rootIndex()).data().toString();
            if (!shown.contains(kind)) {
                shown << kind;
            }
        }
        return shown;
    }

    void fit() {
        pending_ = false;
        // The list in detail shows only when the user asks for it.
        if (listGone_ || !list_.isVisible()) {
            return;
        }
        if (!measured_) {
            measure();
        }
        QHeaderView& heads = *list_.header();
        const int others = widths_[0] + widths_[1] + widths_[2];
        const int small = list_.style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &list_);
        const int usualName = itemTextWidth(list_, QString(24, QLatin1Char('n'))) + small;
        const int lacking = usualName + others - viewport_->width();
        if (lacking > 0) {
            const int free = dialog_.screen()->availableGeometry().width() - dialog_.frameGeometry().width();
            if (const int wider = std::min(lacking, free); wider > 0) {
                dialog_.resize(dialog_.width() + wider, dialog_.height());
                // A dialog about to show is then centred over its owner at its new width, within the
                // screen; placed here first, it would keep the screen's corner, where it stood.
                if (dialog_.windowHandle() && dialog_.windowHandle()->isVisible()) {
                    fitOnScreen(dialog_, false);
                }
            }
        }
        for (int column = 1; column <= 3; ++column) {
            heads.resizeSection(column, widths_[std::size_t(column - 1)]);
        }
        // On a narrow screen a name gives up room first: the list shortens a long one.
        heads.resizeSection(0, std::max(heads.sectionSizeHint(0), viewport_->width() - others));
    }

    // The size, kind and date columns' widths, the kinds read from every row of the folder.
    void measure() {
        const QLocale locale;
        widths_ = {widest(1, {locale.formattedDataSize(1073731824)}), widest(2, shownKinds()),
                   widest(3, {QStringLiteral("00/00/0000 00:00")})};
        measured_ = true;
    }

    QFileDialog& dialog_;
    QTreeView& list_;
    const QObject* const dialogObject_;
    const QObject* const listObject_;
    QWidget* const viewport_;
    const QStringList kinds_;
    std::array<int, 3> widths_{};
    bool measured_ = false;
    bool pending_ = false;
    bool listGone_ = false;
};

std::unique_ptr<QFileDialog> dialogWithSpanishList(QWidget* owner, const QString& caption,
                                                   const QString& folder, const QString& filter) {
    auto dialog = std::make_unique<QFileDialog>(owner, caption, folder, filter);
    // The desktop's own dialog would speak the desktop's language.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setProxyModel(new SpanishFileList(dialog.get()));
    if (auto* list = dialog->findChild<QTreeView*>(QStringLiteral("treeView"))) {
        new WholeColumns(*dialog, *list);
    }
    return dialog;
}

} // namespace

std::unique_ptr<QFileDialog> fileDialog(QWidget* owner, const QString& filter, const QString& folder) {
    auto dialog = dialogWithSpanishList(owner, QString(), folder, filter);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    return dialog;
}

std::unique_ptr<QFileDialog> folderDialog(QWidget* owner, const QString& title) {
    auto dialog = dialogWithSpanishList(owner, title, folderChoiceStart(), QString());
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly);
    return dialog;
}

QString folderChoiceStart() {
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    return !desktop.isEmpty() && QDir(desktop).exists() ? desktop : QDir::homePath();
}

} // namespace dovra
