#pragma once

#include <db/status.h>
#include <suppliers/proveedor_fila.h>

#include <QHash>
#include <QString>
#include <optional>
#include <vector>

namespace dovra::db {
class Connection;
class Recordset;
} // namespace dovra::db

// Every read and write of KALPRO and KALTIE. The windows hold no SQL: they hand in their connection (the
// pooled one of an editing window, the main one of a window that only reads). Every value is bound.
namespace dovra::DatosProveedores {

// The functionalities whose write grants the changes ask again.
QString Funcionalidad();      // the register and the card
QString FuncionalidadTipos(); // the evaluation types

// The card's record by its code, one bound parameter.
QString ConsultaFicha();
ProveedorFila Leer(const db::Recordset& proveedor);
// Assigns the columns the card and the import write; the code only to a new record.
db::Status Escribir(db::Recordset& proveedor, const ProveedorFila& fila, bool nuevo);

// Every supplier in code order; the active ones; the accepted ones (a type, products and no leaving date).
db::Status CargarProveedores(db::Connection& connection, std::vector<ProveedorFila>& filas);
db::Status CargarActivos(db::Connection& connection, std::vector<ProveedorFila>& filas);
db::Status CargarAceptados(db::Connection& connection, std::vector<ProveedorFila>& filas);

// The evaluation types in code order, and their descriptions by code, read once for a whole list.
db::Status CargarTipos(db::Connection& connection, std::vector<TipoEvaluacion>& tipos);
QHash<qint32, QString> DescripcionesTipos(const std::vector<TipoEvaluacion>& tipos);

// The greatest numeric value among the codes plus one (codes 9 and 10 give 11, "12AB" counts as 12);
// the read's failure when the codes cannot be read, nothing when the next number does not fit in 32 bits.
db::Result<std::optional<qint32>> ProponerCodigo(db::Connection& connection);
// Whether another supplier (another code; for an empty code, any) has the name, and whether a supplier
// has the code, compared as the database compares texts; the read's failure when the question fails.
db::Result<bool> NombreEnUso(db::Connection& connection, const QString& codigo, const QString& nombre);
db::Result<bool> CodigoEnUso(db::Connection& connection, const QString& codigo);
// Whether a declared reference finds the supplier (an incidence names it); nothing when the check cannot
// be made (the incidence table missing among the causes).
db::Result<bool> Referenciado(db::Connection& connection, const QString& codigo);

// Deletes the supplier; answers whether it stood (false when another workstation deleted it first).
db::Result<bool> Borrar(db::Connection& connection, const QString& codigo);
// Retires an active supplier today or reinstates a retired one; answers the new leaving date (null when
// reinstated), nothing when the supplier no longer exists.
db::Result<std::optional<QDate>> CambiarBaja(db::Connection& connection, const QString& codigo);
// Adds a new supplier as the import reads it.
db::Status Insertar(db::Connection& connection, const ProveedorFila& fila);

} // namespace dovra::DatosProveedores
