/*
 * Imports customers from a workbook by giving importRegisterWorkbook the steps to store the rows,
 * to show the new customers and to reload the list.
 */
#include <customers/clientes.h>

#include <customers/importar_clientes.h>
#include <customers/lista_clientes.h>
#include <customers/mensajes_clientes.h>
#include <foundation/register_list.h>
#include <reports/register_import.h>

// The register's import of customers from an Excel sheet.
namespace dovra {

void Clientes::ImportarExcel() {
    // Both lambdas share this local by reference: the storing step fills it and the showing step
    // appends its customers to the list. They must therefore not be called after this method
    // returns.
    std::vector<ClienteFila> nuevos;
    reports::importRegisterWorkbook(
        *this, {.grant = permiso_,
                .columns = ImportacionClientes::kColumnas,
                .progress = MensajesClientes::ProgresoImportar(),
                .failure = MensajesClientes::ErrorImportar(),
                .store =
                    [this, &nuevos](const std::vector<reports::FilaHoja>& filas) {
                        return ImportacionClientes::Importar(session_, connection(), filas, nuevos);
                    },
                .shown =
                    [this, &nuevos] {
                        for (const ClienteFila& cliente : nuevos) {
                            lvwVista->model().append(ListaClientes::Fila(cliente));
                        }
                    },
                .reload = [this] { CargarClientes(); }});
}

} // namespace dovra
