#pragma once

#include <customers/cliente_fila.h>
#include <customers/datos_clientes.h>
#include <db/status.h>
#include <reports/importar_hoja.h>

#include <QStringList>
#include <vector>

namespace dovra {
struct Session;
}

// Customers from an Excel sheet (sheet "Hoja1", columns A to Q, as reports::LeerHojaImportacion reads
// it): every row whose code is not stored yet becomes a customer.
namespace dovra::ImportacionClientes {

// The columns of the sheet, A to Q.
inline constexpr int kColumnas = 17;

// The customers the rows add, in the sheet's order: a code already stored (or met in an earlier row),
// without regard to case, is passed over. Texts are cut to their column's width; the principal (column
// N, its first 100 characters) is looked up by name among the customers stored before the import; P and
// Q are read as dates, Null when they hold none. A code longer than 20 characters fails the import.
db::Status ClientesNuevos(const std::vector<reports::FilaHoja>& filas, const QStringList& codigosGuardados,
                          const std::vector<DatosClientes::Opcion>& guardados,
                          std::vector<ClienteFila>& nuevos);

// Adds the new customers of the rows in one transaction of its own on the connection: all of them or,
// when anything fails, none. The stored codes and names are read once, before the rows are looked at.
db::Status Importar(Session& session, db::Connection& connection, const std::vector<reports::FilaHoja>& filas,
                    std::vector<ClienteFila>& nuevos);

} // namespace dovra::ImportacionClientes
