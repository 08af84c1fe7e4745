#pragma once

#include <db/status.h>
#include <foundation/resultado.h>
#include <foundation/window_base.h>
#include <incidences/clase_fila.h>

#include <QDialog>

class QComboBox;
class QLineEdit;

namespace dovra {

struct Session;
class EditingController;

// The card of one incidence class "FichaClaseIncidencia": a class created, or its description and kind
// changed, in a transaction of its own. After each save it refreshes the class's row in the open list.
class FichaClaseIncidencia final : public WindowBase<QDialog> {
    Q_OBJECT
public:
    // A new card for the class (an empty code: a new one), loaded, captioned, keyed and shown modeless, a
    // window of its own standing over the window that opens it (over, may be null): no window owns it, so
    // none takes it, or its unsaved change, away when it closes. nullptr when no pooled connection could
    // be had.
    static FichaClaseIncidencia* Abrir(Session& session, const QString& codigo, const QString& descripcion,
                                       QWidget* over);

    explicit FichaClaseIncidencia(Session& session);
    ~FichaClaseIncidencia() override;

    // The window's load: false when no pooled connection can be had.
    bool Cargar();
    void setCodigo(const QString& codigo);
    EditingController& controlador() { return *controlador_; }

private:
    void CargarTipos();
    void LeerClase(const ClaseFila& clase);
    bool ValidarClase();
    Resultado CodigoTomado(const db::Status& fallo);
    ClaseFila Campos() const;
    void Grabado();
    void CambiarModo(bool nuevo);

    EditingController* controlador_ = nullptr;
    QLineEdit* txtCodigo = nullptr;
    QLineEdit* txtDescripcion = nullptr;
    QComboBox* cmbTipo = nullptr;
};

} // namespace dovra
