#pragma once

#include <QAbstractSpinBox>
#include <QString>
#include <QTime>
#include <functional>
#include <optional>

class QLineEdit;

namespace dovra::Agenda {

// A time of day typed as "H", "H:MM" or "H:MM:SS" (one or two digits each); nothing for anything else.
std::optional<QTime> LeerHora(const QString& texto);
// "H:MM": the hour without a leading zero, two-digit minutes.
QString TextoHora(const QTime& hora);
// The text rewritten as "H:MM"; "0:00" when it holds no time of day.
QString NormalizarHora(const QString& texto);
// The time moved by minutes, modulo 24 hours, as "H:MM"; the text unchanged when it holds no time.
QString PasoHora(const QString& texto, int minutos);

// The up-down arrows beside a time field (udnHora): each step moves the field a quarter of an hour.
class FlechasHora final : public QAbstractSpinBox {
    Q_OBJECT
public:
    explicit FlechasHora(QWidget* parent);
    void stepBy(int steps) override;

signals:
    void paso(int steps);

protected:
    StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }
};

// Joins a time field and its arrows: the field is rewritten as "H:MM" when it loses the focus, and the
// arrows step it. despues runs after each of both (the alert dialog's indicator).
void UnirCampoHora(QLineEdit& campo, FlechasHora& flechas, std::function<void()> despues = {});

} // namespace dovra::Agenda
