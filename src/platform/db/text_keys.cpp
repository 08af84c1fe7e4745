#include <db/text_keys.h>

#include <db/collation.h>

#include <QStringList>
#include <array>
#include <atomic>
#include <cstring>
#include <string_view>

namespace dovra::db {

QCollatorSortKey TextKeys::collatedKey(const QString& text) {
    return textSortKey(text);
}

void TextKeys::clear() {
    built_ = false;
    collated_ = false;
    bytes_.clear();
    spans_.clear();
    collatedKeys_.clear();
}

namespace {

// The collation's order of the characters a plain key knows: a primary weight each (blank, the
// punctuation, the digits, the letters with "ñ" a letter of its own after "n"; capitals and accented
// vowels weigh as their letter) and the accent each adds at the second level (0 for none). Any other
// character makes the collator's keys.
struct Weight {
    unsigned char primary = 0; // 0: not known
    unsigned char accent = 0;
};

constexpr unsigned char kSeparator = 0x01; // below every weight: between the two levels
// The accents in the collation's order at the second level.
constexpr unsigned char kAcute = 0x10;
constexpr unsigned char kGrave = 0x11;
constexpr unsigned char kCircumflex = 0x12;
constexpr unsigned char kDiaeresis = 0x13;
constexpr unsigned char kTilde = 0x14;
constexpr unsigned char kCedilla = 0x15;

const std::array<Weight, 256>& weights() {
    static const std::array<Weight, 256> table = [] {
        std::array<Weight, 256> known{};
        unsigned char next = 0x03;
        for (const char16_t c :
             std::u16string_view(u"\t\n\r _-,;:!\u00a1?\u00bf.'\"()[]{}@*/\\&#%`^+<=>|~$")) {
            known[c].primary = next++;
        }
        for (char16_t digit = u'0'; digit <= u'9'; ++digit) {
            known[digit].primary = next++;
        }
        for (char16_t letter = u'a'; letter <= u'z'; ++letter) {
            const unsigned char weight = next++;
            known[letter].primary = weight;
            known[letter - u'a' + u'A'].primary = weight;
            if (letter == u'n') {
                known[0xf1].primary = known[0xd1].primary = next++; // ñ Ñ
            }
        }
        // Each accented letter, small and capital, by its letter and accent: áéíóú àèìòù âêîôû äëïöü ãõ ç,
        // and the ordinals ª º, which weigh as their letters.
        const auto accented = [&known](char16_t letter, char16_t small, unsigned char accent) {
            known[small] = known[small - 0x20] = {known[letter].primary, accent};
        };
        const std::u16string_view vowels = u"aeiou";
        const std::array<std::pair<std::u16string_view, unsigned char>, 4> byAccent{{
            {u"\u00e1\u00e9\u00ed\u00f3\u00fa", kAcute},
            {u"\u00e0\u00e8\u00ec\u00f2\u00f9", kGrave},
            {u"\u00e2\u00ea\u00ee\u00f4\u00fb", kCircumflex},
            {u"\u00e4\u00eb\u00ef\u00f6\u00fc", kDiaeresis},
        }};
        for (const auto& [smalls, accent] : byAccent) {
            for (std::size_t i = 0; i < vowels.size(); ++i) {
                accented(vowels[i], smalls[i], accent);
            }
        }
        accented(u'a', 0xe3, kTilde);
        accented(u'o', 0xf5, kTilde);
        accented(u'c', 0xe7, kCedilla);
        known[0xaa] = {known[u'a'].primary, 0};
        known[0xba] = {known[u'o'].primary, 0};
        return known;
    }();
    return table;
}

// The texts the weights are checked on: every character they know alone, and the accented ones, "ñ" and
// the blank with letters around them, where the second level and the letter after "n" decide.
QStringList weightSample() {
    const QString known = QString::fromUtf8(
        "\t\n\r "
        "_-,;:!¡?¿.'\"()[]{}@*/\\&#%`^+<=>|~$0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
        "ñÑáéíóúÁÉÍÓÚàèìòùÀÈÌÒÙâêîôûÂÊÎÔÛäëïöüÄËÏÖÜãõÃÕçÇªº");
    QStringList sample{QString()};
    for (const QChar character : known) {
        sample << QString(character);
    }
    for (const QChar character : QString::fromUtf8("aáàâäãñcçoó ")) {
        for (const QString& around : {QStringLiteral("a"), QStringLiteral("n"), QStringLiteral("oz")}) {
            sample << character + around << around + character;
        }
    }
    sample << QStringLiteral("ano") << QString::fromUtf8("año") << QStringLiteral("anos")
           << QStringLiteral("anzuelo") << QString::fromUtf8("cañón") << QString::fromUtf8("cáñon")
           << QString::fromUtf8("canon") << QString::fromUtf8("cañon") << QString::fromUtf8("Ávila")
           << QStringLiteral("Avila") << QStringLiteral("código 10") << QString::fromUtf8("código 9")
           << QStringLiteral("a-b") << QStringLiteral("a b") << QStringLiteral("ab");
    return sample;
}

int sign(int value) {
    return (value > 0) - (value < 0);
}

enum class Weights { Unchecked, Agree, Disagree };
std::atomic<Weights> weightsChecked{Weights::Unchecked};

} // namespace

bool TextKeys::checkWeights(const std::function<int(QStringView, QStringView)>& order) {
    // The sample sorted by its plain keys orders alike under the other order when each text stands to the
    // next as its keys do: the other order is a total order too.
    const QStringList sample = weightSample();
    TextKeys keys;
    keys.checking_ = true;
    keys.spans_.reserve(std::size_t(sample.size()));
    bool agree = true;
    for (const QString& text : sample) {
        std::pair<std::uint32_t, std::uint32_t> span;
        agree = agree && keys.plainKey(text, span);
        keys.spans_.push_back(span);
    }
    std::vector<std::size_t> sorted(std::size_t(sample.size()));
    std::iota(sorted.begin(), sorted.end(), std::size_t(0));
    if (agree) {
        std::stable_sort(sorted.begin(), sorted.end(), [&keys](std::size_t left, std::size_t right) {
            return keys.compare(left, right) < 0;
        });
    }
    for (std::size_t at = 0; agree && at + 1 < sorted.size(); ++at) {
        const std::size_t left = sorted[at];
        const std::size_t right = sorted[at + 1];
        agree =
            sign(keys.compare(left, right)) == sign(order(sample[qsizetype(left)], sample[qsizetype(right)]));
    }
    weightsChecked = agree ? Weights::Agree : Weights::Disagree;
    return agree;
}

bool TextKeys::weightsAgree() {
    if (weightsChecked == Weights::Unchecked) {
        return checkWeights(compareText);
    }
    return weightsChecked == Weights::Agree;
}

// The primary weights of every character, then, where a character bears an accent, the separator and the
// second level: the accented characters only, each as its position (earlier ones greater) and its accent.
// Texts compare at the second level only when their first levels are equal, so of one length: the first
// position where their accents differ decides, and a text without a further accent there sorts first, as
// a character without an accent sorts before one with it. A key without a second level is a prefix of
// any key of equal first level with one: the unaccented text first.
bool TextKeys::plainKey(const QString& text, std::pair<std::uint32_t, std::uint32_t>& span) {
    // Each character makes one byte of the first level: written in place, the room made once.
    const std::size_t start = bytes_.size();
    const QChar* characters = text.constData();
    const auto length = std::size_t(text.size());
    bytes_.resize(start + length);
    char* out = bytes_.data() + start;
    if (kind_ == Kind::Bytewise) {
        for (std::size_t at = 0; at < length; ++at) {
            const char16_t c = characters[at].unicode();
            if (c > 0x7f) {
                bytes_.resize(start);
                return false;
            }
            out[at] = char(c);
        }
        span = {std::uint32_t(start), std::uint32_t(length)};
        return true;
    }
    if (!checking_ && !weightsAgree()) {
        bytes_.resize(start);
        return false;
    }
    const std::array<Weight, 256>& known = weights();
    bool accents = false;
    for (std::size_t at = 0; at < length; ++at) {
        const char16_t c = characters[at].unicode();
        const Weight weight = c < 256 ? known[c] : Weight{};
        if (weight.primary == 0) {
            bytes_.resize(start);
            return false;
        }
        out[at] = char(weight.primary);
        accents = accents || weight.accent != 0;
    }
    if (accents) {
        if (text.size() > 0xffff) {
            bytes_.resize(start);
            return false;
        }
        bytes_.push_back(char(kSeparator));
        for (qsizetype at = 0; at < text.size(); ++at) {
            if (const unsigned char accent = known[text.at(at).unicode()].accent; accent != 0) {
                const auto earlier = std::uint16_t(0xffff - at);
                bytes_.push_back(char(earlier >> 8));
                bytes_.push_back(char(earlier & 0xff));
                bytes_.push_back(char(accent));
            }
        }
    }
    span = {std::uint32_t(start), std::uint32_t(bytes_.size() - start)};
    return true;
}

void TextKeys::reserveLike(std::size_t made, std::size_t count) {
    if (made > 0 && !collated_) {
        const std::size_t mean = (bytes_.size() + made - 1) / made;
        bytes_.reserve(std::max(bytes_.capacity(), mean * count + mean * count / 8));
    }
}

bool TextKeys::append(const QString& text) {
    if (collated_) {
        collatedKeys_.push_back(collatedKey(text));
        return true;
    }
    std::pair<std::uint32_t, std::uint32_t> span;
    if (!plainKey(text, span)) {
        collated_ = true;
        return false;
    }
    spans_.push_back(span);
    return true;
}

bool TextKeys::replace(std::size_t index, const QString& text) {
    if (collated_) {
        collatedKeys_[index] = collatedKey(text);
        return true;
    }
    std::pair<std::uint32_t, std::uint32_t> span;
    if (!plainKey(text, span)) {
        collated_ = true;
        return false;
    }
    spans_[index] = span;
    return true;
}

void TextKeys::erase(std::size_t index) {
    if (collated_) {
        collatedKeys_.erase(collatedKeys_.begin() + std::ptrdiff_t(index));
    } else {
        spans_.erase(spans_.begin() + std::ptrdiff_t(index));
    }
}

int TextKeys::compare(std::size_t left, std::size_t right) const {
    if (collated_) {
        return collatedKeys_[left].compare(collatedKeys_[right]);
    }
    const auto [leftStart, leftLength] = spans_[left];
    const auto [rightStart, rightLength] = spans_[right];
    const int common =
        std::memcmp(bytes_.data() + leftStart, bytes_.data() + rightStart, std::min(leftLength, rightLength));
    if (common != 0) {
        return common;
    }
    return leftLength == rightLength ? 0 : (leftLength < rightLength ? -1 : 1);
}

} // namespace dovra::db
