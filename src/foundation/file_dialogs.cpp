#include <foundation/file_dialogs.h>

#include <foundation/caption_fit.h>

#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QStandardPaths>
#include <QTreeView>
#include <algorithm>
#include <utility>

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

std::unique_ptr<QFileDialog> dialogWithSpanishList(QWidget* owner, const QString& caption,
                                                   const QString& folder, const QString& filter) {
    auto dialog = std::make_unique<QFileDialog>(owner, caption, folder, filter);
    // The desktop's own dialog would speak the desktop's language.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setProxyModel(new SpanishFileList(dialog.get()));
    // The detail's columns of sizes and dates are as wide as their heads and a whole size or date.
    if (auto* list = dialog->findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView& heads = *list->header();
        const QLocale locale;
        const std::pair<int, QString> widest[] = {{1, locale.formattedDataSize(1073731824)},
                                                  {3, QStringLiteral("00/00/0000 00:00")}};
        for (const auto& [column, text] : widest) {
            heads.resizeSection(column, std::max({heads.sectionSize(column), heads.sectionSizeHint(column),
                                                  itemTextWidth(*list, text)}));
        }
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
