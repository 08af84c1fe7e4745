#pragma once

#include <QProcess>
#include <QStringList>
#include <gtest/gtest.h>

namespace dovra::test {

// A worker program as another workstation on the same database file: started with its arguments, it
// reads what it works on, says so with one line ("leido" unless told otherwise) and waits for a line on
// its input before it saves; then it prints what came of it and ends.
class OtroPuesto {
public:
    void abrir(const QString& programa, const QStringList& argumentos,
               const QByteArray& listo = QByteArrayLiteral("leido")) {
        proceso_.start(programa, argumentos);
        ASSERT_TRUE(proceso_.waitForStarted());
        ASSERT_TRUE(proceso_.waitForReadyRead(60000));
        ASSERT_EQ(proceso_.readLine().trimmed(), listo);
    }

    // Lets it go on without waiting for it, so that several workstations can be let go at once.
    void soltar() {
        proceso_.write("\n");
        proceso_.closeWriteChannel();
    }

    // Waits for it to end and answers what it printed after it went on, trimmed.
    QByteArray salida() {
        EXPECT_TRUE(proceso_.waitForFinished(60000));
        EXPECT_EQ(proceso_.exitCode(), 0) << proceso_.readAllStandardError().toStdString();
        return proceso_.readAllStandardOutput().trimmed();
    }

    // Lets it save and answers the error number of the save, 0 when it was saved.
    qint32 grabar() {
        soltar();
        return salida().toInt();
    }

private:
    QProcess proceso_;
};

} // namespace dovra::test
