#pragma once

#include <agenda/dialogo_respuesta.h>

#include <optional>

class QPlainTextEdit;
class QPushButton;

namespace dovra::Agenda {

// "Nota": the notes of an annotation, read or written. It answers the notes to keep (an empty text
// removes them), or nothing when they are to stay as they were.
class Notas final : public AnswerDialog {
    Q_OBJECT
public:
    Notas(const QString& texto, bool booEscritura, QWidget* parent);

    const std::optional<QString>& respuesta() const { return respuesta_; }

    QPlainTextEdit* txtDescripcion = nullptr;
    QPushButton* BotAceptar = nullptr;
    QPushButton* botLimpiar = nullptr;
    QPushButton* BotCancelar = nullptr;

protected:
    bool aceptar() override;
    void descartar() override { respuesta_.reset(); }

private:
    std::optional<QString> respuesta_;
};

} // namespace dovra::Agenda
