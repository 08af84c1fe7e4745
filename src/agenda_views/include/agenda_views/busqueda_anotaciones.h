#pragma once

#include <agenda_views/busqueda_filtro.h>
#include <agenda_views/categorias_estados_datos.h>
#include <foundation/pooled_connection.h>
#include <foundation/window_base.h>
#include <reports/propietario_informe.h>

#include <QWidget>
#include <optional>

class QButtonGroup;
class QComboBox;
class QLineEdit;

namespace dovra {

struct Session;
class OptionalDateEdit;
class RegisterCommands;
class RegisterList;

// "Buscar anotaciones" (AGE_BUS): the annotations the user may see that match a filter, one row each (a
// recurring one at the start of its rule), opened in the annotation editor and printed as "LISTADO DE
// ANOTACIONES". Only a user whose grant has special privilege 1 searches other users' annotations; every
// other user searches his own, which the query itself keeps him to.
class BuscarAnotaciones final : public WindowBase<QWidget>, public reports::PropietarioInforme {
    Q_OBJECT
public:
    static void Mostrar(Session& session);
    static BuscarAnotaciones* cargado();

    explicit BuscarAnotaciones(Session& session);
    ~BuscarAnotaciones() override;

    // Takes the pooled connection, reads the grant and fills the combos; false without a connection.
    bool Cargar();

    RegisterList& lista() { return *lvwVista; }
    RegisterCommands& comandos() { return *comandos_; }

    // EjecutarBusqueda: the filter as the controls hold it, then the list again from the database.
    void EjecutarBusqueda();
    // MostrarDetalle: the selected annotation in an editor of its own, unless it is gone meanwhile.
    void MostrarDetalle();
    void ImprimirListado();

    void ImprimirInforme() override;
    void DibujarInforme(reports::Imprimir& imp) override;

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void CargarUsuarios();
    void CargarCombos();
    BusquedaAnotaciones::Filtro LeerFiltro() const;
    void CargarLista();
    void ImprimirTitulosColumnas(reports::Imprimir& imp);

    Session& session_;
    std::optional<Conexion::PooledConnection> conexion_;
    bool booEscritura_ = false;
    qint16 intEspecial_ = -1;
    bool booPrimeraActivacion_ = true;
    BusquedaAnotaciones::Filtro filtro_;

    OptionalDateEdit* dtpFechaDesde = nullptr;
    OptionalDateEdit* dtpFechaHasta = nullptr;
    OptionalDateEdit* dtpAvisoDesde = nullptr;
    OptionalDateEdit* dtpAvisoHasta = nullptr;
    QComboBox* cmbUsuario = nullptr;
    QComboBox* cmbEstado = nullptr;
    QComboBox* cmbCategoria = nullptr;
    QLineEdit* txtDesc = nullptr;
    QButtonGroup* optNotas = nullptr;
    QButtonGroup* optVoz = nullptr;
    RegisterList* lvwVista = nullptr;
    RegisterCommands* comandos_ = nullptr;
};

} // namespace dovra
