// Files that are missing, damaged, protected or built to harm: each is an error value with a description.
#include "spreadsheet_fixture.h"
#include <spreadsheet/zip_package.h>

#include <QFile>
#include <functional>

using namespace dovra::spreadsheet;
using dovra::spreadsheet::test::fixturePath;

namespace {

QByteArray fileData(const QString& name) {
    QFile file(fixturePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A workbook made by the layer with one of its parts replaced.
QByteArray withPart(const QString& part, const QByteArray& content) {
    Workbook workbook = Workbook::create();
    EXPECT_TRUE(workbook.sheet(0)->setText({1, 1}, QStringLiteral("texto")).ok());
    auto package = ZipPackage::read(workbook.toData().value());
    package->put(part, content);
    return package->write().value();
}

const QByteArray kSheetStart =
    "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">";

struct HostileCase {
    const char* name;
    std::function<QByteArray()> data;
    const char* said; // part of the description
};

class HostileInput : public testing::TestWithParam<HostileCase> {};

TEST_P(HostileInput, IsAnErrorValue) {
    auto workbook = Workbook::openData(GetParam().data());
    ASSERT_FALSE(workbook.ok());
    EXPECT_TRUE(
        workbook.status().description().contains(QString::fromUtf8(GetParam().said), Qt::CaseInsensitive))
        << workbook.status().description().toStdString();
}

// A FORMAT record whose text claims 65,287 characters: libfreexl reads them past the end of its record
// buffer (an address sanitizer reports a heap overflow of 130,574 bytes). The reading child takes the fault;
// the program gets a workbook of whatever the child sent, or the damaged-file error.
TEST(HostileLegacyInput, AnOverrunInLibfreexlStaysInTheChild) {
    auto workbook = Workbook::openData(fileData(QStringLiteral("../fuzz_corpus/freexl_format_overrun.xls")));
    if (!workbook.ok()) {
        EXPECT_TRUE(workbook.status().description().contains(QStringLiteral("dañado")))
            << workbook.status().description().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostileInput,
    testing::Values(
        HostileCase{"Empty", [] { return QByteArray(); }, "no es un libro"},
        HostileCase{"Text", [] { return QByteArray("Código;Nombre\n1;Ana\n"); }, "no es un libro"},
        HostileCase{"TruncatedZip", [] { return fileData(QStringLiteral("calc_fixture.xlsx")).left(3000); },
                    "dañado"},
        HostileCase{"ZipWithoutWorkbook",
                    [] {
                        ZipPackage package;
                        package.put(QStringLiteral("hola.txt"), "hola");
                        return package.write().value();
                    },
                    "no es un libro"},
        HostileCase{"ZipPassword", [] { return fileData(QStringLiteral("zip_encrypted.xlsx")); },
                    "contraseña"},
        HostileCase{"EncryptedWorkbook",
                    [] {
                        QByteArray data("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
                        data += QByteArray(504, '\0') +
                                QByteArray("E\0n\0c\0r\0y\0p\0t\0e\0d\0P\0a\0c\0k\0a\0g\0e\0", 32);
                        return data + QByteArray(2048, '\0');
                    },
                    "contraseña"},
        HostileCase{"DamagedLegacy", [] { return fileData(QStringLiteral("calc_fixture.xls")).left(1536); },
                    "no es un libro de Excel válido"},
        HostileCase{"HugeEntry", [] { return fileData(QStringLiteral("huge_entry.xlsx")); },
                    "demasiado grande"},
        HostileCase{"EntityExpansion",
                    [] {
                        return withPart(
                            QStringLiteral("xl/worksheets/sheet1.xml"),
                            "<?xml version=\"1.0\"?><!DOCTYPE lol [<!ENTITY a \"aaaaaaaaaa\">"
                            "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]>" +
                                kSheetStart +
                                "<sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>&b;</t>"
                                "</is></c></row></sheetData></worksheet>");
                    },
                    "declaración de tipo"},
        HostileCase{"ExternalEntity",
                    [] {
                        return withPart(QStringLiteral("xl/sharedStrings.xml"),
                                        "<!DOCTYPE sst [<!ENTITY x SYSTEM "
                                        "\"file:///etc/passwd\">]><sst><si><t>&x;</t></si></sst>");
                    },
                    "declaración de tipo"},
        HostileCase{"BrokenXml",
                    [] { return withPart(QStringLiteral("xl/workbook.xml"), "<workbook><sheets>"); },
                    "no es un XML válido"},
        HostileCase{"SharedStringOutOfRange",
                    [] {
                        return withPart(QStringLiteral("xl/worksheets/sheet1.xml"),
                                        kSheetStart +
                                            "<sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>99</v></c></row>"
                                            "</sheetData></worksheet>");
                    },
                    "dañada"},
        HostileCase{"RowOutsideTheSheet",
                    [] {
                        return withPart(QStringLiteral("xl/worksheets/sheet1.xml"),
                                        kSheetStart +
                                            "<sheetData><row r=\"1048577\"/></sheetData></worksheet>");
                    },
                    "dañada"},
        HostileCase{"CellOutsideItsRow",
                    [] {
                        return withPart(
                            QStringLiteral("xl/worksheets/sheet1.xml"),
                            kSheetStart + "<sheetData><row r=\"2\"><c r=\"A7\"><v>1</v></c></row></sheetData>"
                                          "</worksheet>");
                    },
                    "dañada"},
        HostileCase{"MissingSheet",
                    [] {
                        return withPart(QStringLiteral("xl/_rels/workbook.xml.rels"),
                                        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/"
                                        "2006/relationships\"><Relationship Id=\"rId1\" Type=\"http://"
                                        "schemas.openxmlformats.org/officeDocument/2006/relationships/"
                                        "worksheet\" Target=\"../../../etc/passwd\"/></Relationships>");
                    },
                    "falta la hoja"}),
    [](const testing::TestParamInfo<HostileCase>& info) { return std::string(info.param.name); });

TEST(MissingFile, IsAnErrorValue) {
    auto workbook = Workbook::open(fixturePath(QStringLiteral("no_existe.xlsx")));
    ASSERT_FALSE(workbook.ok());
    EXPECT_TRUE(workbook.status().description().contains(QStringLiteral("No existe")));
}

TEST(UnknownEntities, StayAsText) {
    auto workbook = Workbook::openData(withPart(
        QStringLiteral("xl/worksheets/sheet1.xml"),
        kSheetStart +
            "<sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>&x; &amp; &#241;</t></is></c></row>"
            "</sheetData></worksheet>"));
    ASSERT_TRUE(workbook.ok()) << workbook.status().description().toStdString();
    EXPECT_EQ(workbook->sheet(0)->text({1, 1}), QStringLiteral("&x; & ñ"));
}

} // namespace
