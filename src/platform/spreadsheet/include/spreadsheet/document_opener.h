#pragma once

#include <QString>
#include <functional>

namespace dovra::spreadsheet {

// How a saved workbook reaches the user: by default the desktop opens the file with its program for it
// (QDesktopServices). Tests set their own opener to capture the path instead; an empty opener puts the
// default back. Answers whether the file could be handed over.
using DocumentOpener = std::function<bool(const QString& path)>;

void setDocumentOpener(DocumentOpener opener);
bool openDocument(const QString& path);

} // namespace dovra::spreadsheet
