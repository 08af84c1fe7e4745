#pragma once

#include <access/empleado_fila.h>
#include <access/employee_commit.h>
#include <db/status.h>
#include <foundation/resultado.h>

#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace dovra {
struct Session;
}

namespace dovra::db {
class Connection;
class Recordset;
} // namespace dovra::db

// The data of the users register and the user-account card: every read and write of ACCUSU and of the
// rows that belong to an employee. The windows hold no SQL; they hand their pooled connection in.
namespace dovra::DatosUsuarios {

// The functionality of the register and the card: its write grant is asked again by every change.
QString Funcionalidad();

// The query of every employee in code order, as the lists of employees show them: the code, then the
// fields of ListaUsuarios::Columnas() in their order (position and profile by their descriptions, dates
// as "YYYY-MM-DD", Null where a date does not read as one), then USUBUSU.
QString ConsultaListado();
// The card's record: the columns of EmpleadoFila of the employee whose code is its one bound parameter.
QString ConsultaEmpleado();
// One employee; fila is left empty when no row has that code.
db::Status LeerEmpleado(db::Connection& connection, const QString& codigo, std::optional<EmpleadoFila>& fila);

// The card's lists, code and description, in the order of their descriptions.
db::Status CargarCargos(db::Connection& connection, std::vector<Opcion>& cargos);
db::Status CargarPerfiles(db::Connection& connection, std::vector<Opcion>& perfiles);
// The default profile of a position (ACCCAR.PER2COD), read as committed; 0 when it has none, when the
// position or its profile is not found, or when the question fails.
qint32 PerfilDeCargo(Session& session, qint32 cargo);

// One save of the card.
struct Grabacion {
    // The row as the card read it, for an existing employee; none for a new one. A row changed or
    // deleted at another workstation since it was read is not overwritten: the save is told.
    std::optional<EmpleadoFila> leida;
    EmpleadoFila fila;
    // The password typed into the card since it was read; empty when none was, which keeps the stored
    // one (a new employee then has none).
    QString contrasena;
};

// Checks the write grant, the card's fields and the account rules, and writes the employee and his
// position-history line into the card's open transaction, on its pooled connection; an existing
// employee's save arms commit with the administrator rule. The card then ends its transaction with what
// this answered (commit.end): a refused or failed save leaves nothing of it there, and the card may try
// again.
Resultado GrabarEmpleado(Session& session, db::Connection& connection, const Grabacion& grabacion,
                         EmployeeCommit& commit);

// Called with the message of each selected row that a command refuses, as it refuses it; the command
// goes on with the next row.
using AvisoRechazo = std::function<void(const QString& mensaje)>;

// The register's commands run one transaction of their own on its pooled connection, which holds none
// when they begin.

// Deletes the employees with the rows that belong to them, in one transaction on the connection: all
// of them, or nothing when the command fails. When done, answers the codes to take out of the list: the
// deleted ones and those another workstation had deleted already. funcionalidad names the window's grant
// (the users register's or the employee list's).
ResultadoCon<QStringList> BorrarEmpleados(Session& session, db::Connection& connection,
                                          const QString& funcionalidad, const QStringList& codigos,
                                          const AvisoRechazo& avisar);

// Retires the active employees among those given and reinstates the retired ones, in one transaction;
// when done, answers the change of each row the list shows differently.
struct CambioBaja {
    QString codigo;
    bool borrado = false; // another workstation had deleted him: take the row out of the list
    QDate baja;           // the new leaving date; null when reinstated
    bool usuario = false;
};
ResultadoCon<std::vector<CambioBaja>> DarDeBaja(Session& session, db::Connection& connection,
                                                const QString& funcionalidad, const QStringList& codigos,
                                                const AvisoRechazo& avisar);

} // namespace dovra::DatosUsuarios
