#pragma once

#include <QString>
#include <string>

namespace dovra::test {

// Every entry under folder, subfolders included, with its kind, size, permissions, time and content, and the
// times of the folders themselves, one line each: what any write there would change. Equal snapshots,
// untouched folder.
std::string folderSnapshot(const QString& folder);

} // namespace dovra::test
