#pragma once

#include <access/empleado_fila.h>
#include <access/employee_commit.h>
#include <db/status.h>
#include <foundation/resultado.h>
#include <personnel/filas_dependientes.h>

#include <QDate>
#include <optional>
#include <vector>

namespace dovra {
struct Session;
}

namespace dovra::db {
class Connection;
}

// The data of an employee's qualification record: his personal data in ACCUSU, his titles (ACCTIT), the
// courses of the training plan in which he was evaluated and his position history (ACCHDC).
namespace dovra::DatosCualificacion {

// The functionality of the employee list and the record: its write grant is asked again by every save.
QString Funcionalidad();

// A course of the plan in which the employee was evaluated: never changed here.
struct Curso {
    qint32 codigo = 0;
    QString descripcion;
    QString observaciones;
    QDate inicio;
    QDate fin;
    bool evidencia = false;
};
// The evaluated courses of the employee (a score above 0), by start date and number; an attendance marked
// absent is no training, whatever its score.
db::Status LeerCursos(db::Connection& connection, const QString& codigo, std::vector<Curso>& cursos);

// ACCTIT: key, then TITCDES, TITCOBS, TITBADE, TITBANT, TITDINI, TITDFIN. ACCHDC: key, then CAR2COD,
// HDCDINI, HDCDFIN. Both in start date order.
FilasDependientes::Tabla TablaTitulos();
FilasDependientes::Tabla TablaHistorico();

// A position, its name and the name of its department or group.
struct Puesto {
    qint32 codigo = 0;
    QString nombre;
    QString departamento;
};
// Every position in code order, the department joined in the query.
db::Status CargarPuestos(db::Connection& connection, std::vector<Puesto>& puestos);

// One save of the record.
struct Grabacion {
    std::optional<EmpleadoFila> leida; // the row as read or last saved; none for a new employee
    EmpleadoFila fila;
    QList<FilasDependientes::Fila> titulosLeidos;
    QList<FilasDependientes::Fila> historicoLeido;
    QList<QVariantList> titulos;   // TablaTitulos' columns after the key
    QList<QVariantList> historico; // TablaHistorico's columns after the key
};

// The employee's titles and history as written, for the next save to compare with.
struct Escritas {
    QList<FilasDependientes::Fila> titulos;
    QList<FilasDependientes::Fila> historico;
};

// Checks the grant, the new code and the leaving date (nobody gives himself one, and the last
// administrator keeps none), and writes into the record's open transaction the employee's row (a new one,
// or the row read if it is still as it was read) and his titles and history; a leaving date given to an
// administrator arms commit with the administrator rule. The record then ends its transaction with what
// this answered (commit.end): a refused or failed save leaves nothing of it there.
ResultadoCon<Escritas> Grabar(Session& session, db::Connection& connection, const Grabacion& grabacion,
                              DatosUsuarios::EmployeeCommit& commit);

} // namespace dovra::DatosCualificacion
