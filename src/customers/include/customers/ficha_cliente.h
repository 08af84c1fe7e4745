#pragma once

#include <customers/cliente_fila.h>
#include <db/status.h>
#include <foundation/resultado.h>
#include <foundation/window_base.h>

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace dovra {

struct Session;
class EditingController;
class OptionalDateEdit;

namespace db {
class Connection;
class Recordset;
} // namespace db

// The customer card "FichaCliente": one customer, new or stored, edited in a transaction of its own
// pooled connection. After each save the open register and pickers show the saved row.
class FichaCliente final : public WindowBase<QDialog> {
    Q_OBJECT
public:
    // A loaded card for the customer of strCodigo (empty: a new one), captioned "Cliente - " and the
    // customer's name (or "Nuevo"), deleted when it closes; null when no pooled connection could be had.
    static FichaCliente* Crear(Session& session, QWidget* owner, const QString& strCodigo,
                               const QString& nombre);
    // The same card shown modeless from the register, a window of its own standing over the window that
    // opens it (over, may be null): no window owns it, so none takes it, or its unsaved change, away when
    // it closes.
    static void Abrir(Session& session, const QString& strCodigo, const QString& nombre, QWidget* over);

    FichaCliente(Session& session, QWidget* owner);
    ~FichaCliente() override;

    EditingController& controlador() { return *controlador_; }

private:
    void crearCampos();
    void crearBotones();
    void LeerCliente(const db::Recordset& registro, bool encontrado);
    void ProponerCodigo();
    bool ValidarCliente();
    bool NombreLibre(db::Connection& connection, const QString& codigo);
    void ComprobacionFallida(const db::Status& fallo);
    Resultado CodigoTomado(const db::Status& fallo);
    void Grabado();
    void CambiarModo(bool nuevo);
    ClienteFila campos() const;
    QString codigoPrincipal() const;

    void CargarPrincipales();
    // Selects the principal of that code, adding it with that name when the list lacks it; the blank
    // item for an empty code or an empty name.
    void ElegirPrincipal(const QString& codigo, const QString& nombre);
    void PrincipalElegido();
    void SeleccionarPrincipal();
    void ImportarVCard();
    void ExportarVCard();
    void Refrescar(const ClienteFila& guardado);

    Session& session_;
    EditingController* controlador_ = nullptr;

    QLineEdit* txtCodigo = nullptr;
    QLineEdit* txtNombre = nullptr;
    QLineEdit* txtDireccion = nullptr;
    QLineEdit* txtProvincia = nullptr;
    QLineEdit* txtPoblacion = nullptr;
    QLineEdit* txtCP = nullptr;
    QLineEdit* txtPersona = nullptr;
    QLineEdit* txtTelefono = nullptr;
    QLineEdit* txtFax = nullptr;
    QLineEdit* txtNIF = nullptr;
    QLineEdit* txtCuenta = nullptr;
    OptionalDateEdit* dtpAlta = nullptr;
    OptionalDateEdit* dtpBaja = nullptr;
    QLineEdit* txtEmail = nullptr;
    QLineEdit* txtWeb = nullptr;
    QComboBox* cmbPrincipal = nullptr;
    QCheckBox* chkPrincipal = nullptr;
    QPlainTextEdit* txtObservaciones = nullptr;
    QPushButton* imgCliente = nullptr;
};

} // namespace dovra
