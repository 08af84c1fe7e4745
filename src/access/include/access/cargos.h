#pragma once

#include <access/datos_cargos.h>
#include <access/empleado_fila.h>
#include <access/registro_acceso.h>

#include <QHash>
#include <vector>

class QComboBox;

namespace dovra::db {
class TransactionGuard;
}

namespace dovra {

class EditingController;
struct Resultado;

// "Cargos (perfil predeterminado)": each job position's default profile, which the employee card
// proposes. A profile chosen is written at once to every selected position inside the window's
// transaction, which Grabar and Aceptar commit and closing without saving rolls back.
class Cargos final : public RegistroAcceso {
    Q_OBJECT
public:
    static void Mostrar(Session& session);
    static Cargos* cargado();

    explicit Cargos(Session& session);
    ~Cargos() override;
    bool Cargar();

    EditingController& controlador() { return *controlador_; }

private:
    void ConstruirListaPerfiles();
    void CargarCargos();
    void MostrarPerfilComun();
    void perfilElegido();
    Resultado GrabarCargos(db::TransactionGuard& ventana);
    ListRow fila(const DatosCargos::Cargo& cargo) const;

    EditingController* controlador_ = nullptr;
    DatosCargos::PerfilesDeCargos cargos_;
    std::vector<Opcion> perfiles_;
    // The choices since the last save: the profile chosen and the one the position held before.
    struct Eleccion {
        qint32 perfil;
        qint32 anterior;
    };
    QHash<qint32, Eleccion> pendientes_;
    QComboBox* cmbPerfil = nullptr;
};

} // namespace dovra
