/*
 * Reads, writes and steps times of day typed into a line edit. LeerHora is the one parser and
 * TextoHora the one writer, so text that passes through both ends as "H:MM". UnirCampoHora ties a
 * field to its arrows and has it rewritten when it loses the focus.
 */
#include <agenda/campo_hora.h>

#include <QEvent>
#include <QLineEdit>
#include <QRegularExpression>

namespace dovra::Agenda {
namespace {

constexpr int kCuartoDeHora = 15;
constexpr int kMinutosDelDia = 24 * 60;

// Rewrites its field when the field loses the focus.
class NormalizadorHora final : public QObject {
public:
    // The field is the parent, so the filter lives as long as the field it refers to.
    NormalizadorHora(QLineEdit& campo, std::function<void()> despues)
        : QObject(&campo), campo_(campo), despues_(std::move(despues)) {
        campo.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* observado, QEvent* evento) override {
        // A field being destroyed loses the focus too, once it is no longer a line edit: nothing of it is
        // read then.
        if (evento->type() == QEvent::FocusOut && qobject_cast<QLineEdit*>(observado) == &campo_) {
            // Readability is noted before the rewriting, which turns unreadable text into "0:00";
            // in that case despues_ is not called.
            const bool legible = LeerHora(campo_.text()).has_value();
            campo_.setText(NormalizarHora(campo_.text()));
            if (legible && despues_) {
                despues_();
            }
        }
        return false;
    }

private:
    QLineEdit& campo_;
    std::function<void()> despues_;
};

} // namespace

// Parts left out count as 0, so "9" is 9:00; "25:00" has the right form but gives no time.
std::optional<QTime> LeerHora(const QString& texto) {
    static const QRegularExpression forma(
        QStringLiteral("^\\s*(\\d{1,2})(?::(\\d{1,2})(?::(\\d{1,2}))?)?\\s*$"));
    const QRegularExpressionMatch partes = forma.match(texto);
    if (!partes.hasMatch()) {
        return std::nullopt;
    }
    const QTime hora(partes.captured(1).toInt(), partes.captured(2).toInt(), partes.captured(3).toInt());
    return hora.isValid() ? std::optional<QTime>(hora) : std::nullopt;
}

QString TextoHora(const QTime& hora) {
    return QStringLiteral("%1:%2").arg(hora.hour()).arg(hora.minute(), 2, 10, QLatin1Char('0'));
}

QString NormalizarHora(const QString& texto) {
    return TextoHora(LeerHora(texto).value_or(QTime(0, 0)));
}

QString PasoHora(const QString& texto, int minutos) {
    const std::optional<QTime> hora = LeerHora(texto);
    if (!hora) {
        return texto;
    }
    // The second remainder brings negative totals back into the day: 0:05 less 15 minutes is -10,
    // which becomes 1430, or 23:50.
    const int total =
        ((hora->hour() * 60 + hora->minute() + minutos) % kMinutosDelDia + kMinutosDelDia) % kMinutosDelDia;
    return TextoHora(QTime(total / 60, total % 60));
}

FlechasHora::FlechasHora(QWidget* parent) : QAbstractSpinBox(parent) {
    setObjectName(QStringLiteral("udnHora"));
    setButtonSymbols(UpDownArrows);
    // Without focus of their own, the arrows can be clicked while the field keeps it.
    setFocusPolicy(Qt::NoFocus);
}

void FlechasHora::stepBy(int steps) {
    emit paso(steps);
}

// The field is the connection's context, so its destruction ends the connection. despues runs only
// when a step changed the text.
void UnirCampoHora(QLineEdit& campo, FlechasHora& flechas, std::function<void()> despues) {
    new NormalizadorHora(campo, despues);
    QObject::connect(&flechas, &FlechasHora::paso, &campo, [&campo, despues](int steps) {
        const QString antes = campo.text();
        campo.setText(PasoHora(antes, steps * kCuartoDeHora));
        if (campo.text() != antes && despues) {
            despues();
        }
    });
}

} // namespace dovra::Agenda
