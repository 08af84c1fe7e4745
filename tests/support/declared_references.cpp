#include <access/funcionalidades_access.h>
#include <agenda/funcionalidades_agenda.h>
#include <agenda_views/funcionalidades_catalogos_agenda.h>
#include <customers/funcionalidades_customers.h>
#include <incidences/funcionalidades_incidences.h>
#include <messaging/funcionalidades_mensajeria.h>
#include <nonconformities/funcionalidades_nonconformities.h>
#include <reports/plantillas_registro.h>
#include <suggestions/funcionalidades_sugerencias.h>
#include <suppliers/funcionalidades_suppliers.h>
#include <training/funcionalidades_formacion.h>

namespace dovra::test {
namespace {

// The references every register declares as the program registers it, declared before the first test:
// a delete tested in one register meets the references of the registers above it, as in the program.
// Nothing refers to this file: the build links it whole into the test programs that need it.
[[maybe_unused]] const bool kDeclared = [] {
    access::declararReferenciasAccess();
    customers::declararReferenciasCustomers();
    reports::declararReferenciasPlantillas();
    suppliers::declararReferenciasSuppliers();
    incidences::declararReferenciasIncidences();
    nonconformities::declararReferenciasNoConformidades();
    suggestions::declararReferenciasSugerencias();
    training::declararReferenciasFormacion();
    Mensajeria::declararReferenciasMensajeria();
    Agenda::declararReferenciasAgenda();
    Agenda::declararReferenciasCatalogosAgenda();
    return true;
}();

} // namespace
} // namespace dovra::test
