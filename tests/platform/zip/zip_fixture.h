#pragma once

#include <zip/extract.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace dovra::test {

// A folder of its own for each test, with helpers for the files in it.
class ZipTest : public testing::Test {
protected:
    QString path(const QString& name) const { return QDir(root.path()).filePath(name); }

    QString makeFolder(const QString& name) const {
        QDir(root.path()).mkpath(name);
        return path(name);
    }

    static void writeFile(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    static QByteArray readFile(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Every name in the folder, hidden ones included, so a leftover temporary file shows.
    static QStringList contents(const QString& folder) {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                      QDir::Name);
    }

    QTemporaryDir root;
};

// Answers the password prompt from a script, an empty text once the script runs out, and records the
// entries it was asked about.
struct ScriptedPrompt {
    QStringList answers;
    QStringList asked;

    zip::PasswordPrompt prompt() {
        return [this](const QString& entry) {
            asked << entry;
            return answers.isEmpty() ? QString() : answers.takeFirst();
        };
    }
};

// An archive made by another program, kept with the tests.
inline QString archiveFixture(const QString& name) {
    return QDir(QStringLiteral(DOVRA_ZIP_ARCHIVES)).filePath(name);
}

} // namespace dovra::test
