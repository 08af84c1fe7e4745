/*
 * Checks how IniFile reads and writes one settings file on disk: what a read returns, which bytes
 * a write leaves, and which permission bits the file ends up with. The fixture gives each test its
 * own temporary folder and an IniFile on a path where no file exists yet. The write tests compare
 * the whole content with literal bytes, so a changed line break or a lost key shows.
 * PrivateIniFile reuses that fixture and repeats one test for several starting modes.
 */
#include <settings/ini_file.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace dovra::settings;

namespace {

class IniFileTest : public testing::Test {
protected:
    // A file that cannot be opened gives an empty array, just like an empty file, so a match with
    // non-empty bytes also proves that the file exists.
    QByteArray content() const {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void setContent(const QByteArray& bytes) const {
        // WriteOnly truncates, so the bytes become the whole content, and without the Text flag no
        // line break is translated, which the CRLF tests rely on.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // The order of these members matters: path is built from folder and ini from path. Destruction
    // runs the other way, so the folder and its files are removed last.
    QTemporaryDir folder;
    QString path = QDir(folder.path()).filePath(QStringLiteral("Dovra.ini"));
    IniFile ini{path};
};

TEST_F(IniFileTest, AMissingFileReadsEmptyAndIsCreatedByTheFirstWrite) {
    EXPECT_EQ(ini.value(QStringLiteral("CONEXION"), QStringLiteral("CAD")), QString());
    ASSERT_TRUE(
        ini.setValue(QStringLiteral("CONEXION"), QStringLiteral("CAD"), QStringLiteral("/datos/a.dat")));
    EXPECT_EQ(content(), QByteArray("[CONEXION]\nCAD=/datos/a.dat\n"));
}

TEST_F(IniFileTest, WritesKeepTheOtherKeysAndAreSeenByTheNextRead) {
    setContent("[SONIDOS]\r\nClic=0\r\nError=1\r\n[USUARIO]\r\nCOD=ana\r\n");
    // The match ignores case. The header stays as the file has it, but the key takes the caller's
    // spelling, so Clic=0 becomes CLIC=1.
    ASSERT_TRUE(ini.setValue(QStringLiteral("sonidos"), QStringLiteral("CLIC"), QStringLiteral("1")));
    // The file has no CONFIG section, so the header and key are added at the end, with the CRLF
    // the file already uses.
    ASSERT_TRUE(ini.setValue(QStringLiteral("CONFIG"), QStringLiteral("AVC"), QStringLiteral("NO")));
    EXPECT_EQ(content(),
              QByteArray("[SONIDOS]\r\nCLIC=1\r\nError=1\r\n[USUARIO]\r\nCOD=ana\r\n[CONFIG]\r\nAVC=NO\r\n"));
    EXPECT_EQ(ini.value(QStringLiteral("USUARIO"), QStringLiteral("COD")), QStringLiteral("ana"));
}

TEST_F(IniFileTest, ARefusedWriteLeavesTheFileAsItWas) {
    setContent("[USUARIO]\nCOD=ana\n");
    EXPECT_FALSE(ini.setValue(QStringLiteral("USUARIO"), QStringLiteral("COD"),
                              QStringLiteral("x\n[CONEXION]\nCAD=/y")));
    EXPECT_EQ(content(), QByteArray("[USUARIO]\nCOD=ana\n"));
}

TEST_F(IniFileTest, SeveralValuesGoInOneWriteThatKeepsTheOtherKeys) {
    setContent("[USUARIO]\r\nCOD=ana\r\nPAS=viejo\r\n[SONIDOS]\r\nClic=0\r\n");
    // Each entry takes a different path: COD is replaced in place, PAS keeps its line with nothing
    // after the equals sign, SER is added at the end of its section, and CONFIG becomes a new
    // section at the end of the file.
    ASSERT_TRUE(ini.setValues({{QStringLiteral("USUARIO"), QStringLiteral("COD"), QStringLiteral("luis")},
                               {QStringLiteral("USUARIO"), QStringLiteral("PAS"), QString()},
                               {QStringLiteral("USUARIO"), QStringLiteral("SER"), QStringLiteral("pc1")},
                               {QStringLiteral("CONFIG"), QStringLiteral("AVC"), QStringLiteral("NO")}}));
    EXPECT_EQ(content(), QByteArray("[USUARIO]\r\nCOD=luis\r\nPAS=\r\nSER=pc1\r\n[SONIDOS]\r\nClic=0\r\n"
                                    "[CONFIG]\r\nAVC=NO\r\n"));
    // The same key twice: the last value stands.
    ASSERT_TRUE(ini.setValues({{QStringLiteral("USUARIO"), QStringLiteral("COD"), QStringLiteral("a")},
                               {QStringLiteral("usuario"), QStringLiteral("cod"), QStringLiteral("b")}}));
    // USUARIO/COD and usuario/cod name the same key, so b replaces a instead of adding a second
    // line.
    EXPECT_EQ(ini.value(QStringLiteral("USUARIO"), QStringLiteral("COD")), QStringLiteral("b"));
}

// A batch is written whole or not at all: one value that cannot be written keeps every other one out.
TEST_F(IniFileTest, ABatchWithOneRefusedValueWritesNone) {
    setContent("[USUARIO]\nCOD=ana\n");
    // The acceptable COD comes first, so storing the entries one by one would already have written
    // luis before PAS was refused.
    EXPECT_FALSE(ini.setValues({{QStringLiteral("USUARIO"), QStringLiteral("COD"), QStringLiteral("luis")},
                                {QStringLiteral("USUARIO"), QStringLiteral("PAS"), QStringLiteral("x\ny")}}));
    EXPECT_EQ(content(), QByteArray("[USUARIO]\nCOD=ana\n"));
    const IniFile nowhere(QDir(folder.path()).filePath(QStringLiteral("no/Dovra.ini")));
    EXPECT_FALSE(nowhere.setValues({{QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("v")}}));
}

TEST_F(IniFileTest, AWriteIntoAMissingFolderFails) {
    const IniFile nowhere(QDir(folder.path()).filePath(QStringLiteral("no/Dovra.ini")));
    EXPECT_FALSE(nowhere.setValue(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("v")));
}

// The file holds the database's password and the remembered login: each write path leaves it to its owner
// alone, whatever mode the file had or the process's mask would give a new one.
class PrivateIniFile : public IniFileTest, public testing::WithParamInterface<int> {
protected:
    // The mask 07777 keeps the setuid, setgid and sticky bits too, so 0600 must match exactly. A
    // failed stat gives -1, which equals no mode.
    int mode() const {
        struct stat info {};
        return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
    }
};

TEST_P(PrivateIniFile, IsReadableByItsOwnerOnlyAfterEveryWrite) {
    // With a mask of 0 the system takes no bits away from a new file, so a result of 0600 has to
    // come from the write itself.
    const mode_t mask = ::umask(0);
    setContent("[CONEXION]\nCLA=secreta\n");
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode_t(GetParam())), 0);
    EXPECT_TRUE(ini.setValue(QStringLiteral("USUARIO"), QStringLiteral("PAS"), QStringLiteral("abc")));
    EXPECT_EQ(mode(), 0600);
    // The step before left the file at 0600. Without setting the starting mode again, this step
    // would pass even if setValues never touched the mode.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode_t(GetParam())), 0);
    EXPECT_TRUE(ini.setValues({{QStringLiteral("USUARIO"), QStringLiteral("COD"), QStringLiteral("ana")}}));
    EXPECT_EQ(mode(), 0600);
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode_t(GetParam())), 0);
    EXPECT_TRUE(ini.keepPrivate());
    EXPECT_EQ(mode(), 0600);
    // With the file gone, the next write has no earlier mode to keep or correct.
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_TRUE(ini.setValue(QStringLiteral("CONEXION"), QStringLiteral("CLA"), QStringLiteral("otra")));
    EXPECT_EQ(mode(), 0600) << "a file the write creates";
    ::umask(mask);
}

// 0600 covers the file that is private already and must stay so.
INSTANTIATE_TEST_SUITE_P(Modes, PrivateIniFile, testing::Values(0644, 0666, 0600));

} // namespace
