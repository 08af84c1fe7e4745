#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace dovra::rtf {

// One piece of an RTF stream.
struct Token {
    enum class Kind {
        GroupStart,  // {
        GroupEnd,    // }
        ControlWord, // \name or \nameN; a backslash before a line end is \par
        Symbol,      // \ followed by one character that is not a letter: \~ \- \_ \* \:
        HexByte,     // \'hh
        Text,        // bytes of plain text; "\\", "\{" and "\}" come as text too
        End,         // the end of the input
        Error,       // malformed input: see Tokenizer::error()
    };

    Kind kind = Kind::End;
    QByteArrayView name; // the control word's letters, or the symbol character
    bool hasParameter = false;
    int parameter = 0;
    unsigned char byte = 0; // HexByte
    QByteArrayView text;    // Text
};

// Cuts an RTF stream into tokens. Line ends between tokens carry no meaning and are dropped. A NUL byte
// outside binary data means the input is not RTF text.
class Tokenizer {
public:
    explicit Tokenizer(QByteArrayView input) : input_(input) {}

    Token next();
    // Passes over the count bytes of binary data that follow \binN; false when the input ends first.
    bool skipBinary(qint64 count);
    // Why the last token was an Error.
    const QString& error() const { return error_; }

private:
    Token controlSequence();
    Token fail(const char* why);

    QByteArrayView input_;
    qsizetype at_ = 0;
    QString error_;
};

} // namespace dovra::rtf
