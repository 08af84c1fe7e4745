#pragma once

#include <foundation/program.h>
#include <sound/player.h>

#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace dovra::test {

// Records the sounds asked for instead of playing them.
class RecordingPlayer final : public sound::Player {
public:
    void play(const QString& path) override { played << path; }
    QStringList played;
};

// Runs the program's routines in a folder of their own, as a program named "DovraPrueba", with every
// shared variable at its start value (GlobalsReset puts them back after each test) and the sounds
// recorded.
class FoundationTest : public testing::Test {
protected:
    FoundationTest();
    ~FoundationTest() override;

    QString path(const QString& relative) const;
    void writeFile(const QString& relative, const QByteArray& content) const;
    void writeSettings(const QByteArray& content) const;

    QTemporaryDir folder;
    program::ScopedLocation location;
    RecordingPlayer sounds;
};

} // namespace dovra::test
