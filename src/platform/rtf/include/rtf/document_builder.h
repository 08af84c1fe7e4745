#pragma once

#include <rtf/reader_state.h>

#include <QString>
#include <QTextCursor>

class QTextDocument;

namespace dovra::rtf {

// Writes the text of a page into a document, a run of text at a time: text of one character state is
// gathered and inserted with one format.
class DocumentBuilder {
public:
    DocumentBuilder(QTextDocument& document, const DocumentTables& tables);
    ~DocumentBuilder();
    DocumentBuilder(const DocumentBuilder&) = delete;
    DocumentBuilder& operator=(const DocumentBuilder&) = delete;

    void appendText(const QString& text, const CharacterState& state);
    // Ends the current paragraph with paragraph's format and starts the next one.
    void endParagraph(const ParagraphState& paragraph);
    // Gives the last paragraph its format; the empty paragraph after a final \par is dropped.
    void finish(const ParagraphState& paragraph);
    int paragraphs() const { return paragraphs_; }
    int runs() const { return runs_; }

private:
    void flush();
    QTextCharFormat charFormat(const CharacterState& state) const;
    static QTextBlockFormat blockFormat(const ParagraphState& paragraph);

    const DocumentTables& tables_;
    QTextCursor cursor_;
    QString run_;
    CharacterState runState_;
    int paragraphs_ = 1;
    int runs_ = 0;
    bool paragraphEmpty_ = true;
};

} // namespace dovra::rtf
