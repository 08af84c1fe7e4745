#pragma once

#include <db/status.h>
#include <reports/entry_window.h>

#include <QStringList>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;

namespace dovra {

struct Session;
class OptionalDateEdit;
class RegisterList;

namespace db {
class Recordset;
}

// "Valorar incidencia": one incidence of the evaluation list, whose valuations the user records as his
// role allows (2 the quality responsible's, 3 the manager's, 4 the deciders', 0 or 1 all three), with its
// class, cost, texts and deciders. Its save gives or takes away the non-conformity number. Several may be
// open at once, each on its own pooled connection and transaction, each owning its own sheet report.
class ValorarIncidencia final : public EntryWindow {
    Q_OBJECT
public:
    // A new window on the incidence, loaded and shown; nothing when no pooled connection can be had.
    static ValorarIncidencia* Abrir(Session& session, qint32 numero, QWidget* over);

    ValorarIncidencia(Session& session, qint32 numero);
    ~ValorarIncidencia() override;

    bool Cargar() override;
    qint32 numero() const { return numero_; }
    qint16 intEspecial() const { return intEspecial_; }
    RegisterList& decisores() { return *lvwDecisores; }
    QMenu* menuEdicion() const { return mnuEdicion_; }

    void AnadirDecisores();
    void QuitarDecisores();

    // The sheet "INCIDENCIA", as the window shows the incidence now.
    void DibujarInforme(reports::Imprimir& imp) override;

    QLabel* imgTipo = nullptr;
    QLineEdit* txtCodigo = nullptr;
    QLineEdit* txtFAlta = nullptr;
    QLineEdit* txtDetector = nullptr;
    QLineEdit* txtOrigen = nullptr;
    QLineEdit* txtGravedad = nullptr;
    QPlainTextEdit* txtDescripcion = nullptr;
    QPlainTextEdit* txtSolucion = nullptr;
    QComboBox* cmbClase = nullptr;
    QLineEdit* txtCoste = nullptr;
    QComboBox* cmbValRes = nullptr;
    QComboBox* cmbValGer = nullptr;
    QComboBox* cmbValDec = nullptr;
    OptionalDateEdit* dtpFValRes = nullptr;
    OptionalDateEdit* dtpFValGer = nullptr;
    OptionalDateEdit* dtpFValDec = nullptr;
    QPushButton* botNuevo = nullptr;
    QPushButton* botBorrar = nullptr;

private:
    void addShownFields();
    void addEditedFields();
    void addDeciders();
    void addController();
    void HabilitarPorRol();
    void LeerIncidencia(const db::Recordset& registro);
    void CargarClases(qint16 tipo);
    void MostrarClase(const QString& codigo);
    db::Status EscribirIncidencia(db::Recordset& registro);
    void Refrescar();

    qint32 numero_;
    RegisterList* lvwDecisores = nullptr;
    QMenu* mnuEdicion_ = nullptr;
    bool booEscritura_ = false;
    qint16 intEspecial_ = -1;
    QString claseCodigo_;         // the class code the next save writes
    QStringList decisoresLeidos_; // the deciders as read or last saved
    bool decisoresCambiados_ = false;
    QString mensajeFallo_; // a key counter's own message for the last save's failure
};

} // namespace dovra
