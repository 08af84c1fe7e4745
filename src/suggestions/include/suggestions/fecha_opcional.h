#pragma once

#include <QDate>
#include <QWidget>
#include <optional>

class QCheckBox;
class QDateEdit;

namespace dovra {

// A date picker with a tick box: unticked it has no value and shows the date it will take when ticked.
class FechaOpcional final : public QWidget {
    Q_OBJECT
public:
    FechaOpcional(QWidget* parent, const QString& name, const QRect& geometry);

    std::optional<QDate> valor() const;
    // A date ticks the box; none unticks it and keeps the date shown.
    void setValor(const std::optional<QDate>& valor);

    QCheckBox* casilla() const { return casilla_; }
    QDateEdit* fecha() const { return fecha_; }

private:
    QCheckBox* casilla_;
    QDateEdit* fecha_;
};

} // namespace dovra
