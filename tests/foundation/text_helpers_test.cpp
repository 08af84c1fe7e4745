/*
 * Checks the text helpers of General that pad, split, join and rewrite dates. Apart from the NUL
 * test, each group is a table of cases handed to one test body through GetParam. The PrintTo
 * overloads give a failing case a readable name.
 */
#include <foundation/general.h>
#include <support/spanish_locale.h>

#include <QLocale>
#include <gtest/gtest.h>

using namespace dovra;

namespace {

struct PadCase {
    const char* text;
    int width;
    const char* expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of PadCase.
void PrintTo(const PadCase& c, std::ostream* out) {
    *out << '"' << c.text << "\" to " << c.width;
}

class RightAlign : public testing::TestWithParam<PadCase> {};

TEST_P(RightAlign, PutsBlanksInFrontAndNeverCuts) {
    EXPECT_EQ(General::RellenarDerecha(QString::fromUtf8(GetParam().text), GetParam().width),
              QString::fromUtf8(GetParam().expected));
}

// The width is a minimum counted in characters: "7" at 5 gains four blanks, "123456" stays whole.
// "Año" is four bytes in UTF-8 but three characters, so at 4 it still gains one.
INSTANTIATE_TEST_SUITE_P(Cases, RightAlign,
                         testing::Values(PadCase{"7", 5, "    7"}, PadCase{"123456", 5, "123456"},
                                         PadCase{"12345", 5, "12345"}, PadCase{"", 3, "   "},
                                         PadCase{"Año", 4, " Año"}, PadCase{"9", 0, "9"}));

struct SplitCase {
    const char* text;
    QStringList items;
};

void PrintTo(const SplitCase& c, std::ostream* out) {
    *out << '"' << c.text << '"';
}

class CommaList : public testing::TestWithParam<SplitCase> {};

TEST_P(CommaList, SplitsIntoTrimmedItems) {
    // Starts with an item in it, to prove that the call appends and does not clear the list.
    QStringList list{QStringLiteral("ya estaba")};
    General::SepararLista(QString::fromUtf8(GetParam().text), list);
    EXPECT_EQ(list, QStringList{"ya estaba"} + GetParam().items);
}

// An empty piece after the last comma is dropped, so "a,b," gives two items, but "a,,b" and ",a"
// keep theirs. Blank text adds nothing.
INSTANTIATE_TEST_SUITE_P(Cases, CommaList,
                         testing::Values(SplitCase{"a, b ,c", {"a", "b", "c"}},
                                         SplitCase{"a,,b", {"a", "", "b"}}, SplitCase{"a,b,", {"a", "b"}},
                                         SplitCase{"", {}}, SplitCase{"   ", {}}, SplitCase{" uno ", {"uno"}},
                                         SplitCase{",a", {"", "a"}}));

class SeparatedText : public testing::TestWithParam<SplitCase> {};

TEST_P(SeparatedText, TrimsOnlyTheWholeTextAndTheLastItem) {
    QStringList list;
    General::SepararTexto(QString::fromUtf8(GetParam().text), list, QLatin1Char(';'));
    EXPECT_EQ(list, GetParam().items);
}

// " a ; b ; c " loses its outer blanks, then the last piece " c" loses its own, while "a " and " b
// " keep theirs. "a;;" drops one empty piece and keeps the other.
INSTANTIATE_TEST_SUITE_P(Cases, SeparatedText,
                         testing::Values(SplitCase{";;Calle Mayor 1;Soria;Soria;42001;España",
                                                   {"", "", "Calle Mayor 1", "Soria", "Soria", "42001",
                                                    "España"}},
                                         SplitCase{" a ; b ; c ", {"a ", " b ", "c"}}, SplitCase{"a;", {"a"}},
                                         SplitCase{"a;;", {"a", ""}}, SplitCase{"", {}}));

struct JoinCase {
    QStringList items;
    const char* expected;
};

void PrintTo(const JoinCase& c, std::ostream* out) {
    *out << '"' << c.expected << '"';
}

class JoinedList : public testing::TestWithParam<JoinCase> {};

TEST_P(JoinedList, JoinsTrimmedItemsWithCommas) {
    EXPECT_EQ(General::UnirLista(GetParam().items), QString::fromUtf8(GetParam().expected));
}

// Blank items ahead of the first text add no comma, but one after it does, hence "a, , b".
INSTANTIATE_TEST_SUITE_P(Cases, JoinedList,
                         testing::Values(JoinCase{{" a ", "b"}, "a, b"}, JoinCase{{"", " ", "a"}, "a"},
                                         JoinCase{{"a", "", "b"}, "a, , b"}, JoinCase{{}, ""}));

TEST(NulSeparated, SplitsAtTheFirstNul) {
    QString first = QStringLiteral("x");
    QString second = QStringLiteral("y");
    General::SepararNulo(QStringLiteral("C") + QChar(0) + QStringLiteral("9"), first, second);
    EXPECT_EQ(first, QStringLiteral("C"));
    EXPECT_EQ(second, QStringLiteral("9"));
    // Without a NUL the whole text goes to the second output and the first is emptied of the "C"
    // left by the previous call.
    General::SepararNulo(QStringLiteral("sin separador"), first, second);
    EXPECT_EQ(first, QString());
    EXPECT_EQ(second, QStringLiteral("sin separador"));
}

struct DateCase {
    const char* text;
    const char* expected;
};

void PrintTo(const DateCase& c, std::ostream* out) {
    *out << '"' << c.text << '"';
}

class DateText : public testing::TestWithParam<DateCase> {
protected:
    test::SpanishLocale espanol_;
};

TEST_P(DateText, WritesTheDateInTheLocalShortFormWithItsCentury) {
    EXPECT_EQ(General::NormalizarFecha(QString::fromLatin1(GetParam().text)),
              QString::fromLatin1(GetParam().expected));
}

// Both ISO forms give "5/3/1950", without leading zeros, and a time of day is dropped. Text that
// is no date, or a day that does not exist such as 30 February, gives empty text.
INSTANTIATE_TEST_SUITE_P(Cases, DateText,
                         testing::Values(DateCase{"1950-03-05", "5/3/1950"}, DateCase{"19500305", "5/3/1950"},
                                         DateCase{"1950-03-05T10:20:00", "5/3/1950"},
                                         DateCase{"2024-12-31 23:59:59", "31/12/2024"},
                                         DateCase{"5/3/1950", "5/3/1950"}, DateCase{"no es una fecha", ""},
                                         DateCase{"", ""}, DateCase{"2024-02-30", ""}));

} // namespace
