// The secrets of the settings file in the running program's memory. The program is started as a user starts
// it, with a database password and a remembered login of its own, and its memory is read from outside as a
// debugger or a core dump would (the test starts it, so it may read /proc/<pid>/mem). Once the settings
// text has been read or written, and once the remembered login's token has been written or has logged the
// user in, no buffer the program let go still holds them.
#include "program_run.h"

#include <db/rekey.h>

#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using dovra::apptest::FirstRun;

// How often each text stands in the writable memory of the process: its heap, its stacks, its data.
std::vector<int> occurrences(qint64 pid, const QList<QByteArray>& texts) {
    std::vector<int> found(std::size_t(texts.size()), 0);
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    const int memory = ::open(QStringLiteral("/proc/%1/mem").arg(pid).toLocal8Bit().constData(), O_RDONLY);
    EXPECT_TRUE(maps.open(QIODevice::ReadOnly) && memory >= 0) << "the program's memory cannot be read";
    if (memory < 0) {
        return found;
    }
    qsizetype longest = 0;
    for (const QByteArray& text : texts) {
        longest = std::max(longest, text.size());
    }
    constexpr qsizetype kChunk = 1 << 20;
    QByteArray chunk(kChunk + longest, '\0');
    // Each chunk is read with the end of the one before it, so that a text across two is found once. The
    // map splits one stretch of memory into several lines where a part of it is locked (the database
    // engine locks the pages of its own buffers into memory), and a text may cross such a line: the end of
    // a region is carried into the next one where that one starts at the same address.
    qsizetype carried = 0;
    quint64 readUpTo = 0;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 2 || !fields.at(1).startsWith("rw") || line.contains("[vvar")) {
            continue;
        }
        const QList<QByteArray> range = fields.at(0).split('-');
        const quint64 start = range.value(0).toULongLong(nullptr, 16);
        const quint64 end = range.value(1).toULongLong(nullptr, 16);
        if (start != readUpTo) {
            carried = 0;
        }
        for (quint64 at = start; at < end;) {
            const qsizetype wanted = qsizetype(std::min<quint64>(kChunk, end - at));
            const ssize_t read = ::pread(memory, chunk.data() + carried, std::size_t(wanted), off_t(at));
            if (read <= 0) {
                break;
            }
            const QByteArrayView seen = QByteArrayView(chunk).first(carried + read);
            for (qsizetype i = 0; i < texts.size(); ++i) {
                // A text that lies whole in the carried bytes was counted with the chunk before.
                for (qsizetype from =
                         seen.indexOf(texts.at(i), std::max<qsizetype>(0, carried - texts.at(i).size() + 1));
                     from >= 0; from = seen.indexOf(texts.at(i), from + 1)) {
                    ++found[std::size_t(i)];
                }
            }
            carried = std::min<qsizetype>(longest - 1, seen.size());
            std::memmove(chunk.data(), seen.data() + seen.size() - carried, std::size_t(carried));
            at += quint64(read);
            readUpTo = at;
        }
    }
    ::close(memory);
    return found;
}

class SecretsInMemory : public FirstRun {
protected:
    void SetUp() override {
#ifdef DOVRA_SANITIZED
        GTEST_SKIP() << "a sanitized program maps terabytes of shadow memory beside its own: its memory "
                        "cannot be searched from outside in any reasonable time";
#endif
        FirstRun::SetUp();
        const QString database = sampleDatabase(QStringLiteral("datos/Calidad.dat"));
        dovra::db::Connection connection;
        ASSERT_TRUE(connection.open(dovra::test::databaseOptions(database)).ok());
        ASSERT_TRUE(dovra::db::changePassword(connection, password).ok());
        writeSettings(QStringLiteral("[CONEXION]\nCAD=%1\nCLA=%2\n").arg(database, password));
    }

    // Fails the test where the program's memory holds the token, as its text or as the settings file's, or
    // the database password as UTF-8 (the settings text's included): the program holds the password only as
    // the text it opens its connections with, which shows that its memory is read.
    void expectNoSecretLeft(const char* moment, const QString& token) {
        ASSERT_TRUE(settled()) << seen();
        const QList<QByteArray> texts{token.toUtf8(), utf16(token), password.toUtf8(), utf16(password)};
        const std::vector<int> found = occurrences(process_.processId(), texts);
        EXPECT_EQ(found.at(0), 0) << moment << ": UTF-8 copies of the remembered login's token";
        EXPECT_EQ(found.at(1), 0) << moment << ": copies of the remembered login's token";
        EXPECT_EQ(found.at(2), 0) << moment << ": UTF-8 copies of the database password";
        EXPECT_GT(found.at(3), 0) << moment << ": the password the program holds was not found";
    }

    static QByteArray utf16(const QString& text) {
        return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    }

    const QString password =
        QStringLiteral("Clave-%1").arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'));
};

// A typed login that asks to be remembered writes the token; the next start's login reads it and logs the
// user in with it; the log-off reads the settings for the login window and forgets the remembered login.
TEST_F(SecretsInMemory, NeitherTheSettingsTextNorTheTokenStaysBehind) {
    start();
    ASSERT_TRUE(waitFor(QStringLiteral("shown Login"))) << seen();
    send(QStringLiteral("check Login chkRecordar 1"));
    logIn(QStringLiteral("admin"), QStringLiteral("admin"));
    ASSERT_TRUE(waitFor(QStringLiteral("shown Principal"))) << seen();
    ASSERT_TRUE(settled()) << seen();
    const QString token = setting("PAS");
    ASSERT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{64}$")).match(token).hasMatch())
        << token.toStdString();
    expectNoSecretLeft("after a typed login remembered", token);

    process_.kill();
    process_.waitForFinished();
    start();
    ASSERT_TRUE(waitFor(QStringLiteral("shown Login"))) << seen();
    send(QStringLiteral("click Login botAceptar"));
    ASSERT_TRUE(waitFor(QStringLiteral("shown Principal"))) << seen();
    expectNoSecretLeft("after the remembered login", token);

    send(QStringLiteral("trigger Principal SAL_CER"));
    ASSERT_TRUE(waitFor(QStringLiteral("shown Login"))) << seen();
    expectNoSecretLeft("after the log-off", token);
    EXPECT_TRUE(setting("PAS").isEmpty()) << "the log-off forgets the remembered login";
}

} // namespace
