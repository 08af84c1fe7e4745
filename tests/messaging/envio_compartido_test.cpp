// Workstations that send mail at once, each a process of its own: some on the computer that holds the
// database file, some over a network share, each of those through a FUSE mount of its own (bindfs, locks
// forwarded, no page cache), whose cached look-ups of the folder show a journal late as a network's do.
// The test runs for about fifteen seconds.
#include <support/fuse_share.h>
#include <support/temporary_database.h>
#include <support/workstations.h>

#include <db/recordset.h>
#include <foundation/database_texts.h>

#include <QFileInfo>
#include <gtest/gtest.h>
#include <iostream>
#include <memory>
#include <optional>
#include <vector>

namespace dovra::test {
namespace {

struct Sender {
    QByteArray name;
    std::unique_ptr<Workstation> workstation;
};

// What a workstation's sends came to, as it prints it: "<sent> <failed>", then each failure on a line of its
// own. Fails the test, and answers nothing, when that is not what it printed.
struct Sends {
    int sent = 0;
    QList<QByteArray> failures;
};

std::optional<Sends> sendsOf(Sender& sender) {
    const QByteArray first = sender.workstation->readLine();
    const QList<QByteArray> counts = first.split(' ');
    EXPECT_EQ(counts.size(), 2) << sender.name.constData() << ": " << first.constData();
    if (counts.size() != 2) {
        return std::nullopt;
    }
    Sends sends{counts.at(0).toInt(), {}};
    for (int i = counts.at(1).toInt(); i > 0; --i) {
        sends.failures << sender.workstation->readLine();
    }
    return sends;
}

// Every failure a send showed is the lock's, with what to do (try again), never a file that could not be
// opened; and it came once the send had waited the program's whole busy time (a loaded machine only makes
// the wait longer).
void expectToldAsALock(const Sender& sender, const Sends& sends) {
    const QByteArray lockMessage = DatabaseTexts::lockConflict().toUtf8() + " | ";
    const int busyTimeMs = db::ConnectionOptions{}.busyTimeoutMs;
    for (const QByteArray& failure : sends.failures) {
        std::cout << "  " << failure.constData() << '\n';
        EXPECT_TRUE(failure.startsWith(lockMessage))
            << sender.name.constData() << ": " << failure.constData();
        EXPECT_FALSE(failure.contains("unable to open database file"))
            << sender.name.constData() << ": " << failure.constData();
        EXPECT_GE(tookMs(failure), busyTimeMs) << sender.name.constData() << ": " << failure.constData();
    }
}

// Every failure a send showed is counted, whatever it was. At the program's own busy time, a send that
// others' writes over the share hold up for all of it is refused as a lock is, with what to do (try again):
// never as a file that could not be opened. Once the others have stopped, each workstation's send goes
// through, and every send that showed nothing is in the file.
TEST(EnvioCompartido, SendsOverAShareHeldUpByOthersAreToldAsALock) {
    if (!FuseShare::available()) {
        GTEST_SKIP() << "this machine offers no FUSE";
    }
    constexpr int kOverNetwork = 3;
    constexpr int kLocal = 2;
    // Each workstation sends a few times a second for this long, so that those over the share send while
    // the others write (a send held up there takes up to about four and a half seconds).
    const QString seconds = QStringLiteral("12");
    const QString pauseMs = QStringLiteral("20");
    const QString programsBusyTime = QStringLiteral("0");
    // Once the others have stopped, a workstation's send is tried again this many times at most, each
    // refusal told as a lock: nothing else writes then, so the first should go through.
    constexpr int kTriesAlone = 3;
    TemporaryDatabase database(QStringLiteral("Prueba.dat"));
    std::vector<std::unique_ptr<FuseShare>> shares;
    std::vector<Sender> senders;
    const auto add = [&](const QByteArray& name, const QString& path) {
        auto workstation = std::make_unique<Workstation>(QStringLiteral(MESSAGING_WORKER),
                                                         QStringList{path, QStringLiteral("enviar"),
                                                                     QStringLiteral("mgarcia"), seconds,
                                                                     pauseMs, programsBusyTime});
        EXPECT_EQ(workstation->readLine(), QByteArray("listo")) << name.constData();
        senders.push_back({name, std::move(workstation)});
    };
    // The first over the network marks the file before the local ones open it.
    for (int i = 1; i <= kOverNetwork; ++i) {
        shares.push_back(std::make_unique<FuseShare>(database.folder()));
        ASSERT_TRUE(shares.back()->mounted()) << "bindfs could not mount the database's folder";
        add("red" + QByteArray::number(i), shares.back()->path(QFileInfo(database.path()).fileName()));
    }
    for (int i = 1; i <= kLocal; ++i) {
        add("local" + QByteArray::number(i), database.path());
    }
    ASSERT_FALSE(HasFailure());
    for (Sender& sender : senders) {
        sender.workstation->tell({});
    }

    int sent = 0;
    for (Sender& sender : senders) {
        const std::optional<Sends> sends = sendsOf(sender);
        ASSERT_TRUE(sends.has_value());
        std::cout << sender.name.constData() << ": " << sends->sent << " sent, " << sends->failures.size()
                  << " failed\n";
        expectToldAsALock(sender, *sends);
        sent += sends->sent;
    }
    // All have stopped: each in turn sends while the others wait.
    for (Sender& sender : senders) {
        bool served = false;
        for (int tries = 0; tries < kTriesAlone && !served; ++tries) {
            sender.workstation->tell("otro");
            const std::optional<Sends> sends = sendsOf(sender);
            ASSERT_TRUE(sends.has_value());
            expectToldAsALock(sender, *sends);
            served = sends->sent == 1;
            sent += sends->sent;
        }
        EXPECT_TRUE(served) << sender.name.constData() << ": not served once the others stopped";
        sender.workstation->release("fin");
        EXPECT_EQ(sender.workstation->output(), QByteArray()) << sender.name.constData();
    }

    db::Connection look;
    database.open(look);
    db::Recordset rows;
    ASSERT_TRUE(
        rows.open(look, QStringLiteral("SELECT count(*) FROM MENMEN WHERE MENCDES LIKE 'Mensaje %'")).ok());
    EXPECT_EQ(rows.value(0).toInt(), sent) << "every send that showed nothing, and only those";
}

} // namespace
} // namespace dovra::test
