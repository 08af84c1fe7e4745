#pragma once

#include <access/contacto_empleado.h>
#include <access/empleado_fila.h>
#include <foundation/window_base.h>
#include <personnel/datos_cualificacion.h>
#include <reports/propietario_informe.h>

#include <QDialog>
#include <QHash>
#include <array>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabBar;

namespace dovra {

struct Session;
class EditingController;
class OptionalDateEdit;
class RegisterList;
struct Resultado;

namespace db {
class Connection;
class Recordset;
} // namespace db

// "Detalle de empleado": the qualification record of one employee (personal data, titles outside and
// inside the training plan, the evaluated courses of the plan, position history), on its own pooled
// connection and transaction, with its printed record and its vCard exchange. Each opening is a window of
// its own.
class DetalleEmpleado final : public WindowBase<QDialog>, public reports::PropietarioInforme {
    Q_OBJECT
public:
    // A loaded record of the employee of codigo, captioned with his name, or of a new employee when codigo
    // is empty; it deletes itself when closed. Null when no pooled connection could be had.
    static DetalleEmpleado* Abrir(Session& session, const QString& codigo, const QString& nombre);

    ~DetalleEmpleado() override;

    // The employee's code: empty for a new employee until his first save.
    QString strCodigo() const;
    EditingController& controlador() { return *controlador_; }
    RegisterList& lista(int cual) { return *listas_[std::size_t(cual)].lista; }

    void ImprimirInforme() override;
    void DibujarInforme(reports::Imprimir& imp) override;

    // The kinds of the rows of the three lists, by their picture.
    static const QString kFueraPlan; // "E2": a title outside the plan
    static const QString kCurso;     // "E3": an evaluated course of the plan, never changed here
    static const QString kEnPlan;    // "E32": a title within the plan
    static const QString kHistorico; // "E4": a position-history line

private:
    // One of the three lists with its line editor: 0 titles outside the plan, 1 within it, 2 history.
    struct ListaEditable {
        RegisterList* lista = nullptr;
        QLineEdit* descripcion = nullptr; // titles
        QPlainTextEdit* observaciones = nullptr;
        QCheckBox* evidencia = nullptr;
        QComboBox* cargo = nullptr; // history
        OptionalDateEdit* inicio = nullptr;
        OptionalDateEdit* fin = nullptr;
        QPushButton* nuevo = nullptr;
        QPushButton* borrar = nullptr;
        QMenu* menu = nullptr;
        QString imagenNueva;
    };

    explicit DetalleEmpleado(Session& session);
    bool Cargar(const QString& codigo);

    void crearPestanas();
    void crearDatosPersonales(QWidget& marco);
    void crearLista(int cual, QWidget& marco);
    void crearBotones();
    void CargarCargos();
    void CambiarPestana(int indice);

    void LeerEmpleado(const db::Recordset& registro, bool encontrado);
    void EmpleadoBorrado();
    void CargarTitulos();
    void CargarHistoricoCargos();

    void NuevaLinea(int cual);
    void QuitarLineas(int cual);
    void MostrarLinea(int cual);
    void lineaEditada(int cual);
    // Whether the line at that place may be changed or removed: with write access, and no course line.
    bool lineaCambiable(int cual, int posicion) const;

    QString ValidarEmpleado() const;
    void anadirCambioDeCargo();
    Resultado GrabarEmpleado(db::Connection& connection, bool nuevo);
    EmpleadoFila filaDeLaFicha() const;
    void grabado();
    void modoNuevo(bool nuevo);
    void normalizarFechaNacimiento();
    ContactoEmpleado contacto() const;

    Session& session_;
    EditingController* controlador_ = nullptr;
    std::optional<EmpleadoFila> leida_;
    QList<FilasDependientes::Fila> titulosLeidos_;
    QList<FilasDependientes::Fila> historicoLeido_;
    std::vector<DatosCualificacion::Puesto> puestos_;
    QHash<QString, qint32> cargoDeLinea_; // the position of each history line, by the line's code
    int nuevas_ = 0;                      // lines added since the window opened, for their codes
    bool mostrando_ = false;              // an editor is being filled from its line
    qint32 cargoAnadido_ = -1;            // the position whose history line a save has added already

    QTabBar* tbsEmpleado = nullptr;
    QList<QWidget*> fmeEmpleado;
    QLineEdit* txtCodigo = nullptr;
    QLineEdit* txtNombre = nullptr;
    QComboBox* cmbCargo = nullptr;
    QLineEdit* txtNIF = nullptr;
    QLineEdit* txtNSS = nullptr;
    QLineEdit* txtFechaNac = nullptr;
    QLineEdit* txtLugar = nullptr;
    QLineEdit* txtDireccion = nullptr;
    QLineEdit* txtCodigoPostal = nullptr;
    QLineEdit* txtProvincia = nullptr;
    QLineEdit* txtPoblacion = nullptr;
    QLineEdit* txtTelefono = nullptr;
    QLineEdit* txtMovil = nullptr;
    QLineEdit* txtEmail = nullptr;
    OptionalDateEdit* dtpAdmision = nullptr;
    OptionalDateEdit* dtpBaja = nullptr;
    std::array<ListaEditable, 3> listas_;
    QList<QPushButton*> botones_;
};

} // namespace dovra
