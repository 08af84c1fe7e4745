#pragma once

#include <evaluation/incidencia_valorada.h>

#include <reports/exportar_plantilla.h>

#include <QHash>

namespace dovra {

struct Session;
class ValorarIncidencias;

// The evaluation list's export (point 3), in the list's order: one band of a template per row, each
// incidence and its deciders read again from the database once for the whole export, or one row of the
// plain sheet with what the list shows.
class ExportacionValoracion final : public reports::OrigenLista {
public:
    ExportacionValoracion(Session& session, ValorarIncidencias& lista) : session_(session), lista_(lista) {}

    QWidget* ventana() const override;
    qint32 puntoExportacion() const override { return 3; }
    QString mensajeProgreso() const override;
    QString mensajeErrorHojaSimple() const override;

    QList<Marca> Marcas() const override;
    qint32 filas() override;
    ErrorInfo ValoresFila(qint32 fila, bool& encontrada, QVariantList& valores) override;

    ErrorInfo EscribirCabecera(spreadsheet::Worksheet& hoja) override;
    ErrorInfo EscribirPaso(spreadsheet::Worksheet& hoja, qint32 paso) override;
    ErrorInfo FormatearHoja(spreadsheet::Worksheet& hoja) override;

private:
    ErrorInfo leer();

    Session& session_;
    ValorarIncidencias& lista_;
    bool leidas_ = false;
    QHash<qint32, IncidenciaValorada> guardadas_; // the incidences as the database holds them now
    QHash<qint32, QString> decisores_;            // their decider names, joined
};

} // namespace dovra
