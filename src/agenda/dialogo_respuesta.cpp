#include <agenda/dialogo_respuesta.h>

#include <foundation/ficheros.h>

#include <QPushButton>

namespace dovra::Agenda {
namespace {

const QString kPregunta = QStringLiteral("Se han detectado modificaciones, ¿desea aceptar los cambios?");

} // namespace

void AnswerDialog::aceptarYCerrar() {
    if (aceptar()) {
        cerrarSinPreguntar();
    }
}

void AnswerDialog::cerrarSinPreguntar() {
    modificado_ = false;
    QDialog::done(Accepted);
}

void AnswerDialog::ColocarSoloLectura(QPushButton& aceptar, QPushButton& cambia, QPushButton& cancelar) {
    aceptar.setToolTip({});
    cancelar.setToolTip({});
    cancelar.setGeometry(cambia.geometry());
    cambia.hide();
}

void AnswerDialog::done(int result) {
    if (modificado_) {
        switch (Ficheros::Preguntar(this, kPregunta, true)) {
        case Answer::Yes:
            aceptarYCerrar();
            return;
        case Answer::Cancel:
            return;
        case Answer::No:
            descartar();
            break;
        }
    }
    modificado_ = false;
    QDialog::done(result);
}

} // namespace dovra::Agenda
