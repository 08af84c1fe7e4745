#pragma once

#include <access/borrado_referencias.h>
#include <access/empleado_fila.h>
#include <db/status.h>
#include <foundation/resultado.h>
#include <personnel/filas_dependientes.h>

#include <QStringList>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace dovra {
struct Session;
}

namespace dovra::db {
class Connection;
class Recordset;
} // namespace dovra::db

// The data of the job positions (ACCCAR) and their tasks (ACCTAR): the position list and the
// requirements sheet hold no SQL.
namespace dovra::DatosPuestos {

// The functionality of the list and the sheet: its write grant is asked again by every change.
QString Funcionalidad();

// Every position, code and name, in code order (the order they were created in).
db::Status CargarCargos(db::Connection& connection, std::vector<Opcion>& cargos);

// Deletes the positions given (code and name) with their tasks, in one transaction; a position that an
// employee or a position-history line refers to is refused through avisar and stays.
BorradoReferencias::Resultado BorrarCargos(Session& session, db::Connection& connection,
                                           const std::vector<std::pair<QString, QString>>& filas,
                                           const std::function<void(const QString& mensaje)>& avisar);

// One position as the sheet edits it. Codes of other records are 0 for none.
struct Cargo {
    QString CARCDES;
    qint32 GRU2COD = 0; // its department
    qint32 CAR2COD = 0; // the position it reports to
    QString CARCCEA;
    QString CARCRFA;
    QString CARCEXR;
    QString CARCCAP;
    QString CARCOBS;
    bool operator==(const Cargo&) const = default;
};

// The sheet's record: the columns of Cargo of the position whose code is its one bound parameter.
QString ConsultaCargo();
Cargo LeerFila(const db::Recordset& registro);

// The tasks of a position, as the sheet read or last saved them: key and description, in key order.
FilasDependientes::Tabla TablaTareas();
db::Status LeerTareas(db::Connection& connection, qint32 cargo, QList<FilasDependientes::Fila>& tareas);

// The departments (groups marked as such) in name order; the position's own department is added at the
// end when its group is no longer one, so that a save keeps it.
db::Status CargarDepartamentos(db::Connection& connection, qint32 propio, std::vector<Opcion>& departamentos);
// The positions a position may report to: every other one, in code order.
db::Status CargarDependencias(db::Connection& connection, qint32 cargo, std::vector<Opcion>& cargos);

struct Grabacion {
    qint32 codigo = 0;
    std::optional<Cargo> leido; // none for a new position
    Cargo cargo;
    QList<FilasDependientes::Fila> tareasLeidas;
    QStringList tareas;
};

// Writes the position (a new row with its key, or the row read if it is still as it was read) and
// rewrites its tasks, in a transaction of its own: nested in the caller's when it holds one, whose commit
// then applies them (the sheet commits its own, VentanaFicha::Confirmar), applied at once otherwise. A
// refused or failed save undoes only its own writes. Answers the
// tasks as written, for the next save to compare with.
ResultadoCon<QList<FilasDependientes::Fila>> GrabarCargo(Session& session, db::Connection& connection,
                                                         const Grabacion& grabacion);

} // namespace dovra::DatosPuestos
