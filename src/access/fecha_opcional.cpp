/*
 * A date field that can be empty, made of a box and a date editor. The box alone says whether
 * there is a date: unticked, fecha gives a null date whatever the editor shows. Ticking it also
 * enables the editor, and setFecha sets both parts.
 */
#include <access/fecha_opcional.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>

namespace dovra {

FechaOpcional::FechaOpcional(QWidget* parent, const QString& name)
    : QWidget(parent), marca_(new QCheckBox(this)), editor_(new QDateEdit(QDate::currentDate(), this)) {
    setObjectName(name);
    marca_->setObjectName(name + QStringLiteral("Marca"));
    editor_->setObjectName(name + QStringLiteral("Fecha"));
    editor_->setCalendarPopup(true);
    editor_->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    editor_->setEnabled(false);
    auto* fila = new QHBoxLayout(this);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(2);
    fila->addWidget(marca_);
    fila->addWidget(editor_, 1);
    // A locked card disables the box: its date stays disabled whatever the box holds.
    connect(marca_, &QCheckBox::toggled, editor_,
            [this](bool marcada) { editor_->setEnabled(marcada && marca_->isEnabled()); });
    setFocusProxy(marca_);
}

QDate FechaOpcional::fecha() const {
    return marca_->isChecked() ? editor_->date() : QDate();
}

void FechaOpcional::setFecha(const QDate& fecha) {
    if (!fecha.isNull()) {
        // A null date leaves the editor's last date in place, since it is given a real one; only
        // the box is cleared.
        editor_->setDate(fecha);
    }
    marca_->setChecked(!fecha.isNull());
}

} // namespace dovra
