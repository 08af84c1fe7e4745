#pragma once

#include <agenda/regla_repeticion.h>
#include <agenda/wall_time.h>

#include <db/status.h>

#include <QString>
#include <optional>

namespace dovra::db {
class Recordset;
}

namespace dovra::Agenda {

// One annotation (a row of AGENOT) as the editor reads and writes it. The rule's start is the
// annotation's day and time. The alert poll's stamps (NOTTINF, NOTTINA) are not part of it: no editor reads
// or writes them.
struct Anotacion {
    qint32 codigo = 0;
    QString descripcion;
    QString notas;
    bool privada = false;
    bool alerta = true;
    std::optional<WallTime> aviso; // the advance alert; never while the annotation recurs
    qint32 estado = 0;             // 0: no state
    qint32 categoria = 0;          // 0: no category
    QString propietario;           // the owner's user code; "" when none
    ReglaRepeticion regla;         // regla.inicio is the annotation's moment (NOTTDAT)
    qint32 voz = 0;                // the voice note's MENVOZ row; 0 when none

    const WallTime& fecha() const { return regla.inicio; }
    bool periodica() const { return regla.intFrecuencia > ReglaRepeticion::kNinguna; }
};

// The editor's record by its key (one bound parameter).
QString ConsultaAnotacion();
// The current row of a record set opened with that query; false when a column that always holds a value
// is Null or unreadable.
bool LeerAnotacion(const db::Recordset& registro, Anotacion& anotacion);
// Assigns every column of the editor's record (the key too for a new row). An existing row's voice note is
// written only when the annotation has one, so a save that made no recording keeps the stored one.
db::Status EscribirAnotacion(db::Recordset& registro, const Anotacion& anotacion, bool nueva);

// The key counter of the annotations.
QString ContadorAnotaciones();

} // namespace dovra::Agenda
