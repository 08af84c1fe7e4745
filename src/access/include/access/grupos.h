#pragma once

#include <access/registro_acceso.h>

namespace dovra {

// "Grupos y departamentos": the groups of employees and the departments, opened in the group detail, and
// deleted with their memberships.
class Grupos final : public RegistroAcceso {
    Q_OBJECT
public:
    static void Mostrar(Session& session);
    static Grupos* cargado();
    // The caption the group detail looks for.
    static QString Titulo();

    explicit Grupos(Session& session);
    bool Cargar();

    // Shows the record as the detail saved it, where its row stands or at the end, as the only selected row.
    void Actualizar(qint32 lonCod, const QString& strDes, bool booDepto);

private:
    void addLegend();
    void CargarGrupos();
    void NuevoGrupo();
    void MostrarGrupo();
    void BorrarGrupos();
};

} // namespace dovra
