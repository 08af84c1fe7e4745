#pragma once

#include <suggestions/filtro_sugerencias.h>
#include <suggestions/sugerencia_fila.h>

#include <foundation/register_model.h>
#include <foundation/window_base.h>
#include <reports/propietario_informe.h>

#include <QHash>
#include <QWidget>
#include <vector>

class QComboBox;
class QLabel;

namespace dovra {

struct Session;
class OptionalDateEdit;
class RegisterCommands;
class RegisterList;

// "Seguimiento de sugerencias": every staff suggestion, newest first, narrowed by author and by the
// dates of entry, answer and delivery; the answer dialog, the list report and the export start here.
// It only reads, through the main connection.
class SeguimientoSugerencias final : public WindowBase<QWidget>, public reports::PropietarioInforme {
    Q_OBJECT
public:
    // Shows the one list, loading it first when it is not open.
    static void Mostrar(Session& session);
    // The open list; null when it is closed.
    static SeguimientoSugerencias* cargado();

    explicit SeguimientoSugerencias(Session& session);
    ~SeguimientoSugerencias() override;

    void Cargar();
    // Applies the filter of the controls and fills the list again from the database.
    void BuscarSugerencias();
    // After the answer dialog saved: the answer and delivery of the suggestion's row, which becomes the
    // selected row. A row the filter left out of the list is left out.
    void ActualizarLista(const SugerenciaFila& contestacion);
    void AbrirDetalle();

    void ImprimirInforme() override;
    void DibujarInforme(reports::Imprimir& imp) override;
    void ExportarExcel();

    RegisterList& lista() { return *lvwVista; }
    RegisterCommands& comandos() { return *comandos_; }
    int anchoRelleno() const { return anchoRelleno_; }
    const FiltroSugerencias& filtroAplicado() const { return filtro_; }
    // The suggestion of the row shown at the position, with what the list shows and filters by.
    const SugerenciaFila& filaMostrada(int posicion) const;

    QComboBox* cmbAutor = nullptr;
    QLabel* imgListado = nullptr;
    OptionalDateEdit* dtpFDesde = nullptr;
    OptionalDateEdit* dtpFHasta = nullptr;
    OptionalDateEdit* dtpFDesdeC = nullptr;
    OptionalDateEdit* dtpFHastaC = nullptr;
    OptionalDateEdit* dtpFDesdeE = nullptr;
    OptionalDateEdit* dtpFHastaE = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void addFilter();
    void addLegend();
    void addCommands();
    void CargarAutores();
    void SeleccionarAutor();
    void LeerFiltro();
    void CargarLista();
    void HabilitarOpciones();
    ListRow filaLista(const SugerenciaFila& fila) const;
    void ImprimirFiltros(reports::Imprimir& imp);
    void ImprimirTitulosColumnas(reports::Imprimir& imp);

    Session& session_;
    RegisterList* lvwVista = nullptr;
    RegisterCommands* comandos_ = nullptr;
    FiltroSugerencias filtro_;
    QString nombreAutorFiltro_ = QStringLiteral("Todos"); // the applied author, as the report prints it
    int anchoRelleno_ = 1;
    std::vector<SugerenciaFila> filas_; // the listed suggestions, in the order read
    QHash<qint32, std::size_t> porNumero_;
};

} // namespace dovra
