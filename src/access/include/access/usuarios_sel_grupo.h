#pragma once

#include <access/datos_grupos.h>
#include <foundation/window_base.h>

#include <QDialog>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace dovra {

struct Session;
struct Resultado;
class EditingController;
class RegisterCommands;
class RegisterList;

namespace db {
class Connection;
class Recordset;
} // namespace db

// "Detalle de grupo/departamento": the name of a group or department, its kind, its members and its
// decider, edited in a transaction of its own. A group's members are picked by hand; a department's are
// the employees whose position belongs to it.
class UsuariosSelGrupo final : public WindowBase<QDialog> {
    Q_OBJECT
public:
    // A loaded detail of the record (0: a new one), captioned with its name; deletes itself when closed.
    // Null without a pooled connection.
    static UsuariosSelGrupo* Abrir(Session& session, qint32 lonCodigo, const QString& nombre = {});
    ~UsuariosSelGrupo() override;

    qint32 lonCodigo() const { return lonCodigo_; }
    EditingController& controlador() { return *controlador_; }
    RegisterList& lista() { return *lvwVista; }

private:
    UsuariosSelGrupo(Session& session, qint32 lonCodigo);
    void crearControles();
    void crearComandos();

    void LeerGrupo(const db::Recordset& registro, bool encontrado);
    void listar(const std::vector<DatosGrupos::Miembro>& miembros);
    void marcar();
    void departamentoPulsado();
    void HacerDecisor();
    void AnadirEmpleados();
    void QuitarEmpleados();
    Resultado GrabarGrupo(db::Connection& connection);
    void grabado();

    Session& session_;
    qint32 lonCodigo_ = 0;
    EditingController* controlador_ = nullptr;
    RegisterCommands* comandos_ = nullptr;
    std::optional<DatosGrupos::Grupo> leido_; // as read or last saved; none while new
    QStringList miembrosLeidos_;
    QString decisor_;

    QLineEdit* txtGrupo = nullptr;
    QCheckBox* chkDepartamento = nullptr;
    QLabel* imgTipo = nullptr;
    RegisterList* lvwVista = nullptr;
};

} // namespace dovra
