#pragma once

#include <nonconformities/filtro_no_conformidades.h>
#include <nonconformities/no_conformidades_fila.h>

#include <foundation/register_model.h>
#include <foundation/window_base.h>
#include <reports/propietario_informe.h>

#include <QHash>
#include <QWidget>
#include <vector>

class QCheckBox;
class QComboBox;
class QRadioButton;

namespace dovra {

struct Session;
class OptionalDateEdit;
class RegisterCommands;
class RegisterList;

// "No conformidades y acciones correctivas": every non-conformity, incidences that received a number and
// audit non-conformities alike, the highest number first, narrowed by the filter the last "Buscar"
// applied. The corrective-action editor, the list report and the export start here. It only reads,
// through the main connection; whoever holds the functionality sees every non-conformity.
class NoConformidades final : public WindowBase<QWidget>, public reports::PropietarioInforme {
    Q_OBJECT
public:
    // Shows the one list, loading it first when it is not open.
    static void Mostrar(Session& session);
    // The open list; null when it is closed.
    static NoConformidades* cargado();

    explicit NoConformidades(Session& session);
    ~NoConformidades() override;

    void Cargar();
    // Applies the filter of the controls and fills the list from the database.
    void BuscarNoConformidades();
    // The valuations and their dates of the non-conformity's row, which becomes the selected row; a row
    // the list does not hold is left out.
    void ActualizarLista(qint32 numero, qint16 valoracionResponsable, qint16 valoracionGerente,
                         const QDate& fechaResponsable, const QDate& fechaGerente);
    void AbrirAccionCorrectiva();

    void ImprimirInforme() override;
    void DibujarInforme(reports::Imprimir& imp) override;
    void ExportarExcel();

    RegisterList& lista() { return *lvwVista; }
    RegisterCommands& comandos() { return *comandos_; }
    int anchoRelleno() const { return intAnchoCodigo_; }
    const FiltroNoConformidades& filtroAplicado() const { return filtro_; }
    // The non-conformity of the row shown at the position, as the last fill read it.
    const NoConformidadListada& filaMostrada(int posicion) const;

    QComboBox* txtTipo = nullptr;
    OptionalDateEdit* dtpFDesde = nullptr;
    OptionalDateEdit* dtpFHasta = nullptr;
    QRadioButton* OptValRes1 = nullptr;
    QRadioButton* OptValRes2 = nullptr;
    QRadioButton* OptValRes3 = nullptr;
    QRadioButton* OptTrata1 = nullptr;
    QRadioButton* OptTrata2 = nullptr;
    QRadioButton* OptTrata3 = nullptr;
    QCheckBox* chkAlertaCierre = nullptr;

protected:
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void addFilter();
    void addOptionFrames();
    void addLegend();
    void addCommands();
    void LeerFiltro();
    void CargarLista();
    void HabilitarBotones();
    ListRow filaLista(const NoConformidadListada& fila) const;
    void ImprimirFiltros(reports::Imprimir& imp);

    Session& session_;
    RegisterList* lvwVista = nullptr;
    RegisterCommands* comandos_ = nullptr;
    int intAnchoCodigo_ = 1;
    FiltroNoConformidades filtro_;
    TextosFiltroNoConformidades textosFiltro_; // what the report prints of the applied filter
    std::vector<NoConformidadListada> filas_;  // the listed non-conformities, in the order read
    QHash<qint32, std::size_t> porNumero_;
};

} // namespace dovra
