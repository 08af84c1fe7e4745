#pragma once

#include <training/datos_cursos.h>

#include <reports/exportar_plantilla.h>

#include <QHash>

namespace dovra {

struct Session;
class Cursos;

// The plan's export, in the list's order: one band of a template of export point 8 per listed course, with
// its teachers and attendees by name, or one row of the plain sheet with what the list shows. The courses
// and the names are read once for the whole export.
class ExportacionCursos final : public reports::OrigenLista {
public:
    ExportacionCursos(Session& session, Cursos& lista) : session_(session), lista_(lista) {}

    QWidget* ventana() const override;
    qint32 puntoExportacion() const override { return 8; }
    QString grupoInterruptor() const override { return QStringLiteral("GRH"); }
    QString mensajeProgreso() const override;
    QString mensajeProgresoHojaSimple() const override;
    QString mensajeErrorHojaSimple() const override;

    QList<Marca> Marcas() const override;
    qint32 filas() override;
    reports::RowValues ValoresFila(qint32 fila) override;

    FormatoHoja formatoHoja() const override;
    ErrorInfo EscribirPaso(spreadsheet::SheetStream& hoja, qint32 paso) override;

private:
    Session& session_;
    Cursos& lista_;
    bool leidos_ = false;
    QHash<qint32, DatosCursos::CursoExportado> guardados_;
};

} // namespace dovra
