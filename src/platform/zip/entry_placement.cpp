/*
 * Decides from an entry's stored name and Unix mode whether it is a folder, a file or refused, and
 * gives a file its last name component only, so that archive folders are not recreated. A default
 * EntryPlacement stands for refusal.
 */
#include <zip/entry_placement.h>

#include <QStringList>
#include <sys/stat.h>

namespace dovra::zip {

namespace {

bool isAbsolute(const QString& name) {
    const bool drive = name.size() >= 2 && name[1] == u':' && name[0].isLetter() && name[0].unicode() < 0x80;
    return name.startsWith(u'/') || drive;
}

} // namespace

EntryPlacement placeEntry(const QString& storedName, std::optional<quint32> unixMode) {
    using Kind = EntryPlacement::Kind;
    // Archives made on Windows may separate folders with backslashes.
    QString name = storedName;
    name.replace(u'\\', u'/');
    // Only a whole ".." component is refused: "a/../b" is, "a..b" is not.
    if (name.isEmpty() || isAbsolute(name) || name.split(u'/').contains(QStringLiteral(".."))) {
        return {};
    }
    if (unixMode) {
        const quint32 type = *unixMode & S_IFMT;
        if (type == S_IFDIR) {
            return {Kind::Folder, {}};
        }
        // Links, devices and other special files are refused; a type of 0 says nothing, so the
        // name decides.
        if (type != 0 && type != S_IFREG) {
            return {};
        }
    }
    if (name.endsWith(u'/')) {
        return {Kind::Folder, {}};
    }
    const QString bareName = name.section(u'/', -1);
    if (bareName == QStringLiteral(".")) {
        return {};
    }
    return {Kind::File, bareName};
}

} // namespace dovra::zip
