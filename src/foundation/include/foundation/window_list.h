#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>
#include <algorithm>

namespace dovra {

// Windows followed without owning them, each once, in the order they were added: a window deleted
// meanwhile is left out of what the list answers.
class WindowList {
public:
    void add(QWidget* window) {
        windows_.removeAll(QPointer<QWidget>());
        if (window && !windows_.contains(window)) {
            windows_.append(window);
        }
    }

    bool contains(const QWidget* window) const {
        return window && std::any_of(windows_.cbegin(), windows_.cend(),
                                     [window](const QPointer<QWidget>& kept) { return kept == window; });
    }

    // The windows still alive, in the order they were added.
    QList<QPointer<QWidget>> windows() const {
        QList<QPointer<QWidget>> alive;
        for (const QPointer<QWidget>& window : windows_) {
            if (window) {
                alive.append(window);
            }
        }
        return alive;
    }

private:
    QList<QPointer<QWidget>> windows_;
};

} // namespace dovra
