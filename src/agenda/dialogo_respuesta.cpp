/*
 * Runs the closing of a dialog that hands back an answer: accepting calls the subclass's
 * aceptar(), then the caller's callback, then QDialog::done. Other closings pass through the
 * done() override, which can be refused. modificado_ decides whether there is anything to ask, and
 * respondido_ records that the question itself produced the answer.
 */
#include <agenda/dialogo_respuesta.h>

#include <foundation/closing_question.h>

#include <QPushButton>

namespace dovra::Agenda {
namespace {

const QString kPregunta = QStringLiteral("Se han detectado modificaciones, ¿desea aceptar los cambios?");

} // namespace

AnswerDialog::AnswerDialog(WindowSetup setup, QWidget* owner) : WindowBase(std::move(setup), owner) {
    declareClosingQuestion(*this, [this] { return mayClose(); });
}

void AnswerDialog::handOver() {
    if (take_) {
        take_();
    }
}

void AnswerDialog::aceptarYCerrar() {
    if (aceptar()) {
        cerrarSinPreguntar();
    }
}

void AnswerDialog::cerrarSinPreguntar() {
    modificado_ = false;
    handOver();
    // The base call skips the override and so its closing check.
    QDialog::done(Accepted);
}

void AnswerDialog::ColocarSoloLectura(QPushButton& aceptar, QPushButton& cambia, QPushButton& cancelar) {
    aceptar.setToolTip({});
    cancelar.setToolTip({});
    cancelar.setGeometry(cambia.geometry());
    cambia.hide();
}

// "Sí" gives the answer at once; an answer that cannot be given keeps the dialog open.
bool AnswerDialog::mayClose() {
    if (!modificado_) {
        return true;
    }
    respondido_ = false;
    const bool cierra = askKeepOrDrop(*this, kPregunta, [this] {
        if (!aceptar()) {
            return false;
        }
        modificado_ = false;
        respondido_ = true;
        handOver();
        return true;
    });
    // Yes and no both close; only without an accepted answer is it dropped.
    if (cierra && !respondido_) {
        descartar();
    }
    return cierra;
}

void AnswerDialog::done(int result) {
    if (!closingAllowed(*this)) {
        return;
    }
    modificado_ = false;
    // After a yes the result is Accepted, even when the closing began as a rejection.
    QDialog::done(respondido_ ? Accepted : result);
}

} // namespace dovra::Agenda
