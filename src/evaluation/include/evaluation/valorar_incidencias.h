#pragma once

#include <evaluation/filtro_valoracion.h>
#include <evaluation/incidencia_valorada.h>

#include <foundation/register_model.h>
#include <foundation/window_base.h>
#include <reports/propietario_informe.h>

#include <QHash>
#include <QWidget>
#include <vector>

class QComboBox;
class QLabel;
class QRadioButton;

namespace dovra {

struct Session;
class OptionalDateEdit;
class RegisterCommands;
class RegisterList;

// "Valorar y calificar incidencias": the incidences the user's evaluation role lets him see, newest number
// first, narrowed by the filter the last "Buscar" applied; the evaluation window, the list report and the
// export start here. It only reads, through the main connection.
class ValorarIncidencias final : public WindowBase<QWidget>, public reports::PropietarioInforme {
    Q_OBJECT
public:
    // Shows the one list, loading it first when it is not open.
    static void Mostrar(Session& session);
    // The open list; null when it is closed.
    static ValorarIncidencias* cargado();

    explicit ValorarIncidencias(Session& session);
    ~ValorarIncidencias() override;

    void Cargar();
    // Asks the grant again, applies the filter of the controls and fills the list from the database.
    void BuscarIncidencias();
    // After an evaluation window saved: the valuations, their dates and the class of the incidence's row,
    // which becomes the selected row; a row the list does not hold is left out.
    void ActualizarLista(qint32 numero, qint16 valoracionResponsable, qint16 valoracionGerente,
                         const QDate& fechaResponsable, const QDate& fechaGerente, const QString& claseCodigo,
                         const QString& claseDescripcion);
    void AbrirValoracion();

    void ImprimirInforme() override;
    void DibujarInforme(reports::Imprimir& imp) override;
    void ExportarExcel();

    RegisterList& lista() { return *lvwVista; }
    RegisterCommands& comandos() { return *comandos_; }
    qint16 intEspecial() const { return intEspecial_; }
    bool booEscritura() const { return booEscritura_; }
    int anchoRelleno() const { return intAnchoCodigo_; }
    const FiltroValoracion& filtroAplicado() const { return filtro_; }
    // The incidence of the row shown at the position, as the last fill read it.
    const IncidenciaValorada& filaMostrada(int posicion) const;

    OptionalDateEdit* dtpFDesde = nullptr;
    OptionalDateEdit* dtpFHasta = nullptr;
    QComboBox* txtTipo = nullptr;
    QComboBox* txtOrigen = nullptr;
    QLabel* imgListado = nullptr;
    QComboBox* txtClase = nullptr;
    QComboBox* txtGra = nullptr;
    QLabel* LabCompara = nullptr;
    QRadioButton* OptValRes1 = nullptr;
    QRadioButton* OptValRes2 = nullptr;
    QRadioButton* OptValRes3 = nullptr;
    QRadioButton* OptValGer1 = nullptr;
    QRadioButton* OptValGer2 = nullptr;
    QRadioButton* OptValGer3 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void addFilter();
    void addValuationFrames();
    void addLegend();
    void addCommands();
    void ElegirTipo(int posicion);
    void ElegirGravedad(int posicion);
    void CambiarOperador();
    void CargarClases();
    void AbrirListadoSeleccion();
    void LeerFiltro();
    void CargarLista();
    void HabilitarBotones();
    ListRow filaLista(const IncidenciaValorada& fila) const;
    void ImprimirFiltros(reports::Imprimir& imp);

    Session& session_;
    RegisterList* lvwVista = nullptr;
    RegisterCommands* comandos_ = nullptr;
    bool booEscritura_ = false;
    qint16 intEspecial_ = -1;
    int intAnchoCodigo_ = 1;
    FiltroValoracion filtro_;
    TextosFiltro textosFiltro_;             // what the report prints of the applied filter
    std::vector<IncidenciaValorada> filas_; // the listed incidences, in the order read
    QHash<qint32, std::size_t> porNumero_;
};

} // namespace dovra
