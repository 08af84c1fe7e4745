/*
 * Pairs a check box with a date editor so that a date can be absent: unticked, date() gives a null
 * QDate. follow() keeps the editor's enabled state in step with the box.
 */
#include <foundation/date_box.h>
#include <foundation/optional_date_edit.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>

namespace dovra {

OptionalDateEdit::OptionalDateEdit(QWidget* parent, const QString& name)
    : QWidget(parent), box_(new QCheckBox(this)), editor_(new DateBox(QDate::currentDate(), this)) {
    setObjectName(name);
    box_->setObjectName(name + QStringLiteral("Marca"));
    editor_->setObjectName(name + QStringLiteral("Fecha"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(box_);
    layout->addWidget(editor_, 1);
    connect(box_, &QCheckBox::toggled, this, &OptionalDateEdit::follow);
    follow();
}

QDate OptionalDateEdit::date() const {
    return box_->isChecked() ? editor_->date() : QDate();
}

// An invalid date unticks the box but leaves the editor's last date in place, to show again when
// the box is ticked.
void OptionalDateEdit::setDate(const QDate& date) {
    if (date.isValid()) {
        editor_->setDate(date);
    }
    box_->setChecked(date.isValid());
    // toggled is not emitted when the tick stays the same, so the editor is brought into step here
    // as well.
    follow();
}

// The date can be changed only while the box is ticked and can itself be changed.
void OptionalDateEdit::follow() {
    editor_->setEnabled(box_->isChecked() && box_->isEnabled());
}

} // namespace dovra
