// A second workstation for the multi-process tests: opens the database file given on the command line
// and does one thing to it, printing what the test needs to check.
#include <db/connection.h>
#include <db/recordset.h>
#include <dovra/build_config.h>

#include <QCoreApplication>
#include <QTextStream>

using namespace dovra::db;

namespace {

// The key counter's protocol: a pessimistic read in a transaction of its own, one retry after a lock; 0 when
// it failed, with refused telling whether for the lock.
qint64 takeCounterValue(Connection& connection, const QString& name, bool& refused) {
    TransactionGuard transaction(connection);
    Recordset counter;
    Status status =
        counter.open(connection, QStringLiteral("SELECT CLTCTAB, CLTNVAL FROM ACCCLT WHERE CLTCTAB = ?"),
                     {name}, LockType::Pessimistic);
    for (int attempt = 0;; ++attempt) {
        if (status.ok()) {
            if (counter.eof()) {
                status = counter.addNew();
                if (status.ok()) {
                    status = counter.setValue(QStringLiteral("CLTCTAB"), name);
                }
                if (status.ok()) {
                    status = counter.setValue(QStringLiteral("CLTNVAL"), 1);
                }
            } else {
                status = counter.setValue(QStringLiteral("CLTNVAL"),
                                          counter.value(QStringLiteral("CLTNVAL")).toLongLong() + 1);
            }
            if (status.ok()) {
                status = counter.update();
            }
        }
        if (status.ok()) {
            status = transaction.commit();
        }
        if (status.ok()) {
            return counter.value(QStringLiteral("CLTNVAL")).toLongLong();
        }
        if (!isLock(status) || attempt == 1) {
            break;
        }
        counter.cancelUpdate();
        status = counter.isOpen()
                     ? counter.requery()
                     : counter.open(connection,
                                    QStringLiteral("SELECT CLTCTAB, CLTNVAL FROM ACCCLT WHERE CLTCTAB = ?"),
                                    {name}, LockType::Pessimistic);
    }
    refused = isLock(status);
    if (!refused) {
        QTextStream(stderr) << "counter failed: " << status.description() << "\n";
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream out(stdout);
    if (args.size() < 3) {
        return 2;
    }
    const QString command = args.at(1);
    Connection connection;
    ConnectionOptions options;
    options.path = args.at(2);
    options.password = dovra::build::kDefaultDatabasePassword;
    if (Status status = connection.open(options); !status.ok()) {
        QTextStream(stderr) << status.description() << "\n";
        return 1;
    }

    if (command == QLatin1String("execute")) {
        // execute DB SQL [PARAM...]
        QVariantList params;
        for (qsizetype i = 4; i < args.size(); ++i) {
            params << args.at(i);
        }
        const Status status = connection.execute(args.at(3), params);
        out << status.number() << "\n";
        return status.ok() ? 0 : 1;
    }
    if (command == QLatin1String("counter")) {
        // counter DB NAME COUNT
        const int count = args.at(4).toInt();
        for (int i = 0; i < count; ++i) {
            // Refused for the other workstation's lock after its retry, the key is asked again, as the user
            // saves again after the lock's message: how many refusals a busy machine brings is no fault.
            bool refused = true;
            qint64 value = 0;
            while (value == 0 && refused) {
                value = takeCounterValue(connection, args.at(3), refused);
            }
            out << value << "\n";
        }
        return 0;
    }
    if (command == QLatin1String("hold")) {
        // hold DB: keeps the write lock, as a workstation stuck in the middle of a save, until its input
        // gives a line or closes.
        connection.beginTrans();
        Recordset locked;
        if (!locked.open(connection, QStringLiteral("SELECT CLTCTAB FROM ACCCLT"), {}, LockType::Pessimistic)
                 .ok()) {
            return 1;
        }
        out << "locked" << Qt::endl;
        QTextStream(stdin).readLine();
        return connection.rollbackTrans().ok() ? 0 : 1;
    }
    return 2;
}
