#pragma once

#include <QCollatorSortKey>
#include <QString>
#include <QStringView>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

namespace dovra::db {

// Keys that order many texts as compareText does, made once a text, so that sorting compares keys and
// never asks the collator. Texts of letters (the Spanish accented vowels and "ñ" too), digits, blanks and
// common punctuation get a key of their own weights under the collation; while every text is such, no
// collator key is made. A text of any other character makes the keys the collator's, for every text, from
// then on. The weights copy the collation's order as the collator gives it: the first keys made check them
// against the collator on a fixed sample of texts, and where it orders them otherwise (another version of
// its rules), every key is the collator's.
// Bytewise keys take each text's bytes as they stand: for texts of one fixed form (dates as
// "YYYY/MM/DD HH:MM") whose byte order is their order under the collation.
class TextKeys {
public:
    enum class Kind { Text, Bytewise };

    explicit TextKeys(Kind kind = Kind::Text) : kind_(kind) {}

    // The keys of texts 0 to count - 1, textOf giving each.
    template <typename TextOf> void build(std::size_t count, TextOf textOf) {
        clear();
        built_ = true;
        spans_.reserve(count);
        bytes_.reserve(count * 16);
        for (std::size_t index = 0; index < count; ++index) {
            if (index == kSampled) {
                reserveLike(index, count);
            }
            if (!append(textOf(index))) {
                clear();
                built_ = true;
                collated_ = true;
                collatedKeys_.reserve(count);
                for (index = 0; index < count; ++index) {
                    collatedKeys_.push_back(collatedKey(textOf(index)));
                }
                return;
            }
        }
    }
    bool isBuilt() const { return built_; }
    void clear();

    // Keep the keys in step with the texts. append and replace answer false when the text takes the
    // collator and the keys are not yet the collator's: the caller builds them again.
    bool append(const QString& text);
    bool replace(std::size_t index, const QString& text);
    void erase(std::size_t index);

    // <0, 0 or >0 as compareText orders the texts of the two indexes.
    int compare(std::size_t left, std::size_t right) const;
    // Whether the keys are the collator's.
    bool collated() const { return collated_; }

    // Checks the weights against this order in place of the collator's (compareText) and keeps the answer
    // for the keys made from then on: true when the sample orders alike and plain keys are made.
    static bool checkWeights(const std::function<int(QStringView, QStringView)>& order);

private:
    // The texts whose keys tell how much room the keys of all take, so that long texts' keys are not
    // moved as they grow.
    static constexpr std::size_t kSampled = 256;

    static QCollatorSortKey collatedKey(const QString& text);
    // Whether the weights order as the collator does, checked the first time it is asked.
    static bool weightsAgree();
    // Room for the keys of count texts, at the mean length of the first made ones, and an eighth more.
    void reserveLike(std::size_t made, std::size_t count);
    // The plain key of the text, appended to bytes_; false when the text is not plain.
    bool plainKey(const QString& text, std::pair<std::uint32_t, std::uint32_t>& span);

    Kind kind_;
    bool checking_ = false; // the keys of the weights' own check
    bool built_ = false;
    bool collated_ = false;
    std::vector<char> bytes_;                                    // the plain keys, one after another
    std::vector<std::pair<std::uint32_t, std::uint32_t>> spans_; // each text's key in bytes_
    std::vector<QCollatorSortKey> collatedKeys_;
};

// Moves the items into the order given, order[i] being the index of the item due at place i; each cycle
// of the order is followed once, the item due at a place swapped into it. The order is spent.
template <typename T> void moveIntoOrder(std::vector<T>& items, std::vector<std::size_t>& order) {
    for (std::size_t start = 0; start < order.size(); ++start) {
        std::size_t current = start;
        while (order[current] != start) {
            std::swap(items[current], items[order[current]]);
            const std::size_t next = order[current];
            order[current] = current;
            current = next;
        }
        order[current] = current;
    }
}

// Orders the items as compareText orders their texts (textOf gives an item's), keeping the order of equal
// ones, on keys made once an item; the items move in place, no second set of them is made.
template <typename T, typename TextOf> void orderByText(std::vector<T>& items, TextOf textOf) {
    TextKeys keys;
    keys.build(items.size(), [&](std::size_t index) { return textOf(items[index]); });
    std::vector<std::size_t> order(items.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::stable_sort(order.begin(), order.end(),
                     [&keys](std::size_t left, std::size_t right) { return keys.compare(left, right) < 0; });
    moveIntoOrder(items, order);
}

// Orders the items as orderByText orders their codes (codeOf gives an item's) left-padded with blanks to
// `width`, so that numeric codes stand in numeric order. While every code is of digits alone and no longer
// than the width, the padded codes order as their lengths and then their numbers, and no text is made.
template <typename T, typename CodeOf>
void orderByPaddedCode(std::vector<T>& items, CodeOf codeOf, int width) {
    // A code of up to 19 digits is a number below 2^64.
    const qsizetype longest = std::min(width, 19);
    std::vector<std::pair<qsizetype, std::uint64_t>> numbers;
    numbers.reserve(items.size());
    for (const T& item : items) {
        const QString& code = codeOf(item);
        std::uint64_t number = 0;
        bool digits = code.size() <= longest;
        for (qsizetype at = 0; digits && at < code.size(); ++at) {
            const char16_t digit = code.at(at).unicode();
            digits = digit >= u'0' && digit <= u'9';
            number = number * 10 + (digit - u'0');
        }
        if (!digits) {
            orderByText(items, [&](const T& other) { return codeOf(other).rightJustified(width, u' '); });
            return;
        }
        numbers.emplace_back(code.size(), number);
    }
    std::vector<std::size_t> order(items.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::stable_sort(order.begin(), order.end(), [&numbers](std::size_t left, std::size_t right) {
        return numbers[left] < numbers[right];
    });
    moveIntoOrder(items, order);
}

} // namespace dovra::db
