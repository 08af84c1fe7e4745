/*
 * A date that may be absent: a tick box enables a date field, and the value exists only while the
 * box is ticked.
 */
#include <suggestions/fecha_opcional.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <foundation/date_box.h>

namespace dovra {

FechaOpcional::FechaOpcional(QWidget* parent, const QString& name, const QRect& geometry)
    : QWidget(parent), casilla_(new QCheckBox(this)), fecha_(new DateBox(QDate::currentDate(), this)) {
    setObjectName(name);
    setGeometry(geometry);
    auto* fila = new QHBoxLayout(this);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(2);
    casilla_->setObjectName(QStringLiteral("chk"));
    fecha_->setObjectName(QStringLiteral("dtp"));
    // Matches the unticked box at the start, since toggled is emitted only when the state changes.
    fecha_->setEnabled(false);
    fila->addWidget(casilla_);
    fila->addWidget(fecha_, 1);
    connect(casilla_, &QCheckBox::toggled, fecha_, &QWidget::setEnabled);
}

std::optional<QDate> FechaOpcional::valor() const {
    return casilla_->isChecked() ? std::optional<QDate>(fecha_->date()) : std::nullopt;
}

void FechaOpcional::setValor(const std::optional<QDate>& valor) {
    // Without a value the field keeps its previous date, disabled, and ticking the box offers it
    // again.
    if (valor) {
        fecha_->setDate(*valor);
    }
    casilla_->setChecked(valor.has_value());
}

} // namespace dovra
