#pragma once

#include <nonconformities/datos_auditoria.h>

#include <foundation/window_base.h>
#include <reports/propietario_informe.h>

#include <QWidget>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace dovra {

struct Session;
class EditingController;

// "No conformidades auditorías": one new audit non-conformity, a KALINC row of kind 4 numbered from the
// non-conformity counter by its first committed save and saved again in place after that. It makes a
// numbered non-conformity directly, so it opens only for a user with the write grant of its
// functionality. Several may be open at once; each owns its own sheet report.
class NoConformidadesA final : public WindowBase<QWidget>, public reports::PropietarioInforme {
    Q_OBJECT
public:
    // A new window, loaded and shown; nothing without the write grant (the user is told) or when no pooled
    // connection can be had.
    static NoConformidadesA* Abrir(Session& session);

    explicit NoConformidadesA(Session& session);
    ~NoConformidadesA() override;

    // Takes the pooled connection; false when none could be had.
    bool Cargar();

    // What the fields hold now.
    DatosAuditoria::NoConformidadAuditoria Datos() const;
    EditingController& controlador() { return *controller_; }

    // The sheet "ALTA DE NO CONFORMIDAD DE AUDITORÍA" of what the window shows, saved or not.
    void ImprimirInforme() override;
    void DibujarInforme(reports::Imprimir& imp) override;

    QLineEdit* TxtCodigo = nullptr;
    QDateEdit* dtpFAlta = nullptr;
    QLineEdit* TxtDetector = nullptr;
    QComboBox* TxtOrigen = nullptr;
    QComboBox* TxtGravedad = nullptr;
    QPlainTextEdit* TxtDescripcion = nullptr;
    QPushButton* BotAceptar = nullptr;
    QPushButton* BotGrabar = nullptr;
    QPushButton* BotImprimir = nullptr;
    QPushButton* BotImportar = nullptr;
    QPushButton* BotExportar = nullptr;
    QPushButton* BotCancelar = nullptr;

protected:
    void changeEvent(QEvent* event) override;

private:
    void addFields();
    void addButtons();
    EditingController* addController();
    // The first activation: the number the counter would give next, and today.
    void Preparar();
    bool ValidarNoConformidad();
    QVariant TomarNumero();

    // The sheet (no_conformidades_a_excel.cpp).
    void ImportarExcel();
    void ExportarExcel();

    Session& session_;
    EditingController* controller_ = nullptr;
    qint32 numero_ = 0; // the number of the save under way; kept once a save of it has committed
};

} // namespace dovra
