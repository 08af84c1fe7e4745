#pragma once

#include <db/status.h>

#include <QString>
#include <QTime>
#include <optional>
#include <vector>

namespace dovra::db {
class Connection;
}

// A user's predefined annotations (AGENOP): templates from which the annotation editor fills a new
// annotation. The catalogue writes them inside its transaction; the picker only reads.
namespace dovra::Predefinidas {

struct Predefinida {
    qint32 codigo = 0;
    QString descripcion;
    QString notas;
    std::optional<QTime> hora; // none: stored Null
    qint32 estado = 0;         // 0: none
    qint32 categoria = 0;      // 0: none
    bool privada = false;
    bool alerta = true;

    bool operator==(const Predefinida&) const = default;
};

// The user's rows in the order of their numbers, as this connection sees the file.
db::Status Cargar(db::Connection& conexion, const QString& usuario, std::vector<Predefinida>& filas);

// Adds the row under its number (taken from the counter "AGENOP", never 0) for the user.
db::Status Crear(db::Connection& conexion, const QString& usuario, const Predefinida& nueva);
// Writes the row again. It must still hold what the window read (leida): a row changed or deleted at
// another workstation meanwhile is refused (0x80040E38, or the deleted-record error), and so is a change
// whose commit finds other values stored.
db::Status Modificar(db::Connection& conexion, const Predefinida& leida, const Predefinida& nueva);
// Deletes the row; answers whether it stood (false when it was already gone).
db::Result<bool> Borrar(db::Connection& conexion, qint32 codigo);

// "H:MM" of a stored time, none for Null or a text that is no time.
std::optional<QTime> HoraGuardada(const QVariant& valor);

} // namespace dovra::Predefinidas
