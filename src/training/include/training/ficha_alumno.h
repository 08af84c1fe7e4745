#pragma once

#include <training/curso.h>

#include <foundation/window_base.h>

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace dovra {

struct Session;
class OptionalDateEdit;

// "Detalle del empleado": the evaluation of one attendee, shown modally over the course window, which
// presets it and takes the accepted attendee from cambiosAceptados(). It writes nothing to the database.
class FichaAlumno final : public WindowBase<QDialog> {
    Q_OBJECT
public:
    FichaAlumno(Session& session, QWidget* owner, const Alumno& alumno, bool accesoEscritura);

    bool booModificado() const { return modificado_; }

    QComboBox* cmbEvaluacion = nullptr;
    OptionalDateEdit* dtpFEvaluacion = nullptr;
    QCheckBox* chkEvidencia = nullptr;
    QComboBox* cmbEvaluador = nullptr;
    QLabel* imgEvaluador = nullptr;
    QPlainTextEdit* txtComentario = nullptr;
    QCheckBox* chkNoAsiste = nullptr;
    QPushButton* BotAceptar = nullptr;
    QPushButton* BotCancelar = nullptr;

    void reject() override;

signals:
    // The attendee as the user accepted his changes, given at once: at Aceptar, or at a "Sí" to the card's
    // question, also when the question comes from the end of the session while the card is still open.
    void cambiosAceptados(const Alumno& alumno);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addControls();
    void CargarEvaluadores();
    void Preparar();
    void BloquearSinEscritura();
    void ElegirEvaluador(const QString& codigo, const QString& nombre);
    void NotaElegida();
    void MarcarNoAsiste(bool marcado);
    void SeleccionarEvaluador();
    void AceptarCambios();
    void handOverChanges();
    bool mayClose();
    void cambiado();

    Session& session_;
    Alumno alumno_;
    bool escritura_;
    bool cargado_ = false;
    bool modificado_ = false;
    QList<QLabel*> etiquetas_; // "Evaluación", "Fecha evaluación", "Evaluador"
};

} // namespace dovra
