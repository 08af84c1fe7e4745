#pragma once

#include <QObject>
#include <QString>

class QSocketNotifier;

namespace dovra {

// Keeps the program to one running instance per user: the first start listens on a local socket, and later
// starts knock on it and end. The key is the socket's path; a lock file beside it orders simultaneous starts.
// A plain Unix stream socket at that path, so instances of earlier versions (which listened and knocked
// through Qt's local sockets, the same kind of socket) still find each other; it spares the program Qt's
// network library and its dependencies at every start.
class SingleInstance final : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(QString key, QObject* parent = nullptr);
    ~SingleInstance() override;

    // The key of this program for the user running it: a socket named after the executable in the user's
    // runtime folder, which no other user can reach.
    static QString programKey();

    // Removes the socket file a key names (one left by an instance that ended without removing it).
    static void removeKey(const QString& key);

    // True when no other instance runs: this one now listens for later starts. False when another one
    // does; it has been asked to show itself.
    bool claim();

signals:
    // A later start asked this instance to show itself.
    void activationRequested();

private:
    void listen();
    void answerKnocks();

    QString key_;
    int listening_ = -1;
    QSocketNotifier* knocks_ = nullptr;
};

} // namespace dovra
