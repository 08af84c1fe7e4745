#pragma once

#include <nonconformities/no_conformidades_fila.h>

#include <db/status.h>

#include <QHash>
#include <QList>
#include <QPair>
#include <functional>
#include <vector>

namespace dovra::db {
class Connection;
}

// The non-conformity list's reads. Every value is bound; names, action counts and the verification dates
// come joined by one query, never read per row.
namespace dovra::DatosNoConformidades {

// The functionality of the non-conformity list.
QString Funcionalidad();

// What of the actions a read adds to each non-conformity; what is not asked for reads as none.
struct Agregados {
    bool acciones = false;     // NoConformidadListada::acciones
    bool vencimientos = false; // NoConformidadListada::vencimiento
};

// Every non-conformity, incidences and audits alike, the highest number first.
db::Status CargarNoConformidades(db::Connection& connection, const Agregados& agregados,
                                 std::vector<NoConformidadListada>& filas);
// The same, each handed to fila as it is read, nothing kept between rows; a failed read stops there.
db::Status CargarNoConformidades(db::Connection& connection, const Agregados& agregados,
                                 const std::function<void(NoConformidadListada&&)>& fila);
// The list's query with these aggregates, as CargarNoConformidades runs it.
QString ConsultaLista(const Agregados& agregados);

// A corrective action as the export writes it.
struct AccionExportada {
    QDate fecha;
    QDate cierre;
    QString resultado;
    QString accion;
};
// The non-conformity's key pair (INC1COD, NOC1COD).
using ClaveNoConformidad = QPair<qint32, qint32>;

// Every corrective action, by the key pair of its non-conformity, in the order of their keys.
db::Status CargarAcciones(db::Connection& connection,
                          QHash<ClaveNoConformidad, QList<AccionExportada>>& acciones);

} // namespace dovra::DatosNoConformidades
