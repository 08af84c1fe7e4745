#pragma once

#include <access/catalogo_funcionalidades.h>
#include <access/datos_perfiles.h>
#include <foundation/window_base.h>
#include <foundation/write_grant.h>

#include <QDialog>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace dovra {

struct Session;
struct Resultado;
class EditingController;

namespace db {
class Connection;
class Recordset;
} // namespace db

// "Selección de funcionalidades para el perfil": the name and the grants of one profile. Every click on a
// grant is written at once into the window's transaction; saving writes the name and commits. The
// profile the logged-in user holds, and the administrator profile, open read-only.
class FuncionalidadesSel final : public WindowBase<QDialog> {
    Q_OBJECT
public:
    // A loaded editor of the profile (0: a new one), captioned "Perfil - " and its name; it deletes itself
    // when closed. Null without a pooled connection.
    static FuncionalidadesSel* Abrir(Session& session, qint32 lonCodigo, const QString& nombre = {});
    ~FuncionalidadesSel() override;

    qint32 lonCodigo() const { return lonCodigo_; }
    EditingController& controlador() { return *controlador_; }

protected:
    void showEvent(QShowEvent* evento) override;

private:
    FuncionalidadesSel(Session& session, qint32 lonCodigo);
    void crearControles();
    void crearBotones();

    void LeerPerfil(const db::Recordset& registro, bool encontrado);
    void ConstruirArbol();
    void CargarFuncionalidades(QTreeWidgetItem* nodo);
    void CargarPrivilegiosEspeciales(QTreeWidgetItem* elemento);
    void mostrarPermiso(QTreeWidgetItem& elemento);
    void casillaCambiada(QTreeWidgetItem* elemento);
    void especialElegido();
    void SeleccionarTodas();
    void elegirModo(ReglasPermisos::Modo modo);
    bool aplicar(const ReglasPermisos::Cambios& cambios, const QString& mensaje);
    void leerPermisos();
    Resultado GrabarPerfil(db::Connection& connection);
    void grabado();
    bool puedeEditar();

    Session& session_;
    qint32 lonCodigo_ = 0;
    EditingController* controlador_ = nullptr;
    WriteGrant permiso_;
    CatalogoFuncionalidades::Catalogo catalogo_;
    DatosPerfiles::PermisosPerfil permisos_;
    std::optional<QString> nombreLeido_; // none while the profile was never saved
    ReglasPermisos::Modo modo_ = ReglasPermisos::Modo::Escritura;
    bool listo_ = false;
    bool leido_ = false;
    // Whether the read has been checked after the first show.
    bool comprobado_ = false;

    QLineEdit* txtPerfil = nullptr;
    QTreeWidget* tvwVista = nullptr;
    QTreeWidget* lvwFunc = nullptr;
    QLabel* labEspecial = nullptr;
    QComboBox* cmbEspecial = nullptr;
    QCheckBox* chkTodos = nullptr;
};

} // namespace dovra
