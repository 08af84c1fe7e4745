#pragma once

#include <foundation/window_base.h>

#include <QDialog>
#include <functional>

class QPushButton;

namespace dovra::Agenda {

// A small modal dialog of the annotation editor that answers a value: changes the user made and did not
// accept are asked about on every way of closing ("Si" accepts, "Cancelar" stays, "No" closes with no
// answer), and with the other windows at the end of the session. A subclass sets its answer in aceptar()
// and drops it in descartar().
class AnswerDialog : public WindowBase<QDialog> {
public:
    AnswerDialog(WindowSetup setup, QWidget* owner);

    // take runs as soon as the user gives the answer (Aceptar, Borrar, or "Sí" to the question, also when
    // the end of the session asks it while the dialog is still open): the caller reads the answer there.
    void onAnswer(std::function<void()> take) { take_ = std::move(take); }

protected:
    // Sets the answer from the controls; false, after telling the user why, when it cannot be given.
    virtual bool aceptar() = 0;
    virtual void descartar() = 0;

    // BotAceptar: accepts and closes.
    void aceptarYCerrar();
    // Closes with an answer already set and nothing to ask (a "Borrar" button).
    void cerrarSinPreguntar();
    // User changes count only once the caller's presets are made.
    void marcarModificado() { modificado_ = modificado_ || listo_; }
    void empezarSeguimiento() { listo_ = true; }
    // Without write access: the accept and cancel buttons lose their tips, the button that changes the
    // answer (Borrar, Limpiar) goes, and Cancelar takes its place.
    static void ColocarSoloLectura(QPushButton& aceptar, QPushButton& cambia, QPushButton& cancelar);

    void done(int result) override;

private:
    bool mayClose();
    void handOver();

    std::function<void()> take_;
    bool modificado_ = false;
    bool listo_ = false;
    bool respondido_ = false;
};

} // namespace dovra::Agenda
