#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <optional>
#include <utility>

namespace dovra::test {

// A home folder of the test's own while it lives: HOME points at a new temporary folder and the XDG
// folder variables are cleared, so that every per-user place (documents, configuration, autostart,
// application data) lies inside it. The variables are put back as they were when it goes.
class ScopedHome {
public:
    ScopedHome();
    ~ScopedHome();
    ScopedHome(const ScopedHome&) = delete;
    ScopedHome& operator=(const ScopedHome&) = delete;

    QString path() const { return folder_.path(); }

private:
    QTemporaryDir folder_;
    // Each variable touched, with its value before; nothing when it was not set.
    QList<std::pair<const char*, std::optional<QByteArray>>> saved_;
};

} // namespace dovra::test
