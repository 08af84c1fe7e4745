#pragma once

#include <result/status.h>

#include <QByteArrayView>
#include <QString>

class QTextDocument;

// Reads the program's help pages, RTF files, into a QTextDocument: paragraphs with their alignment,
// indents, spacing and tab stops; bold, italic, underline, strike-through, size, font and colour; line
// breaks, tabs, lists written as their numbers or bullets (\pntext, \listtext); the document's and the
// fonts' code pages and Unicode escapes. Pictures, objects, fields' instructions, headers, footers,
// style sheets, unknown control words and every ignorable destination are passed over.
namespace dovra::rtf {

// Past these, a page is refused rather than read: help pages stay far below them.
constexpr qsizetype kMaxInputBytes = 16 * 1024 * 1024;
constexpr int kMaxGroupDepth = 200;
constexpr int kMaxParagraphs = 20000;
constexpr int kMaxFormattedRuns = 100000; // pieces of text in a format of their own

// A page that cannot be read is told apart by the description of why, in Spanish.
struct PageFailures {
    static constexpr bool kGathersFailures = false;
    static constexpr qint32 kGeneralFailure = 1;
    static QString source() { return QStringLiteral("Dovra.Rtf"); }
};

// The outcome of reading a page: success, or why it could not be read, for the error details.
using Status = result::Status<PageFailures>;

// Replaces the document's content with the page; after a failure the document is left empty. Malformed,
// truncated and binary input fails at once, never waits and never reads past its end.
Status read(QByteArrayView rtf, QTextDocument& document);
// The same for the page in the file at path; only a regular file is read.
Status readFile(const QString& path, QTextDocument& document);

} // namespace dovra::rtf
