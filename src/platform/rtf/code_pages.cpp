/*
 * Turns the bytes of an RTF text run into Unicode. codePageOfCharset maps a font's charset number
 * to a code page, and TextDecoder::decode then picks the route: a cached Qt decoder for ordinary
 * pages, or a glyph table chosen by font family for the symbol page. Symbol bytes missing from the
 * table go back through decode with the default page.
 */
#include <rtf/code_pages.h>

#include <QStringDecoder>
#include <array>

namespace dovra::rtf {

namespace {

struct CharsetCodePage {
    int charset;
    int codePage;
};

constexpr std::array<CharsetCodePage, 20> kCharsets{{
    {0, 0},      {1, 0},      {2, kSymbolCodePage}, {77, 10000}, {128, 932},  {129, 949},  {130, 1361},
    {134, 936},  {136, 950},  {161, 1253},          {162, 1254}, {163, 1258}, {177, 1255}, {178, 1256},
    {186, 1257}, {204, 1251}, {222, 874},           {238, 1250}, {254, 437},  {255, 850},
}};

struct Glyph {
    unsigned char code;
    char16_t character;
};

// The codes that help pages use for bullets and marks in the two symbol fonts of every Windows system.
constexpr std::array<Glyph, 12> kSymbolGlyphs{{
    {0xB7, u'\u2022'},
    {0xA7, u'\u2663'},
    {0xA8, u'\u2666'},
    {0xA9, u'\u2665'},
    {0xAA, u'\u2660'},
    {0xAE, u'\u2192'},
    {0xB0, u'\u00B0'},
    {0xB1, u'\u00B1'},
    {0xB4, u'\u00D7'},
    {0xB8, u'\u00F7'},
    {0xD7, u'\u22C5'},
    {0xE0, u'\u25CA'},
}};
constexpr std::array<Glyph, 11> kWingdingsGlyphs{{
    {0x6C, u'\u25CF'},
    {0x6E, u'\u25A0'},
    {0x6F, u'\u25A1'},
    {0x71, u'\u2751'},
    {0x76, u'\u2756'},
    {0x9F, u'\u2022'},
    {0xA7, u'\u25AA'},
    {0xD8, u'\u27A2'},
    {0xE8, u'\u2794'},
    {0xFC, u'\u2714'},
    {0xFE, u'\u2611'},
}};

template <std::size_t N> QChar glyph(const std::array<Glyph, N>& glyphs, unsigned char code) {
    for (const Glyph& g : glyphs) {
        if (g.code == code) {
            return QChar(g.character);
        }
    }
    return QChar();
}

} // namespace

// Returns 0 both for charsets 0 and 1 and for one the table lacks, so a caller cannot tell these
// apart; 238 gives 1250.
int codePageOfCharset(int charset) {
    for (const CharsetCodePage& entry : kCharsets) {
        if (entry.charset == charset) {
            return entry.codePage;
        }
    }
    return 0;
}

TextDecoder::TextDecoder() = default;
TextDecoder::~TextDecoder() = default;

// Makes each code page's decoder at its first use and keeps it. The windows-1252 fallback is
// stored under the page asked for, so an unknown page is not looked up by name again.
QStringDecoder& TextDecoder::decoder(int codePage) {
    auto found = decoders_.find(codePage);
    if (found == decoders_.end()) {
        // ICU knows every code page RTF names as "windows-N", the Macintosh's 10000 and UTF-8's 65001 too.
        const QByteArray name = QByteArray("windows-") + QByteArray::number(codePage);
        // Stateless: each call stands alone, and a multibyte character split between two calls is
        // not joined.
        QStringDecoder named(name.constData(), QStringConverter::Flag::Stateless);
        if (!named.isValid()) {
            named = QStringDecoder("windows-1252", QStringConverter::Flag::Stateless);
        }
        found = decoders_.emplace(codePage, std::move(named)).first;
    }
    return found->second;
}

QString TextDecoder::decode(QByteArrayView bytes, int codePage, const QString& fontFamily) {
    if (codePage != kSymbolCodePage) {
        QStringDecoder& named = decoder(codePage);
        // Latin-1 serves when even the fallback decoder could not be made.
        return named.isValid() ? QString(named(bytes)) : QString::fromLatin1(bytes);
    }
    // The same code differs by font: 0xA7 is a club in the symbol table and a small square in the
    // Wingdings one. Matching the prefix also takes in names such as "Wingdings 2".
    const bool wingdings = fontFamily.startsWith(QLatin1String("Wingdings"), Qt::CaseInsensitive);
    QString text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        const auto code = static_cast<unsigned char>(byte);
        const QChar mapped = wingdings ? glyph(kWingdingsGlyphs, code) : glyph(kSymbolGlyphs, code);
        // The recursion ends after one step only while kDefaultCodePage differs from
        // kSymbolCodePage.
        text +=
            mapped.isNull() ? decode(QByteArrayView(&byte, 1), kDefaultCodePage, QString()) : QString(mapped);
    }
    return text;
}

} // namespace dovra::rtf
