#pragma once

#include <db/status.h>

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

namespace dovra::db {
class Connection;
class Recordset;
} // namespace dovra::db

namespace dovra {
struct Session;
}

namespace dovra::HojaIncidencias {
class NombresCodigos;
}

// The reads and writes of the incidence entry window. Every value is bound.
namespace dovra::DatosAltaIncidencia {

// The counter of the incidence numbers.
QString Contador();
// The functionality that opens the window for a kind (1 customer claim, 2 supplier incidence, 3 internal
// incidence), and the help key every kind shares.
QString Funcionalidad(qint16 tipo);
QString ClaveAyuda();
// The title of the window's band for a kind.
QString Titulo(qint16 tipo);

// The incidence by its number (one bound parameter).
QString ConsultaRegistro();

// An entry of the detector or origin list: the record's code and the text shown.
struct Entrada {
    QString codigo;
    QString texto;
};
// The text of an origin entry: code, a blank and name for customers and suppliers, the name for employees.
QString TextoOrigen(qint16 tipo, const QString& codigo, const QString& nombre);
// The name of a stored incidence's origin of a kind from 1 to 3: its customer's, supplier's or employee's.
QString NombreOrigen(Session& session, const db::Recordset& incidencia, qint16 tipo);
// The active employees, by name.
db::Status CargarDetectores(db::Connection& connection, std::vector<Entrada>& entradas);
// The active customers, suppliers or employees by kind, by the text shown.
db::Status CargarOrigenes(db::Connection& connection, qint16 tipo, std::vector<Entrada>& entradas);
// Every employee, with a leaving date or without, by name: the names a sheet gives its deciders.
db::Status CargarEmpleados(db::Connection& connection, HojaIncidencias::NombresCodigos& empleados);
// Whether the origin's record still exists (withdrawn or not); nothing when the read failed.
std::optional<bool> ExisteOrigen(db::Connection& connection, qint16 tipo, const QString& codigo);

// What the window saves.
struct DatosAlta {
    qint16 tipo = 0;
    QDate fecha;
    QString origen;   // the origin's code; empty: none chosen
    QString detector; // the detector's code; empty: none
    int gravedad = 0; // 1 to 5; 0: none chosen
    QString descripcion;
    QString solucion;
};
// The first check the fields fail, in the order the window tells them; empty when they pass. Blanks count
// as a text.
QString Validar(const DatosAlta& datos, const QDate& hoy);

// Assigns the row's columns: the key, registration and zero numbers on its insert, the rest on every save.
db::Status Escribir(db::Recordset& registro, const DatosAlta& datos, bool nueva, qint32 numero,
                    const QString& usuario, const QDateTime& ahora);

} // namespace dovra::DatosAltaIncidencia
