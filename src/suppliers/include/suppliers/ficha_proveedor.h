#pragma once

#include <foundation/window_base.h>
#include <suppliers/proveedor_fila.h>

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;

namespace dovra {

struct Session;
class EditingController;

// The supplier card "FichaProveedor": one supplier created or edited in a transaction of its own, its
// contact data exchanged with vCard files. After each save it refreshes the supplier's row in the
// register and the picker when they are open.
class FichaProveedor final : public WindowBase<QDialog> {
    Q_OBJECT
public:
    // A new card for the supplier (an empty code: a new one), loaded, captioned and keyed, not yet shown;
    // nullptr when no pooled connection could be had.
    static FichaProveedor* Preparar(Session& session, const QString& codigo, const QString& nombre,
                                    QWidget* owner);
    // The same card shown modeless, a window of its own standing over the window that opens it (over, may
    // be null): no window owns it, so none takes it, or its unsaved change, away when it closes.
    static FichaProveedor* Abrir(Session& session, const QString& codigo, const QString& nombre,
                                 QWidget* over);

    FichaProveedor(Session& session, QWidget* owner);
    ~FichaProveedor() override;

    // The window's load: false when no pooled connection can be had.
    bool Cargar();
    void setCodigo(const QString& codigo);
    EditingController& controlador() { return *controlador_; }

private:
    void addFields();
    void addButtons();
    void CargarTiposEvaluacion();
    void LeerProveedor(const ProveedorFila& fila);
    void PrepararNuevo();
    bool ValidarProveedor();
    ProveedorFila Campos() const;
    void Grabado();
    void ImportarVCard();
    void ExportarVCard();

    Session& session_;
    EditingController* controlador_ = nullptr;
    qint32 tipoLeido_ = 0; // kept when the type list does not hold it
    QLineEdit* txtCodigo = nullptr;
    QLineEdit* txtNombre = nullptr;
    QLineEdit* txtNIF = nullptr;
    QLineEdit* txtDireccion = nullptr;
    QDateEdit* dtpAlta = nullptr;
    QCheckBox* chkBaja = nullptr;
    QDateEdit* dtpBaja = nullptr;
    QLineEdit* txtProvincia = nullptr;
    QLineEdit* txtPoblacion = nullptr;
    QLineEdit* txtCodigoPostal = nullptr;
    QLineEdit* txtPersona = nullptr;
    QLineEdit* txtTelefono = nullptr;
    QLineEdit* txtFax = nullptr;
    QLineEdit* txtEmail = nullptr;
    QLineEdit* txtWeb = nullptr;
    QPlainTextEdit* txtObservaciones = nullptr;
    QComboBox* cmbTie = nullptr;
    QPlainTextEdit* txtSuministrados = nullptr;
};

} // namespace dovra
