#pragma once

#include <agenda/dialogo_respuesta.h>
#include <agenda/wall_time.h>

#include <optional>

class QCalendarWidget;
class QLabel;
class QLineEdit;
class QPushButton;

namespace dovra::Agenda {

class FlechasHora;

// "Aviso": the advance alert of an annotation, which must lie strictly before the annotation. It
// answers the alert, its removal, or nothing.
class AvisoAnotacion final : public AnswerDialog {
    Q_OBJECT
public:
    enum class Respuesta { Nada, Borrar, Aviso };

    // The annotation's day and time text as the editor shows them, and its current alert.
    AvisoAnotacion(const QDate& fechaAnotacion, const QString& horaAnotacion,
                   const std::optional<WallTime>& aviso, bool booEscritura, QWidget* parent);

    Respuesta respuesta() const { return respuesta_; }
    // The alert accepted; only with Respuesta::Aviso.
    const WallTime& aviso() const { return aviso_; }

    QCalendarWidget* mvwFechaAviso = nullptr;
    QCalendarWidget* mvwFechaAnotacion = nullptr;
    QLineEdit* txtHoraAviso = nullptr;
    FlechasHora* udnHora = nullptr;
    QLabel* imgActivado = nullptr;
    QLabel* labActivado = nullptr;
    QLineEdit* txtHoraAnotacion = nullptr;
    QPushButton* BotAceptar = nullptr;
    QPushButton* BotBorrar = nullptr;
    QPushButton* BotCancelar = nullptr;

protected:
    bool aceptar() override;
    void descartar() override { respuesta_ = Respuesta::Nada; }

private:
    void MostrarActivado();

    Respuesta respuesta_ = Respuesta::Nada;
    WallTime aviso_;
};

} // namespace dovra::Agenda
