#include <db/connection.h>
#include <db/recordset.h>
#include <support/temporary_database.h>

#include <QFile>
#include <gtest/gtest.h>

using namespace dovra;
using namespace dovra::db;

namespace {

class TemplateDatabase : public testing::TestWithParam<const char*> {};

TEST_P(TemplateDatabase, IsEncryptedAndOpensWithTheDefaultPassword) {
    test::TemporaryDatabase database(QString::fromLatin1(GetParam()));

    QFile file(database.path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.read(16).startsWith("SQLite format 3"));
    file.close();

    Connection wrong;
    ConnectionOptions options = database.options();
    options.password = QStringLiteral("WRONGPAS-SWORD");
    EXPECT_EQ(wrong.open(options).number(), errors::kAuthentication);

    Connection connection;
    database.open(connection);
    Recordset parameters;
    ASSERT_TRUE(parameters.open(connection, QStringLiteral("SELECT * FROM ACCPAR")).ok());
    ASSERT_EQ(parameters.recordCount(), 1);
    EXPECT_EQ(parameters.value(QStringLiteral("PARCVBD")).toString(), QStringLiteral("1.00"));
    EXPECT_EQ(parameters.value(QStringLiteral("PARCLEC")).toString(), QStringLiteral("A"));
    EXPECT_EQ(parameters.value(QStringLiteral("PARCNOM")).toString(), QStringLiteral("Dovra"));
    EXPECT_EQ(parameters.value(QStringLiteral("PARNALC")).toInt(), 2800);
    EXPECT_EQ(parameters.value(QStringLiteral("PARNMIN")).toInt(), 1500);
}

INSTANTIATE_TEST_SUITE_P(Templates, TemplateDatabase, testing::Values("Inicio.dat", "Prueba.dat"));

TEST(DatabaseFile, MissingFileIsReportedNotCreated) {
    test::TemporaryDatabase database;
    ConnectionOptions options = database.options();
    options.path = database.folder() + QStringLiteral("/Otra.dat");
    Connection connection;
    EXPECT_FALSE(connection.open(options).ok());
    EXPECT_FALSE(QFile::exists(options.path));
}

} // namespace
