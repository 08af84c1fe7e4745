#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>

namespace dovra {

// Keeps the program to one running instance per user: the first start listens on a local socket, and later
// starts knock on it and end. The key is the socket's path; a lock file beside it orders simultaneous starts.
class SingleInstance final : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(QString key, QObject* parent = nullptr);

    // The key of this program for the user running it: a socket named after the executable in the user's
    // runtime folder, which no other user can reach.
    static QString programKey();

    // True when no other instance runs: this one now listens for later starts. False when another one
    // does; it has been asked to show itself.
    bool claim();

signals:
    // A later start asked this instance to show itself.
    void activationRequested();

private:
    QString key_;
    QLocalServer server_;
};

} // namespace dovra
