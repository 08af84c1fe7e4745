#pragma once

#include <access/contacto_empleado.h>
#include <access/empleado_fila.h>
#include <foundation/window_base.h>

#include <QDialog>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace dovra {

struct Session;
class EditingController;
class OptionalDateEdit;
struct Resultado;

namespace db {
class Connection;
class Recordset;
} // namespace db

// "Empleado": the card of one employee and of the user account he may hold, on its own pooled connection
// and transaction. It makes new employees and edits existing ones, keeps his position history, proposes
// the position's default profile, refreshes the open users register and employee picker after each save
// and exchanges the contact data with vCard files. Each opening is a card of its own.
class FichaEmpleado final : public WindowBase<QDialog> {
    Q_OBJECT
public:
    // A loaded card of the employee of codigo, captioned with his name, or of a new employee when codigo
    // is empty; it deletes itself when closed. Null when no pooled connection could be had (the pool has
    // told the user why).
    static FichaEmpleado* Abrir(Session& session, QWidget* owner, const QString& codigo,
                                const QString& nombre = {});

    ~FichaEmpleado() override;

    // The employee's code: empty for a new employee until his first save.
    QString strCodigo() const;
    EditingController& controlador() { return *controlador_; }

private:
    FichaEmpleado(Session& session, QWidget* owner);
    bool Cargar(const QString& codigo);

    void crearCampos();
    void crearBotones();
    void ConstruirListaCargos();
    void ConstruirListaPerfiles();

    void LeerEmpleado(const db::Recordset& registro, bool encontrado);
    void mostrar(const EmpleadoFila& fila);
    void modoNuevo(bool nuevo);
    void usuarioMarcado();
    void cargoElegido();
    void normalizarFechaNacimiento();

    EmpleadoFila filaDeLaFicha() const;
    Resultado GrabarEmpleado(db::Connection& connection, bool nuevo);
    void grabado();
    void ActualizarListas();

    ContactoEmpleado contacto() const;

    Session& session_;
    EditingController* controlador_ = nullptr;
    // The employee as read or last saved; none while he is new.
    std::optional<EmpleadoFila> leida_;
    std::vector<Opcion> cargos_;
    std::vector<Opcion> perfiles_;
    bool contrasenaTecleada_ = false;

    QLineEdit* txtCodigo = nullptr;
    QLineEdit* txtNombre = nullptr;
    QCheckBox* chkUsuario = nullptr;
    QLineEdit* txtContra = nullptr;
    QComboBox* cmbCargo = nullptr;
    QComboBox* cmbPerfil = nullptr;
    QLineEdit* txtNIF = nullptr;
    QLineEdit* txtNSS = nullptr;
    QLineEdit* txtFechaNac = nullptr;
    QLineEdit* txtLugar = nullptr;
    QLineEdit* txtDireccion = nullptr;
    QLineEdit* txtCodigoPostal = nullptr;
    QLineEdit* txtProvincia = nullptr;
    QLineEdit* txtPoblacion = nullptr;
    QLineEdit* txtTelefono = nullptr;
    QLineEdit* txtMovil = nullptr;
    QLineEdit* txtEmail = nullptr;
    OptionalDateEdit* dtpAdmision = nullptr;
    OptionalDateEdit* dtpBaja = nullptr;
    QList<QPushButton*> botones_;
};

} // namespace dovra
