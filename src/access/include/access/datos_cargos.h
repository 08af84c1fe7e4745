#pragma once

#include <db/recordset.h>
#include <db/status.h>

#include <QHash>
#include <QString>
#include <vector>

namespace dovra::db {
class Connection;
}

// The default profile of each job position (ACCCAR.PER2COD), the only column of the positions that the
// users subsystem writes.
namespace dovra::DatosCargos {

QString Funcionalidad();

struct Cargo {
    qint32 codigo = 0;
    QString descripcion;
    qint32 perfil = 0; // 0 when the position has none (Null included)
};

// The positions as the window's transaction sees them, in code order; each choice of a profile is
// written into that transaction, on the row as it was read when the choice was made, so that a position
// another workstation changes before the save makes the save fail instead of being overwritten.
class PerfilesDeCargos {
public:
    db::Status Leer(db::Connection& connection);
    const std::vector<Cargo>& cargos() const { return cargos_; }

    // Reads the positions again, to find those deleted meanwhile.
    db::Status Releer();
    // The position as last read or chosen; null when it is not there.
    const Cargo* Buscar(qint32 cargo) const;
    // Writes the profile as the position's default.
    db::Status Elegir(qint32 cargo, qint32 perfil);

private:
    db::Status copiar();

    db::Recordset filas_;
    std::vector<Cargo> cargos_;
    QHash<qint32, int> posicion_;
};

} // namespace dovra::DatosCargos
