/*
 * Points the program's location at the fixture's folder, sends sounds to the fixture's own player,
 * and writes files and settings under that folder.
 */
#include <support/foundation_test.h>

#include <foundation/recursos.h>
#include <foundation/sonidos.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace dovra::test {

FoundationTest::FoundationTest() : location(folder.path(), QStringLiteral("DovraPrueba")) {
    Sonidos::setPlayer(&sounds);
}

FoundationTest::~FoundationTest() {
    Recursos::descargar();
}

QString FoundationTest::path(const QString& relative) const {
    return QDir(folder.path()).filePath(relative);
}

void FoundationTest::writeFile(const QString& relative, const QByteArray& content) const {
    // QFile does not create missing parent folders, so they are made before the file is opened.
    QDir().mkpath(QFileInfo(path(relative)).absolutePath());
    QFile file(path(relative));
    // A failed open leaves only this function; the calling test runs on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

void FoundationTest::writeSettings(const QByteArray& content) const {
    writeFile(program::name() + QStringLiteral(".ini"), content);
}

} // namespace dovra::test
