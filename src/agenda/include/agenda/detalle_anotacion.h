#pragma once

#include <agenda/anotacion.h>
#include <agenda/servicios_agenda.h>

#include <foundation/window_base.h>
#include <reports/propietario_informe.h>

#include <QWidget>

class QCalendarWidget;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace dovra {
struct Session;
class EditingController;
} // namespace dovra

namespace dovra::Mensajeria {
class GrabadoraVoz;
class NotaVoz;
} // namespace dovra::Mensajeria

namespace dovra::Agenda {

class FlechasHora;

// "Anotación": one annotation of AGENOT, new or stored, on a pooled connection and a transaction of its
// own from its first activation to its close. Opened only through AbrirAnotacion; several may be open at
// once, each the owner of its own sheet report. Owner, state and category are held as codes.
class DetalleAnotacion final : public WindowBase<QWidget>, public reports::PropietarioInforme {
    Q_OBJECT
public:
    // A new window, loaded and shown; nothing when no pooled connection can be had.
    static DetalleAnotacion* Abrir(Session& session, const AperturaAnotacion& apertura);

    DetalleAnotacion(Session& session, AperturaAnotacion apertura);
    ~DetalleAnotacion() override;

    // Takes the pooled connection and fills the lists; false when no connection could be had.
    bool Cargar();

    // The sheet "DETALLE DE ANOTACIÓN" of what the window shows, saved or not.
    void ImprimirInforme() override;
    void DibujarInforme(reports::Imprimir& imp) override;

    // What the window holds now, as it would be saved.
    Anotacion Datos() const;
    qint32 lonCodigo() const;
    bool booNuevo() const;
    bool booModificado() const;
    bool booEscritura() const { return apertura_.booEscritura; }

    QCalendarWidget* mvwFecha = nullptr;
    QLineEdit* txtHora = nullptr;
    FlechasHora* udnHora = nullptr;
    QComboBox* cmbUsuario = nullptr;
    QComboBox* cmbEstado = nullptr;
    QComboBox* icmCategoria = nullptr;
    QPlainTextEdit* txtDescripcion = nullptr;
    QCheckBox* chkPrivada = nullptr;
    QCheckBox* chkAlerta = nullptr;
    QPushButton* BotAceptar = nullptr;
    QPushButton* BotGrabar = nullptr;
    QPushButton* BotBorrar = nullptr;
    QPushButton* botPredefinido = nullptr;
    QPushButton* botPeriodicidad = nullptr;
    QPushButton* botAviso = nullptr;
    QPushButton* botNotas = nullptr;
    QPushButton* BotImprimir = nullptr;
    QPushButton* BotCancelar = nullptr;
    QPushButton* botAnterior = nullptr;
    QPushButton* botSiguiente = nullptr;
    Mensajeria::GrabadoraVoz* grabadora = nullptr; // picRecord, picStop, picPlay
    QLabel* imgVoz = nullptr;                      // the annotation has a voice note
    Mensajeria::NotaVoz& nota() { return *nota_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void addFields();
    void addButtons();
    EditingController* addController();
    // Whether a change may be written now: the window's write access, then the opener's grant asked again.
    db::Result<bool> PuedeEscribir(bool escritura) const;
    void CargarUsuarios();
    void CargarEstados();
    void CargarCategorias();
    void CargarAnotacion(const db::Recordset& registro, bool encontrada);
    void ComprobarPrivada();
    void PintarBotones();
    bool ValidarHora();
    QVariant TomarNumero();
    void Grabada();
    void addVoz();
    void CargarVoz(qint32 voz);
    bool TomarClaveVoz();
    db::Status GuardarVoz(qint32& voz);

    // Companions: navigation, the dialogs, the predefined import, the sheet and the deletion.
    bool ConfirmarCambiosNavegacion(bool& descartado);
    void MostrarVecina(bool siguiente);
    void ConfigurarAviso();
    void ConfigurarNotas();
    void ConfigurarPeriodicidad();
    void CargarAnotacionPredefinida();
    void ImprimirAnotacion();
    void BorrarAnotacion();

    Session& session_;
    AperturaAnotacion apertura_;
    EditingController* controller_ = nullptr;
    Anotacion guardada_;   // the row as read or last saved
    bool cargado_ = false; // the record has been shown: changes of the calendar count
    QString strNotas_;
    std::optional<WallTime> aviso_;
    ReglaRepeticion regla_; // its start is taken from the calendar and the time field
    qint32 numero_ = 0;     // the number of a new annotation, once taken
    Mensajeria::NotaVoz* nota_ = nullptr;
    bool booVozModificada_ = false; // recorded since the record was read: each save stores the note
    qint32 vozNueva_ = 0;           // the key of a first recording's row, once taken
};

} // namespace dovra::Agenda
