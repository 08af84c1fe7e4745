#pragma once

#include <QDate>
#include <QString>
#include <QtGlobal>

namespace dovra {

// One incidence as the evaluation list shows, filters, prints and exports it: its codes and, joined by
// the query, the names they stand for.
struct IncidenciaValorada {
    qint32 numero = 0;
    QDate fecha;
    qint16 tipo = 0;
    QString origenCodigo; // the column of its kind: CLI2COD, PRO2COD or USU2COD; empty for other kinds
    QString origenNombre;
    QString detectorCodigo;
    QString detectorNombre;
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
    QString registradorNombre;
    QString coste;
};

} // namespace dovra
