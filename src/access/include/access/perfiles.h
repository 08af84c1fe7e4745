#pragma once

#include <access/registro_acceso.h>

namespace dovra {

// "Perfiles de usuario": the profiles, opened in the grant editor, created and deleted with their grants.
// The administrator profile is shown apart and never opened.
class Perfiles final : public RegistroAcceso {
    Q_OBJECT
public:
    static void Mostrar(Session& session);
    static Perfiles* cargado();

    explicit Perfiles(Session& session);
    bool Cargar();

    // Shows the profile as the grant editor saved it, where its row stands or at the end, as the only
    // selected row; with booBorrar, only takes its row out.
    void Actualizar(const QString& strCod, const QString& strDesc, bool booBorrar);

private:
    void CargarPerfiles();
    void NuevoPerfil();
    void MostrarPerfil();
    void BorrarPerfiles();
};

} // namespace dovra
