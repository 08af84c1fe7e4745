/*
 * Checks the conversions between stored cell values and their Spanish text: numbers, day serials
 * in both date systems, and the test that tells a date format from a number format. The tables
 * give a value and the text or answer expected for it, and a separate test takes dates to serials
 * and back. No workbook is needed, as the functions work on plain values.
 */
#include <spreadsheet/value_text.h>

#include <gtest/gtest.h>

using namespace dovra::spreadsheet;

namespace {

struct NumberCase {
    double value;
    const char* text;
};

class NumberTexts : public testing::TestWithParam<NumberCase> {};

TEST_P(NumberTexts, AreTheSpanishFormTheImportsParse) {
    EXPECT_EQ(numberText(GetParam().value), QString::fromLatin1(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(Cases, NumberTexts,
                         testing::Values(NumberCase{0, "0"}, NumberCase{-0.0, "0"}, NumberCase{10, "10"},
                                         NumberCase{1234.5, "1234,5"}, NumberCase{-0.25, "-0,25"},
                                         NumberCase{600123456, "600123456"}, NumberCase{0.1 + 0.2, "0,3"},
                                         NumberCase{123456789012345, "123456789012345"},
                                         NumberCase{1e16, "1E+16"}, NumberCase{1.5e-7, "1,5E-07"}));

struct DateCase {
    double serial;
    DateSystem system;
    const char* text; // null: no date
};

class DateTexts : public testing::TestWithParam<DateCase> {};

TEST_P(DateTexts, AreTheShortSpanishForm) {
    const auto text = dateText(GetParam().serial, GetParam().system);
    if (!GetParam().text) {
        // The message reads the text only when the check fails, which is just when there is one.
        EXPECT_FALSE(text.has_value()) << text->toStdString();
        return;
    }
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, QString::fromLatin1(GetParam().text));
}

// Serials 59 and 61 are neighbouring days, because the 1900 system counts a 29 February 1900 that
// never existed. The 1904 system starts at 0 and runs 1462 behind, so 46370 becomes 44908 for the
// same day. The fraction is the time: 9.5 / 24 is 9:30, and 0.5 with no whole day shows the time
// alone. Negative serials and those past the year 9999 give no date.
INSTANTIATE_TEST_SUITE_P(Cases, DateTexts,
                         testing::Values(DateCase{46370, DateSystem::From1900, "14/12/2026"},
                                         DateCase{46370 + 9.5 / 24, DateSystem::From1900,
                                                  "14/12/2026 9:30:00"},
                                         DateCase{1, DateSystem::From1900, "01/01/1900"},
                                         DateCase{59, DateSystem::From1900, "28/02/1900"},
                                         DateCase{61, DateSystem::From1900, "01/03/1900"},
                                         DateCase{0.5, DateSystem::From1900, "12:00:00"},
                                         DateCase{0, DateSystem::From1904, "01/01/1904"},
                                         DateCase{46370 - 1462, DateSystem::From1904, "14/12/2026"},
                                         DateCase{2958465, DateSystem::From1900, "31/12/9999"},
                                         DateCase{-1, DateSystem::From1900, nullptr},
                                         DateCase{2958466, DateSystem::From1900, nullptr}));

TEST(DateSerials, GoBackToTheSameDay) {
    for (const DateSystem system : {DateSystem::From1900, DateSystem::From1904}) {
        for (const QDate& date :
             {QDate(1904, 1, 1), QDate(1950, 6, 30), QDate(2024, 2, 29), QDate(2026, 12, 14)}) {
            const auto serial = dateSerial(date, system);
            // Presence is what counts, not the value: 1 January 1904 is serial 0 in its own
            // system.
            ASSERT_TRUE(serial.has_value());
            EXPECT_EQ(dateText(*serial, system), date.toString(QStringLiteral("dd/MM/yyyy")));
        }
    }
    EXPECT_EQ(dateSerial(QDate(1900, 1, 1), DateSystem::From1900), 1.0);
    EXPECT_FALSE(dateSerial(QDate(1899, 12, 31), DateSystem::From1900));
    EXPECT_FALSE(dateSerial(QDate(1903, 12, 31), DateSystem::From1904));
}

struct FormatCase {
    int id;
    const char* code;
    bool date;
};

class NumberFormats : public testing::TestWithParam<FormatCase> {};

TEST_P(NumberFormats, AreDatesByTheirLetters) {
    EXPECT_EQ(isDateFormat(GetParam().id, QString::fromUtf8(GetParam().code)), GetParam().date)
        << GetParam().code;
}

// Letters count only where they stand for a part of the date or time. The d in a quoted "días", in
// [Red] or after a backslash is not one, nor is the m after an underscore, which only sets a
// width. The d after [$-C0A] does count, and hours with minutes are enough.
INSTANTIATE_TEST_SUITE_P(
    Cases, NumberFormats,
    testing::Values(FormatCase{14, "", true}, FormatCase{22, "", true}, FormatCase{45, "", true},
                    FormatCase{47, "", true}, FormatCase{2, "0.00", false}, FormatCase{49, "@", false},
                    FormatCase{164, "dd/mm/yyyy", true}, FormatCase{164, "[$-C0A]d mmm yyyy", true},
                    FormatCase{165, "#,##0 \"días\"", false}, FormatCase{166, "[Red]0.00", false},
                    FormatCase{167, "0.00\\d", false}, FormatCase{168, "General", false},
                    FormatCase{169, "hh:mm", true}, FormatCase{170, "0_m", false}));

} // namespace
