#pragma once

#ifdef DOVRA_BENCH_DATA
#include <bench/cached_database.h>
#endif
#include <db/connection.h>
#include <dovra/build_config.h>
#include <foundation/session.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

// Benchmarks that include this define DOVRA_EMPTY_TEMPLATE, the empty template's path, and link foundation;
// those that keep their generated database define DOVRA_BENCH_DATA too.
namespace dovra::bench {

// A database of a benchmark's own: a copy of the empty template in a temporary folder, the administrator
// "admin" logged in, the connection pool started. generate() adds the benchmark's rows.
struct GeneratedDatabase {
    QTemporaryDir folder;
    db::ConnectionOptions options;
    Session session;

    GeneratedDatabase() : GeneratedDatabase(QStringLiteral(DOVRA_EMPTY_TEMPLATE)) {
        generate(kAdministrator);
    }

#ifdef DOVRA_BENCH_DATA
    // The same, its rows (script) generated once and kept under the name given (bench/cached_database.h):
    // the process copies the kept file and generates nothing.
    GeneratedDatabase(const QString& cachedStem, const QString& script)
        : GeneratedDatabase(cachedDatabase(
              cachedName(cachedStem, QStringLiteral(DOVRA_EMPTY_TEMPLATE)), [&script](const QString& path) {
                  db::Connection connection;
                  db::ConnectionOptions kept;
                  kept.path = path;
                  kept.password = build::kDefaultDatabasePassword;
                  return QFile::copy(QStringLiteral(DOVRA_EMPTY_TEMPLATE), path) &&
                         QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner) &&
                         connection.open(kept).ok() && connection.executeScript(kAdministrator + script).ok();
              })) {}
#endif

    // Runs the script; a failure stops the benchmark, whose figures would mean nothing.
    void generate(const QString& script) {
        if (const db::Status status = session.cnnConexion.executeScript(script); !status.ok()) {
            fail(status.description());
        }
    }

    // The script of count employees E000000 upwards, named "Núñez Álvarez, empleado k" in a scattered
    // order, of position position (0: none) or, with positions above 1, of the positions position upwards
    // in turn, one in ten retired when retired is set.
    static QString employees(int count, int position = 0, bool retired = false, int positions = 1) {
        return QStringLiteral(
                   "WITH RECURSIVE N(I) AS (SELECT 0 UNION ALL SELECT I + 1 FROM N WHERE I < %1) "
                   "INSERT INTO ACCUSU (USU1COD, USUCNOM, USUCEMA, USUBUSU, USUDADM, USUDBAJ, "
                   "CAR2COD, PER2COD) "
                   "SELECT printf('E%06d', I), 'Núñez Álvarez, empleado ' || ((I * 7919) % %2), "
                   "printf('e%06d@ejemplo.example', I), 'F', '2015-06-15', "
                   "CASE WHEN %3 AND I % 10 = 9 THEN '2025-06-30' END, NULLIF(%4 + I % %5, 0), 0 FROM N;")
            .arg(count - 1)
            .arg(count)
            .arg(retired ? 1 : 0)
            .arg(position)
            .arg(std::max(positions, 1));
    }

private:
    static inline const QString kAdministrator =
        QStringLiteral("INSERT INTO ACCUSU (USU1COD, USUCNOM, USUBUSU, USUDADM, PER2COD) VALUES "
                       "('admin', 'Administrador', 'T', '2020-01-01', 1);");

    // A copy of the database at source, opened, the pool started and the administrator logged in.
    explicit GeneratedDatabase(const QString& source) {
        options.path = QDir(folder.path()).filePath(QStringLiteral("bench.dat"));
        options.password = build::kDefaultDatabasePassword;
        if (!QFile::copy(source, options.path)) {
            fail(QStringLiteral("cannot copy %1").arg(source));
        }
        QFile::setPermissions(options.path, QFile::ReadOwner | QFile::WriteOwner);
        if (const db::Status opened = session.cnnConexion.open(options); !opened.ok()) {
            fail(opened.description());
        }
        session.pool.IniciarPoolConexiones(options);
        session.strUsuario = QStringLiteral("admin");
    }

    [[noreturn]] static void fail(const QString& why) {
        std::fprintf(stderr, "generating the benchmark's database: %s\n", qPrintable(why));
        std::exit(1);
    }
};

} // namespace dovra::bench
