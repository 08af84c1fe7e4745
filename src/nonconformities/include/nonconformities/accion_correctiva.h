#pragma once

#include <foundation/write_grant.h>
#include <nonconformities/datos_accion.h>
#include <reports/entry_window.h>

#include <QStringList>
#include <QWidget>

class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace dovra {

struct Session;
class OptionalDateEdit;
class RegisterList;

namespace db {
class Recordset;
}

// "Acción correctiva": the corrective actions and realisations of one non-conformity, opened from the
// non-conformity list on the number of its selected row; one window per opening, each on its own pooled
// connection, each owning its own sheet report. It corrects the non-conformity's description, immediate
// solution and (for an incidence's) deciders, and keeps its actions and their realisations in memory
// until a save replaces the stored ones with new keys.
class AccionCorrectiva final : public EntryWindow {
    Q_OBJECT
public:
    // A new window on the non-conformity, loaded and shown; nothing when no pooled connection can be had.
    static AccionCorrectiva* Abrir(Session& session, qint32 numero, QWidget* over);

    AccionCorrectiva(Session& session, qint32 numero);
    ~AccionCorrectiva() override;

    bool Cargar() override;
    RegisterList& decisores() { return *lvwDecisores; }
    RegisterList& realizaciones() { return *lvwRealizaciones; }
    QMenu* menuDecisores() const { return mnuDecisores_; }
    QMenu* menuEdicion() const { return mnuEdicion_; }
    QMenu* menuAccion() const { return mnuAccion_; }
    // The actions as the window holds them now, and the one shown (from 0).
    const QList<DatosAccion>& acciones() const { return acciones_; }
    qsizetype accionMostrada() const { return actual_; }

    void NuevaAccion();
    void BorrarAccion();
    void AccionAnterior();
    void AccionSiguiente();
    void AgregarDecisores();
    void QuitarDecisores();
    void NuevaRealizacion();
    void DetalleRealizacion();
    void BorrarRealizaciones();

    // The sheet "ACCIÓN CORRECTIVA" of the action shown, as the window holds it now; nothing to print
    // while the window holds no action.
    void printSheet() override;
    void DibujarInforme(reports::Imprimir& imp) override;

    QTabWidget* tbsPes = nullptr;
    QLineEdit* txtCodigo = nullptr;
    QLineEdit* txtFAlta = nullptr;
    QLabel* imgTipo = nullptr;
    QLineEdit* txtOrigen = nullptr;
    QLineEdit* txtDetector = nullptr;
    QLineEdit* txtGravedad = nullptr;
    QPlainTextEdit* txtDescripcion = nullptr;
    QPlainTextEdit* txtSolucion = nullptr;
    QPushButton* botNuevo = nullptr;
    QPushButton* BotBorrar = nullptr;
    QLineEdit* txtValRes = nullptr;
    QLineEdit* txtFValRes = nullptr;
    QLineEdit* txtValGer = nullptr;
    QLineEdit* txtFValGer = nullptr;
    QLineEdit* txtValDec = nullptr;
    QLineEdit* txtFValDec = nullptr;

    QLineEdit* txtCodigo2 = nullptr;
    QLineEdit* txtFAlta2 = nullptr;
    QLineEdit* txtValRes2 = nullptr;
    QLabel* imgTipo2 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QPushButton* botNumAccion = nullptr;
    QPushButton* botAnteriorA = nullptr;
    QPushButton* botSiguienteA = nullptr;
    QPushButton* botNuevoA = nullptr;
    QPushButton* botBorrarA = nullptr;
    QDateEdit* dtpFecha = nullptr;
    OptionalDateEdit* dtpCierre = nullptr;
    QPlainTextEdit* txtResultado = nullptr;
    QPlainTextEdit* txtAccion = nullptr;
    QPushButton* botNuevoR = nullptr;
    QPushButton* botBorrarR = nullptr;
    // The column's print button, by its name in this window.
    QPushButton*& botImprimir = BotImprimir;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* addDetailTab();
    QWidget* addActionsTab();
    void addDeciders(QWidget& marco);
    void addRealisations(QWidget& marco);
    void addMenus();
    void addKeys();
    void addController();
    void BloquearSinEscritura();
    void LeerNoConformidad(const db::Recordset& registro);
    void MostrarAccion(qsizetype indice);
    void MostrarRealizaciones(int seleccionada = -1);
    bool Escritura();
    db::Status EscribirDependientes(db::Connection& connection);

    qint32 numero_;
    WriteGrant grant_;
    RegisterList* lvwDecisores = nullptr;
    RegisterList* lvwRealizaciones = nullptr;
    QMenu* mnuDecisores_ = nullptr;
    QMenu* mnuEdicion_ = nullptr;
    QMenu* mnuAccion_ = nullptr;

    qint32 incidencia_ = 0;    // INC1COD: 0 for an audit non-conformity
    qint32 noConformidad_ = 0; // NOC1COD: the number of an audit non-conformity, else 0
    QDate alta_;               // the non-conformity's date
    qint16 tipo_ = 0;          // INCNTIP
    QList<DatosAccion> acciones_;
    qsizetype actual_ = 0;
    bool listo_ = false;            // the shown action's controls are filled: their changes are the user's
    ClavesAcciones clavesLeidas_;   // the stored keys as read or last saved
    ClavesAcciones clavesGrabadas_; // the keys the save under way writes
    QStringList decisoresLeidos_;   // the deciders as read or last saved
    QString mensajeFallo_;          // a key counter's own message for the last write's failure
};

} // namespace dovra
