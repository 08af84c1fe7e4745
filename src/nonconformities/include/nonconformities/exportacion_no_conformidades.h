#pragma once

#include <nonconformities/datos_no_conformidades.h>

#include <reports/exportar_plantilla.h>

#include <QHash>

namespace dovra {

struct Session;
class NoConformidades;

// The non-conformity list's export (point 4), in the list's order: one band of a template per row, each
// non-conformity with its corrective actions and deciders read again from the database once for the
// whole export, or one row of the plain sheet with what the list shows.
class ExportacionNoConformidades final : public reports::OrigenLista {
public:
    ExportacionNoConformidades(Session& session, NoConformidades& lista) : session_(session), lista_(lista) {}

    QWidget* ventana() const override;
    qint32 puntoExportacion() const override { return 4; }
    QString mensajeProgreso() const override;
    QString mensajeErrorHojaSimple() const override;

    // The markers of the non-conformity, of its first three actions and of its deciders; then the four
    // markers of each further action the template shows.
    QList<Marca> Marcas() const override;
    qint32 filas() override;
    ErrorInfo ValoresFila(qint32 fila, bool& encontrada, QVariantList& valores) override;
    ErrorInfo RellenarPlantilla(reports::HojaExcel& hoja, bool insertar,
                                reports::ProgresoExportacion& progreso) override;

    ErrorInfo EscribirCabecera(spreadsheet::Worksheet& hoja) override;
    ErrorInfo EscribirPaso(spreadsheet::Worksheet& hoja, qint32 paso) override;
    ErrorInfo FormatearHoja(spreadsheet::Worksheet& hoja) override;

private:
    ErrorInfo leer();

    Session& session_;
    NoConformidades& lista_;
    bool leidas_ = false;
    QHash<qint32, NoConformidadListada> guardadas_; // the non-conformities as the database holds them now
    QHash<DatosNoConformidades::ClaveNoConformidad, QList<DatosNoConformidades::AccionExportada>> acciones_;
    QHash<qint32, QString> decisores_; // by incidence, their names joined
    qsizetype accionesMarcadas_ = 3;   // the actions whose markers the template holds, the first three always
};

} // namespace dovra
