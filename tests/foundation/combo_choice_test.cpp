/*
 * Runs a table of cases through the two ways of choosing a combo's item by its code: appending
 * when the case has no order, inserting by comparison when it has one. Items are written
 * "text=code"; fill() splits them into item text and item data, and texts() joins them again, so
 * one list comparison covers texts, codes and positions.
 */
#include <foundation/combo_choice.h>

#include <QComboBox>
#include <QStringList>
#include <gtest/gtest.h>
#include <optional>

using namespace dovra;

namespace {

QStringList texts(const QComboBox& combo) {
    QStringList all;
    for (int i = 0; i < combo.count(); ++i) {
        all << combo.itemText(i) + QLatin1Char('=') + combo.itemData(i).toString();
    }
    return all;
}

// "Luis=l" becomes text "Luis" with data "l"; a bare "=" gives an item blank in both.
void fill(QComboBox& combo, const QStringList& items) {
    for (const QString& item : items) {
        combo.addItem(item.section(QLatin1Char('='), 0, 0), item.section(QLatin1Char('='), 1));
    }
}

// "ana" and "ANA" compare as 0, so a new "ana" goes after "Ana" and "ANA" and before "Luis", at
// index 2.
int byText(const QString& left, const QString& right) {
    return left.compare(right, Qt::CaseInsensitive);
}

// A code the combo holds is selected where it stands; another one is added, at the end or at its place in
// the order, and selected; the combo's other items stay as they were.
TEST(ComboChoice, SelectsTheCodeOrAddsIt) {
    const struct {
        const char* name;
        QStringList items;
        QString code;
        // Used only for an added item: a held code keeps its own text, as "Luis" does when "otro"
        // is passed.
        QString text;
        std::optional<ComboOrder> order;
        QStringList expected;
        int selected;
    } cases[] = {
        {"held, appending", {"Ana=a", "Luis=l"}, "l", "otro", std::nullopt, {"Ana=a", "Luis=l"}, 1},
        {"missing, appended",
         {"Luis=l", "Ana=a"},
         "b",
         "Berta",
         std::nullopt,
         {"Luis=l", "Ana=a", "Berta=b"},
         2},
        {"held, sorted", {"Ana=a", "Luis=l"}, "a", "Zoe", ComboOrder{byText}, {"Ana=a", "Luis=l"}, 0},
        {"missing, at its place",
         {"Ana=a", "Luis=l"},
         "b",
         "Berta",
         ComboOrder{byText},
         {"Ana=a", "Berta=b", "Luis=l"},
         1},
        {"missing, after its equals",
         {"Ana=a", "ANA=x", "Luis=l"},
         "b",
         "ana",
         ComboOrder{byText},
         {"Ana=a", "ANA=x", "ana=b", "Luis=l"},
         2},
        {"missing, last", {"Ana=a"}, "z", "Zoe", ComboOrder{byText}, {"Ana=a", "Zoe=z"}, 1},
        {"code of another case, exact",
         {"Ana=ana"},
         "ANA",
         "Ana",
         ComboOrder{byText},
         {"Ana=ana", "Ana=ANA"},
         1},
        {"code of another case, fixed string",
         {"Ana=ana"},
         "ANA",
         "Ana",
         ComboOrder{.compare = byText, .match = Qt::MatchFixedString},
         {"Ana=ana"},
         0},
        {"blank head kept",
         {"=", "Luis=l"},
         "a",
         "Ana",
         ComboOrder{.compare = byText, .first = 1},
         {"=", "Ana=a", "Luis=l"},
         1},
    };
    for (const auto& c : cases) {
        QComboBox combo;
        fill(combo, c.items);
        // Qt selects the first item added to an empty combo; without this reset, a case expecting
        // index 0 could pass with nothing chosen by the call.
        combo.setCurrentIndex(-1);
        if (c.order) {
            chooseOrInsert(combo, c.code, c.text, *c.order);
        } else {
            chooseOrAppend(combo, c.code, c.text);
        }
        EXPECT_EQ(texts(combo), c.expected) << c.name;
        EXPECT_EQ(combo.currentIndex(), c.selected) << c.name;
    }
}

} // namespace
