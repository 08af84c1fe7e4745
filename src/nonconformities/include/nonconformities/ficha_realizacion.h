#pragma once

#include <foundation/window_base.h>
#include <foundation/write_grant.h>
#include <nonconformities/datos_accion.h>

#include <QDialog>
#include <functional>
#include <optional>

class QComboBox;
class QDateEdit;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace dovra {

struct Session;

namespace db {
class Connection;
}

// "Realización de acción correctiva": one realisation of a corrective action, entered or changed for the
// corrective-action editor, which keeps it in memory until it saves. The person lists carry codes as item
// data; the card reads them through the editor's connection and writes nothing.
class FichaRealizacion final : public WindowBase<QDialog> {
    Q_OBJECT
public:
    // escritura: the editor's write access when it opens the card; grant is asked again when the card
    // hands back a change. A preset realiser or verifier who has left is added to his list, so the
    // realisation opens as it stands.
    FichaRealizacion(Session& session, db::Connection& connection, QWidget* owner, WriteGrant grant,
                     bool escritura, const std::optional<DatosRealizacion>& realizacion);

    // Shows the card modally over owner; tomar takes the realisation as accepted with changes as soon as the
    // user accepts them, and is not called otherwise.
    static void Editar(Session& session, db::Connection& connection, QWidget* owner, const WriteGrant& grant,
                       bool escritura, const std::optional<DatosRealizacion>& realizacion,
                       const std::function<void(const DatosRealizacion&)>& tomar);

    const std::optional<DatosRealizacion>& aceptada() const { return aceptada_; }
    bool modificada() const { return modificada_; }

    void SeleccionarPersona(QComboBox* lista);
    void done(int result) override;

    QComboBox* cmbARealizar = nullptr;
    QComboBox* cmbAVerificar = nullptr;
    QLabel* imgListado = nullptr;
    QLabel* Image1 = nullptr;
    QDateEdit* dtpFPF = nullptr;
    QDateEdit* dtpFVer = nullptr;
    QPlainTextEdit* txtResultado = nullptr;
    QPushButton* botAceptar = nullptr;
    QPushButton* botCancelar = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

signals:
    // The realisation as accepted, given at once: at Aceptar, or at a "Sí" to the card's question, also when
    // the question comes from the end of the session while the card is still open.
    void realizacionAceptada(const DatosRealizacion& realizacion);

private:
    void addControls();
    void ConstruirListas(db::Connection& connection);
    void Presentar(const DatosRealizacion& realizacion);
    void Bloquear();
    bool Aceptar();
    bool mayClose();
    void Modificar();

    Session& session_;
    WriteGrant grant_;
    bool escritura_;
    bool lista_ = false; // the presets are in: what changes now is the user's
    bool modificada_ = false;
    bool cerrando_ = false;
    std::optional<DatosRealizacion> aceptada_;
};

} // namespace dovra
