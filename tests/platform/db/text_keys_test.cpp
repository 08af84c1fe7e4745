#include <db/collation.h>
#include <db/text_keys.h>

#include <QCollator>
#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace dovra::db;

namespace {

int sign(int value) {
    return (value > 0) - (value < 0);
}

// Every pair of texts compares by its keys as compareText compares the texts.
void expectCollatorOrder(const QStringList& texts, TextKeys::Kind kind = TextKeys::Kind::Text) {
    TextKeys keys(kind);
    keys.build(std::size_t(texts.size()), [&texts](std::size_t i) { return texts[qsizetype(i)]; });
    for (qsizetype left = 0; left < texts.size(); ++left) {
        for (qsizetype right = 0; right < texts.size(); ++right) {
            ASSERT_EQ(sign(keys.compare(std::size_t(left), std::size_t(right))),
                      compareText(texts[left], texts[right]))
                << qPrintable(texts[left]) << " vs " << qPrintable(texts[right]);
        }
    }
}

// Each character a key of its own knows, and a few it does not, alone and in pairs.
const QString kAlphabet = QString::fromUtf8(
    "\t\n\r _-,;:!¡?¿.'\"()[]{}@*/\\&#%`^+<=>|~$09aAzZnNñÑoOcCáÁéíóúàÈìòùâêîôÛäëïöüÜãõçÇªº");

TEST(TextKeys, OrderEveryCharacterAndPairAsTheCollator) {
    QStringList texts{QString()};
    for (const QChar first : kAlphabet) {
        texts << QString(first);
        for (const QChar second : QStringLiteral("aá 1ñ-")) {
            texts << QString(first) + second << QString(second) + first;
        }
    }
    expectCollatorOrder(texts);
}

TEST(TextKeys, OrderNamesCodesAndAccentsAsTheCollator) {
    expectCollatorOrder({"Ávila",
                         "Avila",
                         "avila",
                         "AVILA",
                         "Azuaga",
                         "ábaco",
                         "Zamora",
                         "ñu",
                         "nu",
                         "ou",
                         "año",
                         "anzuelo",
                         "Ñandú",
                         "nube",
                         "código 10",
                         "código 9",
                         "Núñez",
                         "Nunez",
                         "Núnez",
                         "Nuñez",
                         "pingüino",
                         "pinguino",
                         "pingúino",
                         "Cliente Núñez 12",
                         "Cliente Nunez 12",
                         "          1000",
                         "           999",
                         "A-1",
                         "A1",
                         "A 1",
                         "A_1",
                         "C/ Mayor, 5",
                         "C/ Mayor 5",
                         "",
                         " ",
                         "éa",
                         "ea",
                         "eá",
                         "Éa"});
}

// Random texts of the known characters, some with one the keys do not know (the collator's keys then).
TEST(TextKeys, OrderRandomTextsAsTheCollator) {
    QRandomGenerator random(39);
    for (const QString& extra : {QString(), QStringLiteral("\u00b7"), QStringLiteral("\r\n")}) {
        QStringList texts;
        for (int i = 0; i < 150; ++i) {
            QString text;
            for (int length = int(random.bounded(6)); length > 0; --length) {
                text += kAlphabet.at(qsizetype(random.bounded(int(kAlphabet.size()))));
            }
            texts << text;
        }
        texts << QStringLiteral("Línea 1") + extra + QStringLiteral("Línea 2");
        expectCollatorOrder(texts);
    }
}

// Many texts, the later ones far longer than the first ones the room for the keys is measured on, and,
// in the second set, one past those first ones that takes the collator's keys for all of them.
TEST(TextKeys, OrderTextsLongerThanTheFirstOnesAsTheCollator) {
    QRandomGenerator random(41);
    for (const QString& late : {QString(), QStringLiteral("\u00b7")}) {
        QStringList texts;
        for (int i = 0; i < 400; ++i) {
            QString text;
            for (int length = int(i < 300 ? random.bounded(3) : 40 + random.bounded(200)); length > 0;
                 --length) {
                text += kAlphabet.at(qsizetype(random.bounded(int(kAlphabet.size()))));
            }
            texts << text;
        }
        texts[350] += late;
        expectCollatorOrder(texts);
    }
}

// Dates and times in their one form sort by their bytes, no date first.
TEST(TextKeys, WeightsAgreeWithTheCollatorOfThisMachine) {
    EXPECT_TRUE(TextKeys::checkWeights(compareText));
}

// Another version of the collator's rules, as an English order stands for here ("ñ" an "n" with an accent),
// sorts by the collator alone.
TEST(TextKeys, AnOrderTheWeightsDisagreeWithMakesEveryKeyTheCollators) {
    struct Restore {
        ~Restore() { static_cast<void>(TextKeys::checkWeights(compareText)); }
    } restore;
    QCollator english{QLocale(QLocale::English, QLocale::UnitedStates)};
    english.setCaseSensitivity(Qt::CaseInsensitive);
    ASSERT_FALSE(TextKeys::checkWeights(
        [&english](QStringView left, QStringView right) { return english.compare(left, right); }));
    const QStringList texts{"ña", "nb", "Ávila", "abc", "1"};
    TextKeys keys;
    keys.build(std::size_t(texts.size()), [&texts](std::size_t i) { return texts[qsizetype(i)]; });
    EXPECT_TRUE(keys.collated());
    expectCollatorOrder(texts);

    ASSERT_TRUE(TextKeys::checkWeights(compareText));
    keys.build(std::size_t(texts.size()), [&texts](std::size_t i) { return texts[qsizetype(i)]; });
    EXPECT_FALSE(keys.collated());
}

TEST(TextKeys, OrderDatesByTheirBytes) {
    expectCollatorOrder(
        {"2024/01/05", "2024/01/05 10:00", "2024/01/05 09:59", "2023/12/31", "", "2024/11/30"},
        TextKeys::Kind::Bytewise);
}

// Keys kept in step: a replaced or appended text the plain keys cannot hold asks for a new build.
TEST(TextKeys, KeptInStepWithTheTexts) {
    QStringList texts{"b", "a", "c"};
    TextKeys keys;
    keys.build(3, [&texts](std::size_t i) { return texts[qsizetype(i)]; });
    ASSERT_TRUE(keys.replace(0, QStringLiteral("Á")));
    texts[0] = QStringLiteral("Á");
    EXPECT_LT(keys.compare(1, 0), 0);
    EXPECT_FALSE(keys.append(QStringLiteral("\u00b7")));
    texts << QStringLiteral("\u00b7");
    keys.build(4, [&texts](std::size_t i) { return texts[qsizetype(i)]; });
    EXPECT_EQ(sign(keys.compare(2, 3)), compareText(texts[2], texts[3]));
    EXPECT_TRUE(keys.replace(1, QStringLiteral("ñ")));
    EXPECT_GT(keys.compare(1, 0), 0);
    keys.erase(0);
    EXPECT_GT(keys.compare(0, 1), 0);
}

} // namespace

namespace {

// Codes ordered as their texts padded with blanks to the width order, equal codes in the order they came.
TEST(TextKeys, PaddedCodesOrderAsTheirPaddedTexts) {
    const struct {
        const char* what;
        QStringList codes;
        int width;
    } cases[] = {
        {"numbers of every length", {"10", "9", "100", "0010", "010", "", "9", "1", "0"}, 20},
        {"as long as the width", {"12345", "99", "12344", "00001"}, 5},
        {"longer than the width", {"1234", "99", "123", "5"}, 3},
        {"nineteen and twenty digits",
         {"99999999999999999999", "9999999999999999999", "1000000000000000000"},
         20},
        {"letters among the numbers", {"10", "A1", "9", "a1", "Ñ", "1-2"}, 20},
    };
    for (const auto& each : cases) {
        std::vector<std::pair<QString, int>> byCode;
        for (qsizetype i = 0; i < each.codes.size(); ++i) {
            byCode.emplace_back(each.codes[i], int(i));
        }
        std::vector<std::pair<QString, int>> byText = byCode;
        orderByPaddedCode(
            byCode, [](const auto& item) -> const QString& { return item.first; }, each.width);
        orderByText(byText,
                    [&each](const auto& item) { return item.first.rightJustified(each.width, u' '); });
        EXPECT_EQ(byCode, byText) << each.what;
    }
}

} // namespace
