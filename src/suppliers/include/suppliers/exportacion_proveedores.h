#pragma once

#include <reports/exportar_plantilla.h>
#include <suppliers/proveedor_fila.h>

#include <QHash>
#include <vector>

namespace dovra::db {
class Connection;
}

namespace dovra {

class RegisterList;

// The suppliers' export, point 10: a template band per list row, in the list's order, filled from the
// supplier's record; or the plain sheet of every supplier in code order. The suppliers and the type
// names are read once, through the main connection, when the export starts.
class ExportacionProveedores final : public reports::OrigenLista {
public:
    // False in ok when the suppliers could not be read.
    ExportacionProveedores(QWidget& ventana, RegisterList& lista, db::Connection& conexion, db::Status& ok);

    QWidget* ventana() const override { return &ventana_; }
    qint32 puntoExportacion() const override { return 10; }
    QString mensajeProgreso() const override;
    QString mensajeErrorHojaSimple() const override;
    QList<Marca> Marcas() const override;
    qint32 filas() override;
    reports::RowValues ValoresFila(qint32 fila) override;
    qint32 pasosHojaSimple() override { return qint32(proveedores_.size()); }
    FormatoHoja formatoHoja() const override;
    ErrorInfo EscribirPaso(spreadsheet::SheetStream& hoja, qint32 paso) override;

private:
    QWidget& ventana_;
    RegisterList& lista_;
    std::vector<ProveedorFila> proveedores_; // code order
    QHash<QString, int> porCodigo_;          // the row of each code, as the database compares codes
    QHash<qint32, QString> tipos_;
};

} // namespace dovra
