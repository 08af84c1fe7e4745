#pragma once

#include <training/curso.h>
#include <training/filtro_cursos.h>

#include <foundation/register_window.h>
#include <foundation/write_grant.h>
#include <reports/propietario_informe.h>

class QCheckBox;
class QComboBox;
class QLabel;

namespace dovra {

struct Session;
class OptionalDateEdit;

// "Plan de formación": the courses of the training plan that pass its filter (at opening, those planned
// in the current year), with their state, dates, hours, days to evaluate and kind; courses open in their
// own windows, planned ones can be deleted, the list prints and exports. One at a time.
class Cursos final : public RegisterWindow, public reports::PropietarioInforme {
    Q_OBJECT
public:
    static void Mostrar(Session& session);
    // The open plan; null when it is closed.
    static Cursos* cargado();

    explicit Cursos(Session& session);
    ~Cursos() override;

    // The load: a pooled connection, the write grant, the presets of the filter and the first search.
    bool Cargar();

    void BuscarCursos();
    // A course saved by its window, with the codes of its teachers, attendees and evaluators: its row shows
    // the saved values where it stood (at the end when it was not listed), or leaves the list when it no
    // longer passes the filter of the last search.
    void Actualizar(const Curso& curso, const QSet<QString>& profesores, const QSet<QString>& alumnos,
                    const QSet<QString>& evaluadores);
    void MostrarCurso();
    void NuevoCurso();
    void BorrarCursos();

    void ImprimirInforme() override;
    void DibujarInforme(reports::Imprimir& imp) override;
    void ExportarExcel();

    const FiltroCursos& filtroAplicado() const { return filtro_; }

    QComboBox* cmbEstado = nullptr;
    QLabel* imgEstado = nullptr;
    QComboBox* cmbFormacion = nullptr;
    QCheckBox* chkEval = nullptr;
    QComboBox* cmbRecibido = nullptr;
    QComboBox* cmbImpartido = nullptr;
    QComboBox* cmbEvaluado = nullptr;
    QLabel* imgLRecibido = nullptr;
    QLabel* imgLImpartido = nullptr;
    QLabel* imgLEvaluado = nullptr;
    OptionalDateEdit* dtpPrevistaDesde = nullptr;
    OptionalDateEdit* dtpPrevistaHasta = nullptr;
    OptionalDateEdit* dtpInicioDesde = nullptr;
    OptionalDateEdit* dtpInicioHasta = nullptr;
    OptionalDateEdit* dtpFinDesde = nullptr;
    OptionalDateEdit* dtpFinHasta = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addFilter();
    void addCommands();
    void addLegend();
    void CargarEmpleados();
    void SeleccionarEmpleado(QComboBox* combo);
    void CambiarFormacion();
    void CambiarEstado();
    void LeerFiltro();
    // Reads the plan and lists the courses the filter lets through; a failed read shows fallo (the
    // table's text unless said) and keeps the rows listed.
    void CargarCursos(const QString& fallo = {});
    void ImprimirTitulosColumnas(reports::Imprimir& imp);

    WriteGrant permiso_;
    FiltroCursos filtro_;
};

} // namespace dovra
