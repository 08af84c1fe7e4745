/*
 * Loads the incidences and their deciders' names over the session's connection and joins the two
 * by incidence number into rows of plain text.
 */
#include "sample_import.h"

#include <evaluation/datos_valoracion.h>
#include <foundation/lookups.h>
#include <foundation/session.h>
#include <incidences/datos_decisores.h>

#include <QHash>
#include <gtest/gtest.h>
#include <vector>

namespace dovra::test {
namespace {

QString day(const QDate& date) {
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// Zero and negative values give an empty cell: 3 becomes "3", 0 becomes "".
QString valuation(qint16 value) {
    return value > 0 ? QString::number(value) : QString();
}

} // namespace

// The checks are EXPECT, since ASSERT needs a void function: a failed load fails the test but
// still returns the rows built.
QList<QStringList> sampleIncidenceRows(Session& session) {
    std::vector<IncidenciaValorada> incidences;
    QHash<qint32, QString> deciders;
    EXPECT_TRUE(DatosValoracion::CargarIncidencias(session.cnnConexion, 0, {}, incidences).ok());
    EXPECT_TRUE(DatosDecisores::NombresDecisores(session.cnnConexion, deciders).ok());
    QList<QStringList> rows;
    for (const IncidenciaValorada& i : incidences) {
        // Without a code the cell stays empty, rather than starting with a stray space.
        const QString incidenceClass =
            i.claseCodigo.isEmpty() ? QString() : i.claseCodigo + QLatin1Char(' ') + i.claseDescripcion;
        // Cells go by position: the first is column B, the sixteenth column Q. An incidence
        // missing from deciders gets an empty name.
        rows << QStringList{day(i.fecha),
                            i.origenNombre,
                            i.detectorNombre,
                            valuation(i.gravedad),
                            valuation(i.valoracionResponsable),
                            day(i.fechaResponsable),
                            valuation(i.valoracionGerente),
                            day(i.fechaGerente),
                            Consultas::NombreTipoIncidencia(i.tipo),
                            i.descripcion,
                            i.solucion,
                            incidenceClass,
                            i.registradorNombre,
                            deciders.value(i.numero),
                            valuation(i.valoracionDecisor),
                            day(i.fechaDecisor)};
    }
    EXPECT_FALSE(rows.isEmpty());
    return rows;
}

} // namespace dovra::test
