#pragma once

#include <foundation/window_base.h>
#include <reports/propietario_informe.h>

#include <QWidget>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace dovra {

struct Session;
class EditingController;

// "Detalle de sugerencia": one saved suggestion shown read-only, with its answer and delivery to record.
// Locked without the write grant of the follow-up list. Several may be open at once, each on the number
// it was opened with, each owning its own sheet report.
class Contestar final : public WindowBase<QWidget>, public reports::PropietarioInforme {
    Q_OBJECT
public:
    // A new dialog on the suggestion, loaded and shown; nothing when no pooled connection can be had.
    static Contestar* Abrir(Session& session, qint32 numero);

    Contestar(Session& session, qint32 numero);
    ~Contestar() override;

    bool Cargar();
    qint32 numero() const { return numero_; }
    bool booModificado() const;

    // The sheet "SUGERENCIA".
    void ImprimirInforme() override;
    void DibujarInforme(reports::Imprimir& imp) override;

    QLineEdit* TxtCodigo = nullptr;
    QLineEdit* TxtFAlta = nullptr;
    QLineEdit* TxtAutor = nullptr;
    QLineEdit* TxtDestinatario1 = nullptr;
    QLineEdit* TxtDestinatario2 = nullptr;
    QLineEdit* TxtDestinatario3 = nullptr;
    QPlainTextEdit* TxtDescripcion = nullptr;
    QCheckBox* ChkContestada = nullptr;
    QLabel* LabFContesta = nullptr;
    QDateEdit* dtpFContesta = nullptr;
    QLabel* LabContestadaPor = nullptr;
    QPlainTextEdit* TxtContestadaPor = nullptr;
    QCheckBox* ChkEntregado = nullptr;
    QLabel* LabFEntrega = nullptr;
    QDateEdit* dtpFEntrega = nullptr;
    QPushButton* BotAceptar = nullptr;
    QPushButton* BotGrabar = nullptr;
    QPushButton* BotImprimir = nullptr;
    QPushButton* BotCancelar = nullptr;

protected:
    void changeEvent(QEvent* event) override;

private:
    void addShownFields();
    void addAnswerFields();
    void addButtons();
    EditingController* addController();
    void LeerSugerencia(bool encontrada);
    void MostrarContestacion(bool visible);
    void MostrarEntrega(bool visible);

    Session& session_;
    qint32 numero_;
    EditingController* controller_ = nullptr;
};

} // namespace dovra
