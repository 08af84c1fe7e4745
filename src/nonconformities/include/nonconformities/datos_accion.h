#pragma once

#include <db/status.h>
#include <foundation/resultado.h>

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>

namespace dovra::db {
class Connection;
}

namespace dovra {

// One realisation of a corrective action: who carries it out and who verifies it, kept by code with the
// name shown, its planned end date and verification date (null when none) and the verification's result.
struct DatosRealizacion {
    QString realizador;
    QString nombreRealizador;
    QString verificador;
    QString nombreVerificador;
    QDate fechaPrevista;
    QDate fechaVerificacion;
    QString resultado;

    bool operator==(const DatosRealizacion&) const = default;
};

// One corrective action: its date (null only when the file held none), its closing date (null while it is
// open), the result of the investigation of causes, the action with its evidences, and its realisations in
// order.
struct DatosAccion {
    QDate fecha;
    QDate cierre;
    QString resultado;
    QString accion;
    QList<DatosRealizacion> realizaciones;

    bool operator==(const DatosAccion&) const = default;
};

// The keys of a non-conformity's stored actions and realisations: what the editor read or last wrote.
struct ClavesAcciones {
    QSet<qint32> acciones;
    QSet<qint32> realizaciones;

    bool operator==(const ClavesAcciones&) const = default;
};

// The corrective actions of one non-conformity, identified by its key pair (INC1COD, NOC1COD). The editor
// holds them in memory and every save replaces them all with new keys.
namespace AccionesCorrectivas {

// Reads the actions in key order and the realisations of each in key order, with the people's names
// joined, in two queries; keys answers every stored key of the non-conformity.
db::Status Leer(db::Connection& connection, qint32 incidencia, qint32 noConformidad,
                QList<DatosAccion>& acciones, ClavesAcciones& claves);

// What a save came to: the keys it wrote, or its failure (a key counter's own with its message).
using Grabacion = ResultadoCon<ClavesAcciones>;

// Inside the connection's open transaction: deletes the stored rows read (leidas) and inserts the actions
// and realisations in order, with keys taken as one block per counter through the main connection. A
// commit check refuses the commit (0x80040E38) unless, under the write lock, the non-conformity's stored
// keys are exactly the new ones: a save another editor committed since this one read leaves its rows, and
// this save is refused without deleting anything of them.
Grabacion Grabar(db::Connection& connection, db::Connection& principal, qint32 incidencia,
                 qint32 noConformidad, const ClavesAcciones& leidas, const QList<DatosAccion>& acciones);

// An action dated today, with empty texts, no closing date and no realisation.
DatosAccion AccionNueva();

} // namespace AccionesCorrectivas
} // namespace dovra
