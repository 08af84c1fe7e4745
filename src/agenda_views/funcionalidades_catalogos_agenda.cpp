/*
 * Registers the agenda's catalogue and search windows under their function codes, along with the
 * picker of predefined annotations, so that callers can reach them without including these
 * classes.
 */
#include <agenda_views/funcionalidades_catalogos_agenda.h>

#include <agenda/servicios_agenda.h>
#include <agenda_views/anotaciones_predefinidas.h>
#include <agenda_views/anotaciones_predefinidas_sel.h>
#include <agenda_views/busqueda_anotaciones.h>
#include <agenda_views/categorias.h>
#include <agenda_views/estados.h>
#include <foundation/funcionalidades.h>

namespace dovra::Agenda {

void registrarCatalogosAgenda() {
    declararReferenciasCatalogosAgenda();
    registrarFuncionalidad(QStringLiteral("AGE_PRE"),
                           [](Session& session) { AnotacionesPredefinidas::Mostrar(session); });
    // The same codes, AGE_CAT and AGE_EST, appear in the Tabla descriptions, where they select the
    // write permission; the two places must agree.
    registrarFuncionalidad(QStringLiteral("AGE_CAT"), [](Session& session) { Categorias::Mostrar(session); });
    registrarFuncionalidad(QStringLiteral("AGE_EST"),
                           [](Session& session) { TiposEstado::Mostrar(session); });
    registrarFuncionalidad(QStringLiteral("AGE_BUS"),
                           [](Session& session) { BuscarAnotaciones::Mostrar(session); });
    // Unlike the windows above, the picker returns its result to the caller.
    registrarSelectorPredefinidas(
        [](Session& session, QWidget* sobre) { return AnotacionesPredefinidasSel::Elegir(session, sobre); });
}

} // namespace dovra::Agenda
