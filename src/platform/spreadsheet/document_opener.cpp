/*
 * Opens local files through one replaceable handler, which starts out as the desktop's own way of
 * opening a file.
 */
#include <spreadsheet/document_opener.h>

#include <QDesktopServices>
#include <QUrl>

namespace dovra::spreadsheet {

namespace {

bool openWithDesktop(const QString& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

DocumentOpener& currentOpener() {
    static DocumentOpener opener = openWithDesktop;
    return opener;
}

} // namespace

void setDocumentOpener(DocumentOpener opener) {
    // An empty opener brings the desktop one back.
    currentOpener() = opener ? std::move(opener) : openWithDesktop;
}

bool openDocument(const QString& path) {
    return currentOpener()(path);
}

} // namespace dovra::spreadsheet
