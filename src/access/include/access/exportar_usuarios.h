#pragma once

#include <reports/exportar_plantilla.h>

#include <QHash>
#include <QVariantList>
#include <optional>

namespace dovra {

struct Session;
class RegisterList;

// The users register handed to Excel: through a template of export point 7 (a band per list row, filled
// with the employee as stored) or as a plain sheet in the import's layout (the list's texts, dates as
// dates). Every row of the list goes, in the order shown.
class ExportacionEmpleados final : public reports::OrigenLista {
public:
    ExportacionEmpleados(Session& session, QWidget& ventana, RegisterList& lista);

    QWidget* ventana() const override { return &ventana_; }
    qint32 puntoExportacion() const override { return 7; }
    // The switch of the menu group of the module the main window shows.
    QString grupoInterruptor() const override;
    QString mensajeProgreso() const override;
    QString mensajeErrorHojaSimple() const override;

    QList<Marca> Marcas() const override;
    qint32 filas() override;
    reports::RowValues ValoresFila(qint32 fila) override;

    FormatoHoja formatoHoja() const override;
    ErrorInfo EscribirPaso(spreadsheet::SheetStream& hoja, qint32 paso) override;

private:
    // Every employee as stored, read once, by his code in capitals: the values of the markers after the code.
    ErrorInfo leerGuardados();

    Session& session_;
    QWidget& ventana_;
    RegisterList& lista_;
    std::optional<QHash<QString, QVariantList>> guardados_;
};

namespace ExportarUsuarios {

// The selected rows of the list, one vCard file each, into a folder the user chooses; the notice follows
// only an export in which every file was written.
void VCard(QWidget* ventana, const RegisterList& lista);

} // namespace ExportarUsuarios

} // namespace dovra
