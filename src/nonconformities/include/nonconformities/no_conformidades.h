#pragma once

#include <nonconformities/filtro_no_conformidades.h>
#include <nonconformities/no_conformidades_fila.h>

#include <incidences/filas_listadas.h>
#include <incidences/lista_incidencias_ventana.h>

class QCheckBox;
class QComboBox;
class QRadioButton;

namespace dovra {

struct Session;
class OptionalDateEdit;

// "No conformidades y acciones correctivas": every non-conformity, incidences that received a number and
// audit non-conformities alike, the highest number first, narrowed by the filter the last "Buscar"
// applied. The corrective-action editor, the list report and the export start here. Whoever holds the
// functionality sees every non-conformity.
class NoConformidades final : public ListaIncidenciasVentana {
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

    void DibujarInforme(reports::Imprimir& imp) override;
    void ExportarExcel();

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

private:
    void addFilter();
    void addOptionFrames();
    void LeerFiltro();
    void CargarLista();
    // The list row of a non-conformity; a fill shares its dates' texts through fechas.
    ListRow filaLista(const NoConformidadListada& fila, TextosFechas* fechas = nullptr) const;
    void ImprimirFiltros(reports::Imprimir& imp);

    FiltroNoConformidades filtro_;
    TextosFiltroNoConformidades textosFiltro_; // what the report prints of the applied filter
    FilasListadas<NoConformidadListada> filas_;
};

} // namespace dovra
