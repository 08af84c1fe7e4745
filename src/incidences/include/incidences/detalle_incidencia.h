#pragma once

#include <foundation/window_base.h>
#include <incidences/datos_detalle.h>
#include <incidences/fila_importada.h>

#include <QDialog>
#include <functional>
#include <optional>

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

// "Incidencia": one row of the incidence import list, corrected before the import is accepted. It edits
// the row only and writes nothing to the database; its choice lists carry codes, so a value the import
// found that is not among the active records (a retired detector) stays selectable, and an accepted
// change keeps every field the user did not touch.
class DetalleIncidencia final : public WindowBase<QDialog> {
    Q_OBJECT
public:
    DetalleIncidencia(Session& session, QWidget* owner, const FilaImportada& fila);

    // Shows the editor modally over owner; tomar takes the row as the user accepted it (unchanged when he
    // accepted without a change) as soon as he accepts it, and is not called when he leaves it.
    static void Editar(Session& session, QWidget* owner, const FilaImportada& fila,
                       const std::function<void(const FilaImportada&)>& tomar);

    const std::optional<FilaImportada>& aceptada() const { return aceptada_; }
    // The kind shown: "CLI", "PRO", "INT" or "DES".
    QString TipoActual() const;
    bool modificado() const { return modificado_; }

    void CambiarTipo();
    void done(int result) override;

signals:
    // The row as accepted, given at once: at Aceptar, or at a "Sí" to the editor's question, also when the
    // question comes from the end of the session while the editor is still open.
    void filaAceptada(const FilaImportada& fila);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addControls();
    void addDeciders();
    void ConstruirListaClases();
    void ConstruirListaUsuarios();
    void ConstruirListaOrigen();
    void AsignarCampos();
    void SeleccionarDetector();
    void SeleccionarOrigen();
    void AnadirDecisores();
    void QuitarDecisores();
    void AnadirDecisor(const QString& codigo, const QString& nombre);
    void ElegirValoracion(QComboBox* valoracion, OptionalDateEdit* fecha);
    void MostrarTipo();
    void TrasladarModificaciones();
    bool mayClose();
    void Modificar();

    Session& session_;
    FilaImportada fila_;
    std::optional<FilaImportada> aceptada_;
    qint16 tipo_;
    QList<DatosDetalle::Opcion> empleados_;
    QString solucionPrevia_;
    bool cargado_ = false;
    bool modificado_ = false;
    bool cerrando_ = false;

    QLabel* imgTipo = nullptr;
    QLineEdit* txtCodigo = nullptr;
    OptionalDateEdit* dtpFAlta = nullptr;
    QComboBox* cmbOrigen = nullptr;
    QLabel* imgOrigen = nullptr;
    QComboBox* cmbDetector = nullptr;
    QLabel* ImgDetector = nullptr;
    QComboBox* cmbGravedad = nullptr;
    QComboBox* cmbClase = nullptr;
    QPlainTextEdit* txtDescripcion = nullptr;
    QPlainTextEdit* txtSolucion = nullptr;
    QComboBox* cmbValRes = nullptr;
    OptionalDateEdit* dtpFValRes = nullptr;
    QComboBox* cmbValGer = nullptr;
    OptionalDateEdit* dtpFValGer = nullptr;
    QComboBox* cmbValDec = nullptr;
    OptionalDateEdit* dtpFValDec = nullptr;
    RegisterList* lvwDecisores = nullptr;
    QMenu* mnuEdicion = nullptr;
    QPushButton* botAceptar = nullptr;
    QPushButton* BotCancelar = nullptr;
};

} // namespace dovra
