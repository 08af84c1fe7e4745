#pragma once

#include <incidences/datos_alta_incidencia.h>

#include <reports/entry_window.h>

#include <QStringList>
#include <QWidget>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;

namespace dovra {

struct Session;

// "Alta de incidencias": one new incidence of a kind (1 customer claim, 2 supplier incidence, 3 internal
// incidence) with its deciders, numbered from the key counter by its first committed save and saved again
// in place after that. Several may be open at once; each owns its own sheet report.
class Incidencias final : public EntryWindow {
    Q_OBJECT
public:
    // A new window of the kind, loaded and shown; nothing when no pooled connection can be had.
    static Incidencias* Abrir(Session& session, qint16 tipo);

    Incidencias(Session& session, qint16 tipo);
    ~Incidencias() override;

    qint16 intTipoIncidencia() const { return tipo_; }
    // What the fields hold now.
    DatosAltaIncidencia::DatosAlta Datos() const;
    // The deciders' codes and names, in list order.
    QStringList CodigosDecisores() const;
    QStringList NombresDecisores() const;

    // The sheet "ALTA INCIDENCIA" of what the window shows, saved or not.
    void DibujarInforme(reports::Imprimir& imp) override;

    QLineEdit* TxtCodigo = nullptr;
    QDateEdit* dtpFAlta = nullptr;
    QLabel* ImgListadoDetector = nullptr;
    QComboBox* TxtDetector = nullptr;
    QLabel* LabIncidencia = nullptr;
    QLabel* imgListado = nullptr;
    QComboBox* TxtOrigen = nullptr;
    QComboBox* TxtGravedad = nullptr;
    QPlainTextEdit* TxtDescripcion = nullptr;
    QPlainTextEdit* TxtSolucion = nullptr;
    QListWidget* lvwDecisores = nullptr;
    QPushButton* botNuevo = nullptr;
    QPushButton* botBorrar = nullptr;
    QMenu* mnuEdicion = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addFields();
    void addDeciders();
    void addController();
    // The first activation: the lists, the forecast number, today and the user as detector.
    void Preparar();
    void CargarDetectores();
    void CargarOrigenes();
    void SeleccionarDetector();
    void SeleccionarOrigen();
    bool ValidarIncidencia();
    bool OrigenExiste(db::Connection& connection);

    // Deciders (incidencias_decisores.cpp).
    void AnadirDecisor(const QString& codigo, const QString& nombre);
    void AgregarDecisores();
    void QuitarDecisores();
    void InvertirSeleccion();
    void MostrarMenu(const QPoint& donde);

    // The sheet (incidencias_excel.cpp).
    void ImportarExcel();
    void ExportarExcel();

    const qint16 tipo_;
    qint32 numero_ = 0;           // the number taken for the row, kept until a save of it commits
    QStringList decisoresLeidos_; // the deciders as stored by the last committed save
};

} // namespace dovra
