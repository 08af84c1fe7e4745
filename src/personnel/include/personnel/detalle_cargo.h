#pragma once

#include <foundation/window_base.h>
#include <personnel/datos_puestos.h>
#include <reports/propietario_informe.h>

#include <QDialog>
#include <optional>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace dovra {

struct Session;
class EditingController;
class RegisterList;
struct Resultado;

// "Detalle de cargo": the requirements sheet of one job position (its name, department, the position it
// reports to, its tasks and five requirement texts), on its own pooled connection and transaction, and
// its printed sheet. Each opening is a sheet of its own.
class DetalleCargo final : public WindowBase<QDialog>, public reports::PropietarioInforme {
    Q_OBJECT
public:
    // A loaded sheet of position codigo (0 for a new one), captioned with its name; it deletes itself
    // when closed. Without the write grant every field is locked. Null when no pooled connection could be
    // had (the pool has told the user why).
    static DetalleCargo* Abrir(Session& session, qint32 codigo, const QString& nombre);

    ~DetalleCargo() override;

    qint32 lonCodigo() const;
    EditingController& controlador() { return *controlador_; }
    RegisterList& tareas() { return *lvwVista; }

    void ImprimirInforme() override;
    void DibujarInforme(reports::Imprimir& imp) override;

private:
    explicit DetalleCargo(Session& session);
    bool Cargar(qint32 codigo);

    void crearCampos();
    void crearTareas();
    void crearBotones();
    void CargarDepartamentos(qint32 propio);
    void CargarDependencias(qint32 codigo);
    void LeerCargo(const db::Recordset& registro, bool encontrado);

    void NuevaTarea();
    void ModificarTarea();
    void QuitarTareas();
    void tareasEnLista(const QList<FilasDependientes::Fila>& filas);

    DatosPuestos::Cargo cargoDeLaHoja() const;
    Resultado GrabarCargo(db::Connection& connection, const QVariant& clave, bool nuevo);
    void grabado();

    Session& session_;
    EditingController* controlador_ = nullptr;
    std::optional<DatosPuestos::Cargo> leido_;
    QList<FilasDependientes::Fila> tareasLeidas_;
    int nuevas_ = 0; // tasks added since the sheet opened, for their rows' codes

    QLineEdit* txtCargo = nullptr;
    QComboBox* cmbDepartamento = nullptr;
    QComboBox* cmbDependencia = nullptr;
    RegisterList* lvwVista = nullptr;
    QPushButton* botModificar = nullptr;
    QPushButton* botNuevo = nullptr;
    QPushButton* botBorrar = nullptr;
    QPlainTextEdit* txtCertificaciones = nullptr;
    QPlainTextEdit* txtRequerimientos = nullptr;
    QPlainTextEdit* txtExperiencia = nullptr;
    QPlainTextEdit* txtCaracteristicas = nullptr;
    QPlainTextEdit* txtObservaciones = nullptr;
    QList<QPushButton*> botones_;
};

} // namespace dovra
