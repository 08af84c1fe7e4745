#pragma once

#include <incidences/clase_fila.h>
#include <reports/exportar_plantilla.h>

#include <QHash>
#include <vector>

namespace dovra::db {
class Connection;
}

namespace dovra {

class RegisterList;

// The classes' export, point 11: a template band per list row, in the list's order, filled from the
// class's record (read once, through the main connection, when the export starts; a row whose class is
// gone is left out); or the plain sheet of the list's rows as the list shows them.
class ExportacionClases final : public reports::OrigenLista {
public:
    // False in ok when the classes could not be read.
    ExportacionClases(QWidget& ventana, RegisterList& lista, db::Connection& conexion, db::Status& ok);

    QWidget* ventana() const override { return &ventana_; }
    qint32 puntoExportacion() const override { return 11; }
    QString mensajeProgreso() const override;
    QString mensajeErrorHojaSimple() const override;
    QList<Marca> Marcas() const override;
    qint32 filas() override;
    reports::RowValues ValoresFila(qint32 fila) override;
    FormatoHoja formatoHoja() const override;
    ErrorInfo EscribirPaso(spreadsheet::SheetStream& hoja, qint32 paso) override;

private:
    QWidget& ventana_;
    RegisterList& lista_;
    std::vector<ClaseFila> clases_;
    QHash<QString, int> porCodigo_; // the place of each code, as the database compares codes
};

} // namespace dovra
