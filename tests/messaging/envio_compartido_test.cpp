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
#include <vector>

namespace dovra::test {
namespace {

struct Sender {
    QByteArray name;
    std::unique_ptr<Workstation> workstation;
};

// Every failure a send showed is counted, whatever it was. At the program's own busy time, a send that
// others' writes over the share hold up for all of it is refused as a lock is, with what to do (try again):
// never as a file that could not be opened. Such refusals stay a part of the sends, and every send that
// showed nothing is in the file.
TEST(EnvioCompartido, SendsOverAShareHeldUpByOthersAreToldAsALock) {
    if (!FuseShare::available()) {
        GTEST_SKIP() << "this machine offers no FUSE";
    }
    constexpr int kOverNetwork = 3;
    constexpr int kLocal = 2;
    // Each workstation sends a few times a second for this long, so that each one over the share sends
    // several times while the others write (a send held up there takes up to about four and a half seconds).
    const QString seconds = QStringLiteral("12");
    const QString pauseMs = QStringLiteral("20");
    const QString programsBusyTime = QStringLiteral("0");
    constexpr int kFewestSendsOverTheShare = 2;
    // Sending as fast as this, the workstations on the computer that holds the file keep it busy most of the
    // time: at most this part of the sends over the share is refused (about a third is usual).
    constexpr double kMostRefused = 0.6;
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
        sender.workstation->release();
    }

    const QByteArray lockMessage = DatabaseTexts::lockConflict().toUtf8() + " | ";
    int sent = 0;
    int triedOverTheShare = 0;
    int refusedOverTheShare = 0;
    for (Sender& sender : senders) {
        const QList<QByteArray> lines = sender.workstation->output().split('\n');
        const QList<QByteArray> counts = lines.value(0).split(' ');
        ASSERT_EQ(counts.size(), 2) << sender.name.constData() << ": " << lines.value(0).constData();
        const int failed = counts.at(1).toInt();
        sent += counts.at(0).toInt();
        std::cout << sender.name.constData() << ": " << counts.at(0).constData() << " sent, " << failed
                  << " failed\n";
        if (sender.name.startsWith("red")) {
            EXPECT_GE(counts.at(0).toInt() + failed, kFewestSendsOverTheShare) << sender.name.constData();
            triedOverTheShare += counts.at(0).toInt() + failed;
            refusedOverTheShare += failed;
        }
        EXPECT_GT(counts.at(0).toInt(), 0) << sender.name.constData();
        ASSERT_EQ(lines.size(), 1 + failed) << sender.name.constData() << ": every failure told";
        for (const QByteArray& failure : lines.mid(1)) {
            std::cout << "  " << failure.constData() << '\n';
            EXPECT_TRUE(failure.startsWith(lockMessage))
                << sender.name.constData() << ": " << failure.constData();
            EXPECT_FALSE(failure.contains("unable to open database file"))
                << sender.name.constData() << ": " << failure.constData();
        }
    }
    EXPECT_LE(refusedOverTheShare, kMostRefused * triedOverTheShare)
        << refusedOverTheShare << " of " << triedOverTheShare << " sends over the share refused";

    db::Connection look;
    database.open(look);
    db::Recordset rows;
    ASSERT_TRUE(
        rows.open(look, QStringLiteral("SELECT count(*) FROM MENMEN WHERE MENCDES LIKE 'Mensaje %'")).ok());
    EXPECT_EQ(rows.value(0).toInt(), sent) << "every send that showed nothing, and only those";
}

} // namespace
} // namespace dovra::test
