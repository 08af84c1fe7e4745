// Workbooks made by LibreOffice Calc (sources in fixtures/source), in both file formats. calc_fixture.xls is
// calc_fixture.fods with its two formulas turned into their values (a legacy file with formulas is
// refused); legacy_formulas.xls is calc_fixture.fods saved as it is.
#include "spreadsheet_fixture.h"

#include <QFile>
#include <spreadsheet/legacy_reader.h>

using namespace dovra::spreadsheet;
using dovra::spreadsheet::test::at;
using dovra::spreadsheet::test::fixturePath;

namespace {

struct Expected {
    const char* sheet;
    const char* cell;
    const char* text;
    CellKind kind;
};

// What both formats give alike. Calc stores a boolean as the number 1 with a format that shows it, and
// day 1 of 1900 as the serial that the spreadsheet shows as the 2nd.
const Expected kExpected[] = {
    {"Hoja1", "A1", "Código", CellKind::Text},
    {"Hoja1", "A2", "0010", CellKind::Text},
    {"Hoja1", "B2", "Óscar Núñez", CellKind::Text},
    {"Hoja1", "C2", "1234,5", CellKind::Number},
    {"Hoja1", "D2", "600123456", CellKind::Number},
    {"Hoja1", "E2", "14/12/2026", CellKind::Date},
    {"Hoja1", "A3", "A-7", CellKind::Text},
    {"Hoja1", "B3", "Óscar Núñez", CellKind::Text},
    {"Hoja1", "C3", "-0,25", CellKind::Number},
    {"Hoja1", "D3", "", CellKind::Empty},
    {"Hoja1", "E3", "02/01/1900", CellKind::Date},
    {"Hoja1", "B4", "Primera línea\nsegunda línea", CellKind::Text},
    {"Hoja1", "C4", "0,5", CellKind::Number},
    {"Hoja1", "D4", "1", CellKind::Number},
    {"Hoja1", "E4", "05/03/2026 9:30:00", CellKind::Date},
    {"Hoja1", "A5", "", CellKind::Empty},
    {"Datos", "A1", "Óscar Núñez", CellKind::Text},
    {"Datos", "B1", "29/02/2024", CellKind::Date},
    {"Datos", "C1", "0,1", CellKind::Number},
};

class CalcFixtures : public testing::TestWithParam<const char*> {};

TEST_P(CalcFixtures, ReadAsTheUserSeesThem) {
    auto workbook = Workbook::open(fixturePath(QString::fromLatin1(GetParam())));
    ASSERT_TRUE(workbook.ok()) << workbook.status().description().toStdString();
    EXPECT_EQ(workbook->sheetNames(),
              (QStringList{QStringLiteral("Hoja1"), QStringLiteral("Datos"), QStringLiteral("Vacía")}));
    for (const Expected& expected : kExpected) {
        const Worksheet* sheet = workbook->sheet(QString::fromUtf8(expected.sheet));
        ASSERT_NE(sheet, nullptr);
        const CellValue value = sheet->value(at(expected.cell));
        EXPECT_EQ(value.text, QString::fromUtf8(expected.text)) << expected.sheet << "!" << expected.cell;
        EXPECT_EQ(value.kind, expected.kind) << expected.sheet << "!" << expected.cell;
    }
    EXPECT_FALSE(workbook->sheet(QStringLiteral("Vacía"))->usedRange());
}

INSTANTIATE_TEST_SUITE_P(Formats, CalcFixtures, testing::Values("calc_fixture.xlsx", "calc_fixture.xls"));

// Legacy files keep only the values of formulas, which libfreexl does not read.
TEST(CalcFixtures, FormulasGiveTheirLastValue) {
    auto workbook = Workbook::open(fixturePath(QStringLiteral("calc_fixture.xlsx")));
    ASSERT_TRUE(workbook.ok());
    EXPECT_EQ(workbook->sheet(0)->text(at("F2")), QStringLiteral("2469"));
    EXPECT_EQ(workbook->sheet(0)->text(at("F3")), QStringLiteral("-0,5"));
}

// The 97-2003 format holds dates as serial numbers; they come back as the same serials, shown as the
// other format shows them, past 28 February 2100 and around the 29 February 1900 the spreadsheet counts.
struct LegacyDate {
    const char* cell;
    double serial;
    const char* text;
};

class LegacyDates : public testing::TestWithParam<LegacyDate> {};

TEST_P(LegacyDates, KeepTheirSerial) {
    auto workbook = Workbook::open(fixturePath(QStringLiteral("legacy_dates.xls")));
    ASSERT_TRUE(workbook.ok()) << workbook.status().description().toStdString();
    const CellValue value = workbook->sheet(0)->value(at(GetParam().cell));
    EXPECT_EQ(value.kind, CellKind::Date);
    EXPECT_DOUBLE_EQ(value.number, GetParam().serial);
    EXPECT_EQ(value.text, QString::fromLatin1(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(
    Serials, LegacyDates,
    testing::Values(LegacyDate{"A1", 59, "28/02/1900"}, LegacyDate{"A2", 60, "01/03/1900"},
                    LegacyDate{"A3", 61, "01/03/1900"}, LegacyDate{"A4", 46370, "14/12/2026"},
                    LegacyDate{"A5", 73109, "28/02/2100"}, LegacyDate{"A6", 73110, "01/03/2100"},
                    LegacyDate{"A7", 109575, "01/01/2200"}, LegacyDate{"A8", 73110.5, "01/03/2100 12:00:00"}),
    [](const testing::TestParamInfo<LegacyDate>& info) { return std::string(info.param.cell); });

// libfreexl's texts, counted back with its calendar (a leap year every four years, from 1 January 1900 or
// 2 January 1904 as serial 1); 1904 serials come back in the 1900 system.
struct FreexlText {
    const char* text;
    bool from1904;
    std::optional<double> serial;
};

class FreexlTexts : public testing::TestWithParam<FreexlText> {};

TEST_P(FreexlTexts, GiveTheSerial) {
    EXPECT_EQ(legacyDateSerial(QString::fromLatin1(GetParam().text), GetParam().from1904), GetParam().serial);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, FreexlTexts,
    testing::Values(FreexlText{"1900-01-01", false, 1}, FreexlText{"1900-02-29", false, 60},
                    FreexlText{"1900-03-01", false, 61}, FreexlText{"2100-02-28", false, 73109},
                    FreexlText{"2100-02-29", false, 73110}, FreexlText{"2199-12-31", false, 109575},
                    FreexlText{"1904-01-02", true, 1463}, FreexlText{"2026-12-15", true, 46371},
                    FreexlText{"2026-12-14 12:00:00", false, 46370.5}, FreexlText{"06:00:00", false, 0.25},
                    FreexlText{"2026-13-01", false, std::nullopt},
                    FreexlText{"25:00:00", false, std::nullopt}, FreexlText{"", false, std::nullopt},
                    FreexlText{"14/12/2026", false, std::nullopt}));

// libfreexl does not read what a formula last computed: rather than lose those values, the file is
// refused with what to do about it.
TEST(CalcFixtures, ALegacyFileWithFormulasIsRefused) {
    QFile file(fixturePath(QStringLiteral("legacy_formulas.xls")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray data = file.readAll();
    const auto refused = [](const Result<Workbook>& workbook) {
        return !workbook.ok() && workbook.status().description().contains(QStringLiteral("fórmulas"));
    };
    EXPECT_TRUE(refused(Workbook::openData(data)));
    EXPECT_TRUE(refused(Workbook::createFromTemplateData(data)));
}

} // namespace
