#pragma once

#include <foundation/date_box.h>

namespace dovra::Agenda {

// The program's date box (impossible dates refused) where a year typed with two digits is taken as the
// desktop takes it, between 1930 and 2029 ("31/12/27" is 31 December 2027), instead of falling back to the
// date shown.
class CenturyDateEdit final : public DateBox {
    Q_OBJECT
public:
    explicit CenturyDateEdit(QWidget* parent = nullptr);

    // The text with a two-digit year written with its century; any other text as it was.
    static QString WithCentury(const QString& text);

protected:
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
};

} // namespace dovra::Agenda
