#pragma once

#include <suggestions/sugerencia_fila.h>

#include <reports/exportar_plantilla.h>

#include <QHash>

namespace dovra {

struct Session;
class SeguimientoSugerencias;

// The follow-up list's export, in the list's order: one band of a template of export point 6 per row, or
// one row of the plain sheet, each suggestion read again from the database once for the whole export.
class ExportacionSeguimiento final : public reports::OrigenLista {
public:
    ExportacionSeguimiento(Session& session, SeguimientoSugerencias& lista)
        : session_(session), lista_(lista) {}

    QWidget* ventana() const override;
    qint32 puntoExportacion() const override { return 6; }
    QString grupoInterruptor() const override { return QStringLiteral("RCA"); }
    QString mensajeProgreso() const override;
    QString mensajeErrorHojaSimple() const override;

    QList<Marca> Marcas() const override;
    qint32 filas() override;
    reports::RowValues ValoresFila(qint32 fila) override;

    FormatoHoja formatoHoja() const override;
    ErrorInfo EscribirPaso(spreadsheet::SheetStream& hoja, qint32 paso) override;

private:
    // The suggestion of the list row as the database holds it now, read with every other once per
    // export; null when it has been deleted.
    const SugerenciaFila* guardada(qint32 fila, ErrorInfo& error);

    Session& session_;
    SeguimientoSugerencias& lista_;
    bool leidas_ = false;
    QHash<qint32, SugerenciaFila> guardadas_; // the suggestions as the database holds them now
};

} // namespace dovra
