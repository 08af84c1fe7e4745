/*
 * Declares the references of the supplier tables and then registers, under each functionality key,
 * the call that shows its window for a session: the supplier register, the evaluation types and
 * the accepted suppliers.
 */
#include <suppliers/funcionalidades_suppliers.h>

#include <foundation/funcionalidades.h>
#include <suppliers/proveedores.h>
#include <suppliers/proveedores_aceptados.h>
#include <suppliers/tipos_evaluacion.h>

namespace dovra::suppliers {

void registrarSuppliers() {
    declararReferenciasSuppliers();
    registrarFuncionalidad(QStringLiteral("FIC_PRO"),
                           [](Session& session) { Proveedores::Mostrar(session); });
    registrarFuncionalidad(QStringLiteral("FIC_TIE"),
                           [](Session& session) { TiposEvaluacion::Mostrar(session); });
    registrarFuncionalidad(QStringLiteral("RCA_RPA"),
                           [](Session& session) { ProveedoresAceptados::Mostrar(session); });
}

} // namespace dovra::suppliers
