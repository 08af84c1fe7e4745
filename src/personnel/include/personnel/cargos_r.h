#pragma once

#include <access/registro_acceso.h>

namespace dovra {

// "Cargos": the company's job positions, opened in their requirements sheet, created and deleted with
// their tasks.
class CargosR final : public RegistroAcceso {
    Q_OBJECT
public:
    static void Mostrar(Session& session);
    static CargosR* cargado();

    explicit CargosR(Session& session);
    bool Cargar();

    // Shows position lonCod with the name strDes where its row stands, or at the end, as the only selected
    // row.
    void Actualizar(qint32 lonCod, const QString& strDes);

private:
    void CargarCargos();
    void AbrirCargo();
    void NuevoCargo();
    void BorrarCargos();
};

} // namespace dovra
