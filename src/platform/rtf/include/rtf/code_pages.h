#pragma once

#include <QByteArrayView>
#include <QString>
#include <map>

class QStringDecoder;

namespace dovra::rtf {

// The code page of bytes written in a symbol font (\fcharset2): Windows' own number for it.
constexpr int kSymbolCodePage = 42;
constexpr int kDefaultCodePage = 1252;

// The Windows code page that a font's \fcharset stands for; 0 for the document's own code page.
int codePageOfCharset(int charset);

// Turns the bytes of \'hh escapes and 8-bit text into characters, by the code page of the font they are
// written in. Symbol fonts carry their bullets at codes of their own ("\'B7" in Symbol is a bullet), which
// become the Unicode characters they draw.
class TextDecoder {
public:
    TextDecoder();
    ~TextDecoder();

    QString decode(QByteArrayView bytes, int codePage, const QString& fontFamily);

private:
    QStringDecoder& decoder(int codePage);

    std::map<int, QStringDecoder> decoders_;
};

} // namespace dovra::rtf
