#pragma once

#include <QDate>
#include <QWidget>

class QCheckBox;
class QDateEdit;

namespace dovra {

// A date picker that may be left empty: the box in front of it is ticked while it holds a date. Left
// empty it keeps showing, greyed, the date it will take when ticked. The box is named after the picker
// with "Marca" added, the picker's editor with "Fecha"; an editing window lists both as data controls.
class OptionalDateEdit final : public QWidget {
    Q_OBJECT
public:
    OptionalDateEdit(QWidget* parent, const QString& name);

    // A null date while the box is not ticked.
    QDate date() const;
    // A null date empties the picker and keeps the date it shows.
    void setDate(const QDate& date);

    QCheckBox* box() const { return box_; }
    QDateEdit* editor() const { return editor_; }

private:
    void follow();

    QCheckBox* box_;
    QDateEdit* editor_;
};

} // namespace dovra
