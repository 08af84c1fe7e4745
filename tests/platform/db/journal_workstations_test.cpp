// Workstations, each a process of its own, that reach one database file from the computer that holds it and
// over a network share. The share is played in two ways: the process is told that it sees the file over
// the network, or it really does, through a FUSE mount of the file's folder of its own (bindfs, locks
// forwarded, no page cache).
#include <db/connection.h>
#include <db/integrity_check.h>
#include <db/recordset.h>
#include <support/fuse_share.h>
#include <support/temporary_database.h>
#include <support/workstations.h>

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <iostream>
#include <memory>
#include <optional>
#include <vector>

using namespace dovra;

namespace {

const QByteArray kRefusal =
    QStringLiteral("La base de datos está abierta en un modo que los puestos de la red no pueden compartir. "
                   "Cierre Dovra en el ordenador que guarda el fichero de la base de datos, entre en Dovra "
                   "desde este puesto y vuelva después a abrirlo en aquel ordenador.")
        .toUtf8();

enum class Share { Told, Fuse };

void PrintTo(Share share, std::ostream* out) {
    *out << (share == Share::Told ? "Told" : "Fuse");
}

QByteArray digest(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// A workstation given a command that runs for some seconds (serie, abrir).
struct Running {
    QByteArray name;
    QByteArray command;
    bool overNetwork;
    std::unique_ptr<test::Workstation> workstation;
};

// What the command came to, as the worker answers it: fails the test, and answers nothing, when the answer
// is not one.
struct Outcome {
    int done = 0;
    int failed = 0;
    int unopened = 0; // failures that could not open the file
    QList<QByteArray> failures;
    QByteArray firstFailure() const { return failures.value(0); }
};

std::optional<Outcome> outcomeOf(Running& running) {
    const QByteArray first = running.workstation->readLine();
    const QList<QByteArray> counts = first.split(' ');
    EXPECT_EQ(counts.size(), 3) << running.name.constData() << ": " << first.constData();
    if (counts.size() != 3) {
        return std::nullopt;
    }
    Outcome outcome{counts.at(0).toInt(), counts.at(1).toInt(), counts.at(2).toInt(), {}};
    for (int i = 0; i < outcome.failed; ++i) {
        outcome.failures << running.workstation->readLine();
    }
    return outcome;
}

// Every lock refusal came once its step had waited the whole busy time (a loaded machine only makes the
// wait longer): a step that did not wait for the others' writes is refused at once.
void expectRefusedAfterTheBusyTime(const Running& running, const Outcome& outcome, int busyTimeMs) {
    const QByteArray lock = QByteArray::number(db::errors::kLock) + ' ';
    for (const QByteArray& failure : outcome.failures) {
        if (failure.startsWith(lock)) {
            EXPECT_GE(test::tookMs(failure), busyTimeMs)
                << running.name.constData() << ": " << failure.constData();
        }
    }
}

class JournalWorkstations : public testing::TestWithParam<Share> {
protected:
    void SetUp() override {
        if (GetParam() == Share::Fuse && !test::FuseShare::available()) {
            GTEST_SKIP() << "this machine offers no FUSE";
        }
    }

    // A FUSE mount of the database's folder, for one workstation: one computer over the share (locks
    // forwarded, no page cache). Its lookups of the directory are cached as FUSE does by default, so a
    // journal another workstation has just made or deleted can be seen late, as over a network.
    QString mount() {
        auto share = std::make_unique<test::FuseShare>(database.folder());
        EXPECT_TRUE(share->mounted()) << "bindfs could not mount the database's folder";
        const QString path = share->path(QFileInfo(database.path()).fileName());
        shares.push_back(std::move(share));
        return path;
    }

    // A workstation whose connections wait busyMs for a lock or a journal (the program's own time when 0).
    static std::unique_ptr<test::Workstation> start(const char* where, const QString& path, int busyMs) {
        QStringList arguments{QString::fromLatin1(where), path};
        if (busyMs > 0) {
            arguments << QString::number(busyMs);
        }
        return std::make_unique<test::Workstation>(QStringLiteral(DOVRA_JOURNAL_WORKER), arguments);
    }

    // A workstation of the computer that holds the file.
    std::unique_ptr<test::Workstation> local(int busyMs = 0) const {
        return start(GetParam() == Share::Told ? "local" : "disco", database.path(), busyMs);
    }

    // A workstation that reaches the file over the network; over FUSE through a mount of its own (bindfs
    // holds every lock forwarded through one mount in its own process, so two processes on one mount would
    // not see each other's locks as two computers do).
    std::unique_ptr<test::Workstation> overNetwork(int busyMs = 0) {
        return GetParam() == Share::Told ? start("red", database.path(), busyMs)
                                         : start("disco", mount(), busyMs);
    }

    // Saves a row on the workstation, which answers "ok".
    static void save(test::Workstation& workstation, const QByteArray& name) {
        EXPECT_EQ(workstation.ask("guardar " + name), QByteArray("ok")) << name.constData();
    }

    // What the database file and its write-ahead log hold, to tell whether anything was written.
    QByteArray files() const { return digest(database.path()) + digest(database.path() + "-wal"); }

    test::TemporaryDatabase database;
    std::vector<std::unique_ptr<test::FuseShare>> shares;
};

TEST_P(JournalWorkstations, OverTheNetworkAFileHeldInWalIsRefusedAndNothingIsWritten) {
    const auto holder = local();
    ASSERT_EQ(holder->readLine(), QByteArray("abierta wal"));
    save(*holder, "local-1");
    const QByteArray before = files();

    const auto refused = overNetwork();
    EXPECT_EQ(refused->readLine(), QByteArray("rechazada"));
    EXPECT_EQ(refused->readLine(), kRefusal);
    EXPECT_FALSE(refused->finish().has_value()) << "the refused workstation ends with a failure";

    EXPECT_EQ(files(), before);
    EXPECT_EQ(holder->ask("marca"), QByteArray("0"));
    save(*holder, "local-2");
    EXPECT_EQ(holder->answer("contar"), QByteArray("2"));
}

TEST_P(JournalWorkstations, OnceReachedOverTheNetworkTheFileStaysInTheRollbackJournalForEveryone) {
    {
        const auto earlier = local();
        ASSERT_EQ(earlier->readLine(), QByteArray("abierta wal"));
        save(*earlier, "local-1");
        EXPECT_EQ(earlier->answer("contar"), QByteArray("1"));
    }
    const auto remote = overNetwork();
    ASSERT_EQ(remote->readLine(), QByteArray("abierta delete")) << "the file left in WAL is turned back";
    EXPECT_EQ(remote->ask("marca"), QByteArray("1"));
    save(*remote, "red-1");

    const auto restarted = local();
    ASSERT_EQ(restarted->readLine(), QByteArray("abierta delete"));
    EXPECT_EQ(restarted->ask("contar"), QByteArray("2"));
    save(*restarted, "local-2");
    EXPECT_EQ(remote->ask("contar"), QByteArray("3"));
    EXPECT_EQ(remote->ask("modo"), QByteArray("delete"));
    EXPECT_EQ(remote->answer("contar"), QByteArray("3"));
    EXPECT_EQ(restarted->answer("contar"), QByteArray("3"));

    const auto alone = local();
    EXPECT_EQ(alone->readLine(), QByteArray("abierta delete")) << "without anyone over the network any more";
    EXPECT_EQ(alone->answer("contar"), QByteArray("3"));
}

TEST_P(JournalWorkstations, ANetworkWorkstationFirstKeepsTheLocalOnesOutOfWalAndBothSavesStay) {
    constexpr int kEach = 20;
    const auto remote = overNetwork();
    ASSERT_EQ(remote->readLine(), QByteArray("abierta delete"));
    const auto holder = local();
    ASSERT_EQ(holder->readLine(), QByteArray("abierta delete"));
    for (int i = 0; i < kEach; ++i) {
        save(*remote, "red-" + QByteArray::number(i));
        save(*holder, "local-" + QByteArray::number(i));
    }
    EXPECT_EQ(remote->ask("modo"), QByteArray("delete"));
    EXPECT_EQ(remote->answer("contar"), QByteArray::number(2 * kEach));
    EXPECT_EQ(holder->answer("contar"), QByteArray::number(2 * kEach));
}

// Workstations of both kinds save at once, each a few times a second. Every save answered "ok" is in the file
// and no other, the file stays sound, and once the others have stopped each one's save goes through.
TEST_P(JournalWorkstations, ManyWorkstationsSavingAtOnceLoseNothing) {
    constexpr int kOverNetwork = 3;
    constexpr int kLocal = 2;
    constexpr int kSeconds = 8;
    constexpr int kPauseMs = 50;
    // Once the others have stopped, a workstation's save is tried again this many times at most: nothing
    // else writes then, so the first should go through.
    constexpr int kTriesAlone = 3;
    std::vector<Running> savers;
    for (int i = 1; i <= kOverNetwork; ++i) {
        const QByteArray name = "red" + QByteArray::number(i);
        savers.push_back({name, "serie " + name, true, overNetwork()});
        ASSERT_EQ(savers.back().workstation->readLine(), QByteArray("abierta delete"));
    }
    for (int i = 1; i <= kLocal; ++i) {
        const QByteArray name = "local" + QByteArray::number(i);
        savers.push_back({name, "serie " + name, false, local()});
        ASSERT_EQ(savers.back().workstation->readLine(), QByteArray("abierta delete"));
    }
    for (Running& saver : savers) {
        saver.workstation->tell(saver.command + " " + QByteArray::number(kSeconds) + " " +
                                QByteArray::number(kPauseMs));
    }

    std::vector<std::pair<QByteArray, int>> saved;
    for (Running& saver : savers) {
        const std::optional<Outcome> outcome = outcomeOf(saver);
        ASSERT_TRUE(outcome.has_value());
        std::cout << saver.name.constData() << ": " << outcome->failed << " of "
                  << outcome->done + outcome->failed << " saves failed"
                  << (outcome->failed > 0 ? ", the first with: " : "") << outcome->firstFailure().constData()
                  << '\n';
        expectRefusedAfterTheBusyTime(saver, *outcome, db::ConnectionOptions{}.busyTimeoutMs);
        saved.emplace_back(saver.name, outcome->done);
    }
    // All have stopped: each in turn saves while the others wait.
    for (std::size_t i = 0; i < savers.size(); ++i) {
        Running& saver = savers[i];
        bool served = false;
        for (int tries = 0; tries < kTriesAlone && !served; ++tries) {
            const QByteArray answer =
                saver.workstation->ask("guardar " + saver.name + "-solo-" + QByteArray::number(tries));
            served = answer == "ok";
            EXPECT_TRUE(served || !answer.contains("unable to open database file"))
                << saver.name.constData() << ": " << answer.constData();
        }
        EXPECT_TRUE(served) << saver.name.constData() << ": not served once the others stopped";
        saved[i].second += served ? 1 : 0;
        saver.workstation->release("modo");
        EXPECT_EQ(saver.workstation->output(), QByteArray("delete")) << saver.name.constData();
    }

    db::Connection look;
    db::ConnectionOptions options = database.options();
    options.journalMode = db::JournalMode::Delete;
    ASSERT_TRUE(look.open(options).ok());
    EXPECT_TRUE(checkIntegrity(look).ok());
    for (const auto& [name, count] : saved) {
        db::Recordset rows;
        ASSERT_TRUE(rows.open(look, QStringLiteral("SELECT count(*) FROM ACCCLT WHERE CLTCTAB LIKE ?"),
                              {QStringLiteral("puesto %1-%").arg(QString::fromLatin1(name))})
                        .ok());
        EXPECT_EQ(rows.value(0).toInt(), count)
            << name.constData() << ": every save answered ok, and only those";
    }
}

// Over a share whose cached look-ups show a journal late, workstations open and close connections while
// others save: the open's first read meets the journals the saves make and delete. Every open and every save
// either goes through or fails as the database error it is; none for a journal it could not open.
TEST_P(JournalWorkstations, OpensWhileOthersSaveNeverFailForAJournalTheyCouldNotOpen) {
    if (GetParam() == Share::Told) {
        GTEST_SKIP() << "only a real share's cached look-ups show a journal wrongly";
    }
    constexpr int kSeconds = 4;
    std::vector<Running> tasks;
    // One after another: the first over the network marks the file before the local one opens it.
    const auto add = [&tasks](const QByteArray& name, const QByteArray& command, bool network,
                              std::unique_ptr<test::Workstation> workstation) {
        EXPECT_EQ(workstation->readLine(), QByteArray("abierta delete")) << name.constData();
        tasks.push_back({name, command, network, std::move(workstation)});
    };
    // The savers a few times a second, the openers as fast as a start can follow another. Under saves every
    // few milliseconds from several workstations the share's look-ups can show a journal wrongly for longer
    // than the busy time; that is not what this test is about. Nor is a loaded machine (other tests beside
    // this one on two cores), where the share's daemon answers so late that one journal seen wrongly follows
    // another for more than the program's two seconds (a save failed so after waiting 2009 ms): these
    // workstations wait longer, and a step that does not wait at all still fails at once.
    constexpr int kPatientMs = 10000;
    const QByteArray seconds = ' ' + QByteArray::number(kSeconds);
    for (int i = 1; i <= 2; ++i) {
        add("red" + QByteArray::number(i), "serie red" + QByteArray::number(i) + seconds + " 150", true,
            overNetwork(kPatientMs));
        add("apertura" + QByteArray::number(i), "abrir" + seconds + " 5", true, overNetwork(kPatientMs));
    }
    add("local", "serie local" + seconds + " 150", false, local(kPatientMs));
    ASSERT_FALSE(HasFailure());
    for (Running& task : tasks) {
        task.workstation->tell(task.command);
    }

    for (Running& task : tasks) {
        const std::optional<Outcome> outcome = outcomeOf(task);
        ASSERT_TRUE(outcome.has_value());
        std::cout << task.name.constData() << ": " << outcome->done << " done, " << outcome->failed
                  << " failed, " << outcome->unopened << " could not open the file\n";
        EXPECT_EQ(outcome->unopened, 0)
            << task.name.constData() << ", the first failure: " << outcome->firstFailure().constData();
        expectRefusedAfterTheBusyTime(task, *outcome, kPatientMs);
    }
    // All have stopped: each in turn saves or opens while the others wait, and goes through.
    for (Running& task : tasks) {
        task.workstation->tell(task.command.startsWith("abrir") ? QByteArray("abrir 0 5")
                                                                : "guardar " + task.name + "-solo");
        const QByteArray answer = task.workstation->readLine();
        EXPECT_EQ(answer, task.command.startsWith("abrir") ? QByteArray("1 0 0") : QByteArray("ok"))
            << task.name.constData() << ": not served once the others stopped";
        task.workstation->release();
        EXPECT_TRUE(task.workstation->finish().has_value()) << task.name.constData();
    }
}

INSTANTIATE_TEST_SUITE_P(Shares, JournalWorkstations, testing::Values(Share::Told, Share::Fuse),
                         [](const testing::TestParamInfo<Share>& info) {
                             return info.param == Share::Told ? std::string("Told") : std::string("Fuse");
                         });

} // namespace
