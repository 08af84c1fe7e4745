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
    void TearDown() override { setDocumentOpener({}); }

    QString documents() const { return QDir(home_.path()).filePath(QStringLiteral("Documents")); }

    dovra::test::ScopedHome home_;
    QStringList opened_;
    bool openerAnswer_ = true;
};

TEST_F(ShowToUser, SavesANewFileEachTimeAndHandsItOver) {
    Workbook workbook = Workbook::create();
    EXPECT_TRUE(workbook.sheet(0)->setText(at("A1"), QStringLiteral("Código")).ok());
    auto first = workbook.showToUser(QStringLiteral("Proveedores"));
    auto second = workbook.showToUser(QStringLiteral("Proveedores"));
    ASSERT_TRUE(first.ok()) << first.status().description().toStdString();
    ASSERT_TRUE(second.ok());
    EXPECT_EQ(first.value(), QDir(documents()).filePath(QStringLiteral("Proveedores.xlsx")));
    EXPECT_EQ(second.value(), QDir(documents()).filePath(QStringLiteral("Proveedores (2).xlsx")));
    EXPECT_EQ(opened_, (QStringList{first.value(), second.value()}));
    auto read = Workbook::open(first.value());
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read->sheet(0)->text(at("A1")), QStringLiteral("Código"));
}

TEST_F(ShowToUser, NeverOverwritesAFileOfTheUser) {
    QDir().mkpath(documents());
    QFile mine(QDir(documents()).filePath(QStringLiteral("Clientes.xlsx")));
    ASSERT_TRUE(mine.open(QIODevice::WriteOnly));
    mine.write("mio");
    mine.close();
    auto shown = Workbook::create().showToUser(QStringLiteral("Clientes"));
    ASSERT_TRUE(shown.ok());
    EXPECT_EQ(QFileInfo(shown.value()).fileName(), QStringLiteral("Clientes (2).xlsx"));
    ASSERT_TRUE(mine.open(QIODevice::ReadOnly));
    EXPECT_EQ(mine.readAll(), QByteArray("mio"));
}

TEST_F(ShowToUser, KeepsTheFileInsideTheDocumentsFolder) {
    auto shown = Workbook::create().showToUser(QStringLiteral("../../etc/Clases: incidencias*?"));
    ASSERT_TRUE(shown.ok());
    EXPECT_EQ(QFileInfo(shown.value()).absolutePath(), documents());
    EXPECT_EQ(QFileInfo(shown.value()).fileName(), QStringLiteral("etcClases incidencias.xlsx"));
}

TEST_F(ShowToUser, SaysWhereTheFileIsWhenTheDesktopCannotOpenIt) {
    openerAnswer_ = false;
    auto shown = Workbook::create().showToUser(QStringLiteral("Empleados"));
    ASSERT_FALSE(shown.ok());
    EXPECT_TRUE(shown.status().description().contains(QStringLiteral("Empleados.xlsx")));
    EXPECT_TRUE(QFileInfo::exists(QDir(documents()).filePath(QStringLiteral("Empleados.xlsx"))));
}

} // namespace
