#pragma once

#include <nonconformities/datos_no_conformidades.h>

#include <incidences/exportacion_lista_incidencias.h>

#include <QHash>

namespace dovra {

class NoConformidades;

// The non-conformity list's export (point 4): each non-conformity with its corrective actions and
// deciders.
class ExportacionNoConformidades final
    : public ExportacionListaIncidencias<NoConformidades, NoConformidadListada> {
public:
    ExportacionNoConformidades(Session& session, NoConformidades& lista)
        : ExportacionListaIncidencias(session, lista) {}

    qint32 puntoExportacion() const override { return 4; }
    QString mensajeProgreso() const override;
    QString mensajeErrorHojaSimple() const override;

    // The markers of the non-conformity, of its first three actions and of its deciders; then the four
    // markers of each further action the template shows.
    QList<Marca> Marcas() const override;
    ErrorInfo RellenarPlantilla(reports::HojaExcel& hoja, bool insertar,
                                reports::ProgresoExportacion& progreso) override;
    FormatoHoja formatoHoja() const override;

private:
    db::Status leerGuardadas(db::Connection& conexion, std::vector<NoConformidadListada>& todas) override;
    QVariantList valoresGuardada(const NoConformidadListada& fila) const override;
    HojaListaIncidencias::Fila filaHoja(const NoConformidadListada& fila,
                                        const QString& codigo) const override;

    QHash<DatosNoConformidades::ClaveNoConformidad, QList<DatosNoConformidades::AccionExportada>> acciones_;
    qsizetype accionesMarcadas_ = 3; // the actions whose markers the template holds, the first three always
};

} // namespace dovra
