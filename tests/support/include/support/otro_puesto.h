#pragma once

#include <QProcess>
#include <QStringList>
#include <gtest/gtest.h>

namespace dovra::test {

// The worker program as another workstation with a card open on the same database file.
class OtroPuesto {
public:
    // Opens the card (arguments: database, user, code, name[, "nuevo"]) and waits until it has read; or
    // another worker program with its own arguments.
    void abrir(const QStringList& argumentos, const QString& programa = QStringLiteral(ACCESS_WORKER)) {
        proceso_.start(programa, argumentos);
        ASSERT_TRUE(proceso_.waitForStarted());
        ASSERT_TRUE(proceso_.waitForReadyRead(60000));
        ASSERT_EQ(proceso_.readLine().trimmed(), QByteArray("leido"));
    }

    // Saves and answers the error number of the save, 0 when it was saved.
    qint32 grabar() {
        proceso_.write("\n");
        proceso_.closeWriteChannel();
        EXPECT_TRUE(proceso_.waitForFinished(60000));
        EXPECT_EQ(proceso_.exitCode(), 0) << proceso_.readAllStandardError().toStdString();
        return proceso_.readAllStandardOutput().trimmed().toInt();
    }

private:
    QProcess proceso_;
};

} // namespace dovra::test
