#pragma once

#include <QDate>
#include <QString>
#include <QtGlobal>

namespace dovra {

// One non-conformity as the non-conformity list shows, filters, prints and exports it: an incidence that
// received a number, or an audit non-conformity, with the names its codes stand for and what its
// corrective actions say about it.
struct NoConformidadListada {
    qint32 numero = 0;     // NOC1NUM
    qint32 incidencia = 0; // INC1COD; 0 for an audit non-conformity
    qint32 auditoria = 0;  // NOC1COD; above 0 for an audit non-conformity
    QDate fecha;
    qint16 tipo = 0;
    QString origen;   // the name of the kind's origin, or an audit's origin text
    QString detector; // the detector's name, or an audit's detector text
    qint16 gravedad = 0;
    qint16 valoracionResponsable = 0; // 0: not rated
    qint16 valoracionGerente = 0;
    qint16 valoracionDecisor = 0;
    QDate fechaResponsable;
    QDate fechaGerente;
    QDate fechaDecisor;
    QString descripcion;
    QString solucion;
    QString claseCodigo;
    QString claseDescripcion;
    QString registrador;
    // Read only when the filter needs them (DatosNoConformidades::Agregados).
    qint32 acciones = 0; // corrective actions recorded
    // Among the actions without a closing date, the earliest of their latest verification dates (actions
    // without any verification date left out); null when there is none.
    QDate vencimiento;

    bool esAuditoria() const { return auditoria > 0; }
};

} // namespace dovra
