#pragma once

#include <evaluation/filtro_valoracion.h>
#include <evaluation/incidencia_valorada.h>

#include <incidences/filas_listadas.h>
#include <incidences/lista_incidencias_ventana.h>

class QComboBox;
class QLabel;
class QRadioButton;

namespace dovra {

struct Session;
class OptionalDateEdit;

// "Valorar y calificar incidencias": the incidences the user's evaluation role lets him see, newest number
// first, narrowed by the filter the last "Buscar" applied; the evaluation window, the list report and the
// export start here.
class ValorarIncidencias final : public ListaIncidenciasVentana {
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

    void DibujarInforme(reports::Imprimir& imp) override;
    void ExportarExcel();

    qint16 intEspecial() const { return intEspecial_; }
    bool booEscritura() const { return booEscritura_; }
    const FiltroValoracion& filtroAplicado() const { return filtro_; }
    // The incidence of the row shown at the position, as the last fill read it and the saves since changed
    // it: what the report and the exports use of it. The list keeps neither the codes of its origin and
    // detector, nor the decider's valuation and its date, nor the cost: those come empty.
    IncidenciaValorada filaMostrada(int posicion) const;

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

private:
    void addFilter();
    void addValuationFrames();
    void ElegirTipo(int posicion);
    void ElegirGravedad(int posicion);
    void CambiarOperador();
    void CargarClases();
    void AbrirListadoSeleccion();
    void LeerFiltro();
    // Reads the user's grant again; a failure is told with the text given and lists nothing.
    void LeerPermiso(const QString& fallo);
    void CargarLista();
    // What the list keeps of a listed incidence beside the texts its row shows, at the index of the row in
    // the list's storage (loaded with them; the rows are only refreshed in place since).
    struct Listada {
        qint32 numero = 0;
        qint16 tipo = 0;
        QString descripcion;
        QString solucion;
        QString claseCodigo;
        QString claseDescripcion;
        QString registradorNombre;
    };
    // The list row of an incidence; a fill shares its dates' texts through fechas.
    ListRow filaLista(const IncidenciaValorada& fila, TextosFechas* fechas = nullptr) const;
    // The incidence of the list's stored row at this index, from its texts and what the list keeps of it.
    IncidenciaValorada guardada(int indice) const;
    void ImprimirFiltros(reports::Imprimir& imp);

    bool booEscritura_ = false;
    qint16 intEspecial_ = -1;
    FiltroValoracion filtro_;
    TextosFiltro textosFiltro_; // what the report prints of the applied filter
    std::vector<Listada> listadas_;
    std::size_t numeradas_ = 0; // the incidences the counter had numbered at load: room kept for their rows
};

} // namespace dovra
