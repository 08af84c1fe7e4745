#pragma once

#include <foundation/register_window.h>
#include <reports/propietario_informe.h>

#include <QDate>

class QCheckBox;
class QComboBox;
class QDateEdit;

namespace dovra {

struct Session;

// The register of accepted suppliers "Proveedores aceptados": the active suppliers with an evaluation
// type and products supplied, filtered by type and registration date, printed or previewed as
// "REGISTRO DE PROVEEDORES ACEPTADOS". It only reads, through the main connection.
class ProveedoresAceptados final : public RegisterWindow, public reports::PropietarioInforme {
    Q_OBJECT
public:
    static void Mostrar(Session& session);
    static ProveedoresAceptados* cargado();

    explicit ProveedoresAceptados(Session& session);
    ~ProveedoresAceptados() override;

    void Buscar();
    void ImprimirInforme() override;
    void DibujarInforme(reports::Imprimir& imp) override;

private:
    // The filter of the last search, which the printed register shows.
    struct Filtro {
        QDate desde; // null: no bound
        QDate hasta;
        qint32 tipo = 0; // 0: every type
        QString nombreTipo = QStringLiteral("Todos");
    };

    void addFilter();
    void CargarTiposEvaluacion();
    void GuardarFiltro();
    // Reads the suppliers and lists those the filter lets through; a failed read shows fallo (the
    // table's text unless said).
    void CargarLista(const QString& fallo = {});
    bool CumpleFiltro(const QDate& alta, qint32 tipo) const;
    void HabilitarImpresion();
    void ImprimirFiltro(reports::Imprimir& imp, int y0);
    void ImprimirTitulosColumnas(reports::Imprimir& imp);

    Filtro filtro_;
    QComboBox* cmbTie = nullptr;
    QCheckBox* chkFDesde = nullptr;
    QDateEdit* dtpFDesde = nullptr;
    QCheckBox* chkFHasta = nullptr;
    QDateEdit* dtpFHasta = nullptr;
};

} // namespace dovra
