#pragma once

#include <db/status.h>
#include <foundation/register_model.h>
#include <suppliers/proveedor_fila.h>

#include <QHash>
#include <QIcon>
#include <vector>

namespace dovra::db {
class Connection;
}

// The rows of the supplier list: its columns, its pictures and one row per supplier, the type
// descriptions taken from one map read with the list.
namespace dovra::ListaProveedores {

// The folder of the subsystem's pictures.
QString Carpeta();

QList<ListColumn> Columnas();
QHash<QString, QIcon> Imagenes();
// "ACTIVO" or "BAJA".
QString Imagen(const QDate& baja);
ListRow Fila(const ProveedorFila& proveedor, const QHash<qint32, QString>& tipos);
// A row with its leaving date changed.
ListRow ConBaja(ListRow fila, const QDate& baja);
// Every supplier, in code order.
db::Status CargarFilas(db::Connection& connection, std::vector<ListRow>& filas);

// The cells of a row, by column.
enum Columna {
    kCodigo,
    kNombre,
    kPersona,
    kTelefono,
    kFax,
    kDireccion,
    kCodigoPostal,
    kProvincia,
    kPoblacion,
    kNif,
    kEmail,
    kWeb,
    kObservaciones,
    kAlta,
    kBaja,
    kTipo,
    kSuministrados,
};

} // namespace dovra::ListaProveedores
