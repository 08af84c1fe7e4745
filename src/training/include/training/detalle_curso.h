/*
 * Declares the editor window of a single course, which keeps the course's teachers and attendees
 * in memory beside the two lists that show them. Abrir() is the entry point for callers, and
 * Cargar() has to obtain the connection before there is anything to edit. The Anadir and Quitar
 * methods change the dependants, MostrarProfesores() and MostrarAlumnos() are there to show them,
 * and GrabarCurso() stores the course. The same window is also the owner of its printed report.
 */
#pragma once

#include <training/curso.h>

#include <foundation/register_model.h>
#include <foundation/window_base.h>
#include <reports/propietario_informe.h>

#include <QWidget>
#include <functional>
#include <vector>

// Forward declarations are enough here, because the header only keeps pointers or references to
// these types and never needs their size.
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;

namespace dovra {

struct Session;
class EditingController;
class OptionalDateEdit;
class RegisterList;

// The window of one course of the plan: its fields, its teachers and its attendees with their evaluation,
// edited in the window's own transaction. A new window for every opening.
class DetalleCurso final : public WindowBase<QWidget>, public reports::PropietarioInforme {
    Q_OBJECT
public:
    // Opens the course of that code (0: a new course); null without a free pooled connection.
    static DetalleCurso* Abrir(Session& session, qint32 codigo, const QString& descripcion, QWidget* over);

    DetalleCurso(Session& session, qint32 codigo, const QString& descripcion);
    ~DetalleCurso() override;

    // Takes the pooled connection; false when none could be had.
    bool Cargar();

    // This is 0 as long as the window stands for a course that has no code yet.
    qint32 lonCodigo() const { return codigo_; }
    bool booAccesoEscritura() const;
    bool booModificado() const;
    // GrabarCurso: true when nothing was saved.
    bool GrabarCurso();

    void AnadirProfesores();
    void QuitarProfesores();
    void AnadirAlumnos();
    void QuitarAlumnos();
    void MostrarAlumno();

    void ImprimirInforme() override;
    void DibujarInforme(reports::Imprimir& imp) override;

    // Hands out the window's own vector, not a copy, so a reference or iterator into it must not
    // be kept across an edit of the teachers.
    const std::vector<Docente>& docentes() const { return docentes_; }
    const std::vector<Alumno>& alumnos() const { return alumnos_; }
    // Dereferences a pointer that starts null, so it may be called only once the list has been
    // created.
    RegisterList& listaProfesores() { return *lvwImparten; }
    RegisterList& listaAlumnos() { return *lvwRealizan; }
    QMenu* mnuEdicion() const { return mnuEdicion_; }
    QMenu* mnuEdicion2() const { return mnuEdicion2_; }

    QLineEdit* txtDescripcion = nullptr;
    QComboBox* cmbEstado = nullptr;
    QLabel* ImgEstado = nullptr;
    OptionalDateEdit* dtpPrevista = nullptr;
    OptionalDateEdit* dtpInicio = nullptr;
    OptionalDateEdit* dtpFin = nullptr;
    QLineEdit* txtHoras = nullptr;
    QLabel* labDias = nullptr;
    QLineEdit* txtDias = nullptr;
    QCheckBox* chkInterna = nullptr;
    QLabel* labEmpleados = nullptr;
    QCheckBox* chkExterna = nullptr;
    QLabel* labCentro = nullptr;
    QPlainTextEdit* txtImparten = nullptr;
    QPlainTextEdit* txtObservaciones = nullptr;
    QPushButton* BotAceptar = nullptr;
    QPushButton* BotGrabar = nullptr;
    QPushButton* BotImprimir = nullptr;
    QPushButton* BotCancelar = nullptr;
    QPushButton* botModificar = nullptr;
    QPushButton* botNuevo = nullptr;
    QPushButton* botBorrar = nullptr;
    QPushButton* botNuevo2 = nullptr;
    QPushButton* botBorrar2 = nullptr;

protected:
    void changeEvent(QEvent* event) override;

private:
    void addFields();
    void addLists();
    void addButtons();
    EditingController* addController();
    // encontrado tells whether registro holds a stored course, since a new course has no row to
    // read values from.
    void LeerCurso(const db::Recordset& registro, bool encontrado);
    bool ValidarCurso();
    Curso cursoMostrado() const;
    void Grabado();
    void CambiarEstado();
    void CambiarFechas();
    void MostrarDias();
    void MostrarFormacion();
    void PulsarInterna(bool marcada);
    void PulsarExterna(bool marcada);
    void NormalizarNumero(QLineEdit* caja);
    void MostrarProfesores();
    void MostrarAlumnos();
    void takeAttendee(const Alumno& aceptado);
    ListRow filaAlumno(const Alumno& alumno) const;
    // One routine serves both lists: quitar receives a text for each removal and holds the part
    // that differs between teachers and attendees.
    void QuitarSeleccionados(RegisterList& lista, const std::function<void(const QString&)>& quitar);

    // Kept as a reference, so the session must outlive the window.
    Session& session_;
    // Has no default value, unlike the members below, so the constructor must set it.
    qint32 codigo_;
    qint32 codigoNuevo_ = 0;
    EditingController* controller_ = nullptr;
    RegisterList* lvwImparten = nullptr;
    RegisterList* lvwRealizan = nullptr;
    QMenu* mnuEdicion_ = nullptr;
    QMenu* mnuEdicion2_ = nullptr;
    std::vector<Docente> docentes_;
    std::vector<Alumno> alumnos_;
    bool cargado_ = false;
};

} // namespace dovra
