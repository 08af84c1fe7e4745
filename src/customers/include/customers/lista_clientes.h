#pragma once

#include <customers/cliente_fila.h>
#include <db/status.h>
#include <foundation/register_model.h>

#include <QHash>
#include <QIcon>
#include <QList>

// What the customer list and picker show of each customer: columns, rows and their pictures.
namespace dovra::db {
class Connection;
}

namespace dovra::ListaClientes {

// The cells of the list's rows, by position; the Excel and vCard exports read them.
enum Columna {
    kCodigo,
    kNombre,
    kDireccion,
    kPersona,
    kTelefono,
    kFax,
    kCodigoPostal,
    kProvincia,
    kPoblacion,
    kNif,
    kCuenta,
    kEmail,
    kWeb,
    kPrincipal,
    kObservaciones,
    kAlta,
    kBaja,
    kColumnas
};

// The register's columns: the code sorts as a number (padded to 20), the dates by their date.
QList<ListColumn> Columnas();
// The picker's: code, name, province, town and registration date.
QList<ListColumn> ColumnasSeleccion();

// "BAJA" for a retired customer, "CLIENTE" for an active one.
QString Imagen(const QDate& baja);
// The two pictures, each in the small and the large sizes of the list's views.
QHash<QString, QIcon> Imagenes();

// The register's rows of every customer, read from the database straight into them: the rows
// DatosClientes::CargarClientes reads, in its order, each as Fila makes it.
db::Status CargarFilas(db::Connection& connection, std::vector<ListRow>& filas);

// A customer's row in the register and in the picker.
ListRow Fila(const ClienteFila& cliente);
ListRow FilaSeleccion(const ClienteFila& cliente);
// The register's row of a customer retired (baja set) or reinstated (baja null).
ListRow ConBaja(ListRow fila, const QDate& baja);

} // namespace dovra::ListaClientes
