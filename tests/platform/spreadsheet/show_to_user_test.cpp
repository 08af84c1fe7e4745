/*
 * Checks that showing a workbook to the user saves it under a free name in the documents folder
 * and then hands the path to the desktop's opener. The fixture puts its own opener in place, which
 * notes each path and gives a preset answer, so no program is started. The tests compare the
 * returned path and opened flag with those notes and with the files on disk.
 */
#include "spreadsheet_fixture.h"
#include <spreadsheet/document_opener.h>
#include <support/scoped_home.h>

#include <QDir>
#include <QFileInfo>

using namespace dovra::spreadsheet;
using dovra::spreadsheet::test::at;

namespace {

// The user's documents folder is a temporary one, and the desktop is a list of the files handed to it.
class ShowToUser : public testing::Test {
protected:
    void SetUp() override {
        setDocumentOpener([this](const QString& path) {
            opened_ << path;
            return openerAnswer_;
        });
    }
    // The opener holds a pointer to this fixture, so it must be taken away before the fixture is
    // destroyed.
    void TearDown() override { setDocumentOpener({}); }

    QString documents() const { return QDir(home_.path()).filePath(QStringLiteral("Documents")); }

    dovra::test::ScopedHome home_;
    QStringList opened_;
    // What the opener answers; it comes back to the caller as the opened flag.
    bool openerAnswer_ = true;
};

TEST_F(ShowToUser, SavesANewFileEachTimeAndHandsItOver) {
    Workbook workbook = Workbook::create();
    EXPECT_TRUE(workbook.sheet(0)->setText(at("A1"), QStringLiteral("Código")).ok());
    auto first = workbook.showToUser(QStringLiteral("Proveedores"));
    auto second = workbook.showToUser(QStringLiteral("Proveedores"));
    ASSERT_TRUE(first.ok()) << first.status().description().toStdString();
    ASSERT_TRUE(second.ok());
    EXPECT_EQ(first->path, QDir(documents()).filePath(QStringLiteral("Proveedores.xlsx")));
    // The name is taken by the first file, so the second gets a number, which starts at 2.
    EXPECT_EQ(second->path, QDir(documents()).filePath(QStringLiteral("Proveedores (2).xlsx")));
    EXPECT_TRUE(first->opened);
    EXPECT_EQ(opened_, (QStringList{first->path, second->path}));
    auto read = Workbook::open(first->path);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read->sheet(0)->text(at("A1")), QStringLiteral("Código"));
}

TEST_F(ShowToUser, NeverOverwritesAFileOfTheUser) {
    // Opening a file for writing does not create its folder, so the folder has to be made first.
    QDir().mkpath(documents());
    QFile mine(QDir(documents()).filePath(QStringLiteral("Clientes.xlsx")));
    ASSERT_TRUE(mine.open(QIODevice::WriteOnly));
    mine.write("mio");
    mine.close();
    auto shown = Workbook::create().showToUser(QStringLiteral("Clientes"));
    ASSERT_TRUE(shown.ok());
    EXPECT_EQ(QFileInfo(shown->path).fileName(), QStringLiteral("Clientes (2).xlsx"));
    // The new name alone would not prove that the user's file was left as it was, so its bytes are
    // read again.
    ASSERT_TRUE(mine.open(QIODevice::ReadOnly));
    EXPECT_EQ(mine.readAll(), QByteArray("mio"));
}

TEST_F(ShowToUser, KeepsTheFileInsideTheDocumentsFolder) {
    auto shown = Workbook::create().showToUser(QStringLiteral("../../etc/Clases: incidencias*?"));
    ASSERT_TRUE(shown.ok());
    EXPECT_EQ(QFileInfo(shown->path).absolutePath(), documents());
    // The dots and slashes of the path go, and so do the colon, the asterisk and the question
    // mark: "../../etc/" leaves "etc", joined to "Clases incidencias" with its space kept.
    EXPECT_EQ(QFileInfo(shown->path).fileName(), QStringLiteral("etcClases incidencias.xlsx"));
}

// A desktop without a program for the file kind leaves a saved file: no failure, only not opened.
TEST_F(ShowToUser, TellsWhereTheFileIsWhenTheDesktopCannotOpenIt) {
    openerAnswer_ = false;
    auto shown = Workbook::create().showToUser(QStringLiteral("Empleados"));
    ASSERT_TRUE(shown.ok()) << shown.status().description().toStdString();
    EXPECT_FALSE(shown->opened);
    EXPECT_EQ(shown->path, QDir(documents()).filePath(QStringLiteral("Empleados.xlsx")));
    // The path must lead to a complete workbook even though nothing opened it.
    EXPECT_TRUE(Workbook::open(shown->path).ok());
}

} // namespace
