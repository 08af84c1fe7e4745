#pragma once

#include <suggestions/filtro_sugerencias.h>
#include <suggestions/sugerencia_fila.h>

#include <foundation/register_window.h>
#include <reports/propietario_informe.h>

#include <QHash>
#include <QString>
#include <vector>

class QComboBox;
class QLabel;

namespace dovra {

struct Session;
class OptionalDateEdit;

// "Seguimiento de sugerencias": every staff suggestion, newest first, narrowed by author and by the
// dates of entry, answer and delivery; the answer dialog, the list report and the export start here.
// It only reads, through the main connection. Esc does not close it: its button and the close box do.
class SeguimientoSugerencias final : public RegisterWindow, public reports::PropietarioInforme {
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

    int anchoRelleno() const { return anchoRelleno_; }
    const FiltroSugerencias& filtroAplicado() const { return filtro_; }
    // The suggestion of the row shown at the position, with what the list shows (the description as its
    // row shows it) and filters by, and the answer a save reported since.
    SugerenciaFila filaMostrada(int posicion) const;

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

private:
    void addFilter();
    void addCommands();
    void CargarAutores();
    void SeleccionarAutor();
    void LeerFiltro();
    void CargarLista();
    void HabilitarOpciones();
    ListRow filaLista(const SugerenciaFila& fila) const;
    // The suggestion of the list's stored row at that index.
    SugerenciaFila sugerencia(int guardada) const;
    void ImprimirFiltros(reports::Imprimir& imp);
    void ImprimirTitulosColumnas(reports::Imprimir& imp);

    FiltroSugerencias filtro_;
    QString nombreAutorFiltro_ = QStringLiteral("Todos"); // the applied author, as the report prints it
    int anchoRelleno_ = 1;
    std::size_t numeradas_ = 0; // the suggestions the counter had numbered at load: room kept for their rows
    // What the list keeps of a listed suggestion beside its row: what the report, the export and the
    // answer dialog's update read that the row does not show. Who answered is only known once the answer
    // dialog reports it, kept apart for the few rows answered since the fill.
    struct Seguida {
        QString autor; // shared by the suggestions of one author
        QDate fecha;
        QDate fechaContestacion;
        QDate fechaEntrega;
        qint32 numero = 0;
        bool contestada = false;
        bool entregada = false;
    };
    std::vector<Seguida> seguidas_;      // by the index of the list's stored row
    QHash<int, QString> contestadasPor_; // by the index of the list's stored row
};

} // namespace dovra
