#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <unistd.h>
#include <vector>

// Benchmarks that include this define DOVRA_BENCH_DATA, the folder generated databases are kept in.
namespace dovra::bench {

// The path of a database generated once and kept in DOVRA_BENCH_DATA under the name given (which names
// what the data depends on, the template's date say), for each process to copy and open. A process that
// has to generate it starts itself again once it is kept: the figures of a process are never taken over
// the memory a generation left behind.
inline QString cachedDatabase(const QString& name, const std::function<bool(const QString& path)>& generate) {
    const QString path = QDir(QStringLiteral(DOVRA_BENCH_DATA)).filePath(name);
    if (QFileInfo::exists(path)) {
        return path;
    }
    QDir().mkpath(QStringLiteral(DOVRA_BENCH_DATA));
    const QString building = path + QStringLiteral(".new");
    QFile::remove(building);
    if (!generate(building) || !QFile::rename(building, path)) {
        std::fprintf(stderr, "generating %s failed\n", qPrintable(path));
        std::exit(1);
    }
    // The arguments as the process was started with them: the benchmark library takes its own out of argv.
    QFile commandLine(QStringLiteral("/proc/self/cmdline"));
    std::vector<QByteArray> words;
    if (commandLine.open(QIODevice::ReadOnly)) {
        for (const QByteArray& word : commandLine.readAll().split('\0')) {
            words.push_back(word);
        }
    }
    if (!words.empty() && words.back().isEmpty()) {
        words.pop_back();
    }
    std::vector<char*> argv;
    for (QByteArray& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    std::fflush(nullptr);
    execv("/proc/self/exe", argv.data());
    std::fprintf(stderr, "cannot start the benchmark again\n");
    std::exit(1);
}

// A name for a cached database that changes with the file it is made from.
inline QString cachedName(const QString& stem, const QString& madeFrom) {
    return QStringLiteral("%1-%2.dat").arg(stem).arg(QFileInfo(madeFrom).lastModified().toSecsSinceEpoch());
}

} // namespace dovra::bench
