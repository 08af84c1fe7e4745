#pragma once

#include <suggestions/datos_sugerencias.h>

#include <foundation/window_base.h>
#include <reports/propietario_informe.h>

#include <QWidget>
#include <vector>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace dovra {

struct Session;
class EditingController;

// "Alta de sugerencias": one new staff suggestion, numbered from the key counter at its first save and
// saved again in place after that. Several may be open at once; each owns its own sheet report.
class Sugerencias final : public WindowBase<QWidget>, public reports::PropietarioInforme {
    Q_OBJECT
public:
    // A new window, loaded and shown; nothing when no pooled connection can be had.
    static Sugerencias* Abrir(Session& session);

    explicit Sugerencias(Session& session);
    ~Sugerencias() override;

    // Takes the pooled connection and fills the window; false when no connection could be had.
    bool Cargar();

    // The sheet "ALTA SUGERENCIA" of what the window shows, saved or not.
    void ImprimirInforme() override;
    void DibujarInforme(reports::Imprimir& imp) override;

    // What the fields hold now.
    DatosSugerencias::DatosAlta Datos() const;
    // The author's name as shown.
    QString NombreAutor() const;
    bool booNuevo() const;
    bool booModificado() const;

    QLineEdit* TxtCodigo = nullptr;
    QDateEdit* dtpFAlta = nullptr;
    QComboBox* TxtAutor = nullptr;
    QLabel* imgListado = nullptr;
    QLineEdit* TxtDestinatario1 = nullptr;
    QLineEdit* TxtDestinatario2 = nullptr;
    QLineEdit* TxtDestinatario3 = nullptr;
    QPlainTextEdit* TxtDescripcion = nullptr;
    QPushButton* BotAceptar = nullptr;
    QPushButton* BotGrabar = nullptr;
    QPushButton* BotImprimir = nullptr;
    QPushButton* BotImportar = nullptr;
    QPushButton* BotExportar = nullptr;
    QPushButton* BotCancelar = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void addFields();
    void addButtons();
    EditingController* addController();
    void CargarAutores();
    // Selects the employee in the author list, adding him in his place by name when the list lacks him.
    void ElegirAutor(const Autor& autor);
    void SeleccionarAutor();
    bool ValidarSugerencia();
    QVariant TomarNumero();
    void ImportarExcel();
    void ExportarExcel();

    Session& session_;
    EditingController* controller_ = nullptr;
    std::vector<Autor> autores_; // the active employees read at load, in name order
    qint32 numero_ = 0;          // the number taken for the row, 0 until the first save took one
};

} // namespace dovra
