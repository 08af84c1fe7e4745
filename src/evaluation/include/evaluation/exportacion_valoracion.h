/*
 * Declares the evaluation list's export by binding the shared list export to its window and row
 * type. The private overrides are reached through the base class, not by callers of this one.
 */
#pragma once

#include <evaluation/incidencia_valorada.h>

#include <incidences/exportacion_lista_incidencias.h>

namespace dovra {

// A forward declaration is enough, as the window is just a template argument and a reference here;
// the source file includes its full header.
class ValorarIncidencias;

// The evaluation list's export (point 3): the incidences with their class, registrar, deciders and cost.
class ExportacionValoracion final
    : public ExportacionListaIncidencias<ValorarIncidencias, IncidenciaValorada> {
public:
    ExportacionValoracion(Session& session, ValorarIncidencias& lista)
        : ExportacionListaIncidencias(session, lista) {}

    qint32 puntoExportacion() const override { return 3; }
    QString mensajeProgreso() const override;
    QString mensajeErrorHojaSimple() const override;

    QList<Marca> Marcas() const override;
    FormatoHoja formatoHoja() const override;

private:
    db::Status leerGuardadas(db::Connection& conexion, std::vector<IncidenciaValorada>& todas) override;
    QVariantList valoresGuardada(const IncidenciaValorada& fila) const override;
    HojaListaIncidencias::Fila filaHoja(const IncidenciaValorada& fila, const QString& codigo) const override;
};

} // namespace dovra
