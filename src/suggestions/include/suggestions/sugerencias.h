#pragma once

#include <suggestions/datos_sugerencias.h>

#include <reports/entry_window.h>

#include <QWidget>
#include <vector>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace dovra {

struct Session;

// "Alta de sugerencias": one new staff suggestion, numbered from the key counter at its first save and
// saved again in place after that. Several may be open at once; each owns its own sheet report.
class Sugerencias final : public EntryWindow {
    Q_OBJECT
public:
    // A new window, loaded and shown; nothing when no pooled connection can be had.
    static Sugerencias* Abrir(Session& session);

    explicit Sugerencias(Session& session);
    ~Sugerencias() override;

    // Takes the pooled connection and fills the window; false when no connection could be had.
    bool Cargar() override;

    // The sheet "ALTA SUGERENCIA" of what the window shows, saved or not.
    void DibujarInforme(reports::Imprimir& imp) override;

    // What the fields hold now.
    DatosSugerencias::DatosAlta Datos() const;
    // The author's name as shown.
    QString NombreAutor() const;
    bool booNuevo() const;

    QLineEdit* TxtCodigo = nullptr;
    QDateEdit* dtpFAlta = nullptr;
    QComboBox* TxtAutor = nullptr;
    QLabel* imgListado = nullptr;
    QLineEdit* TxtDestinatario1 = nullptr;
    QLineEdit* TxtDestinatario2 = nullptr;
    QLineEdit* TxtDestinatario3 = nullptr;
    QPlainTextEdit* TxtDescripcion = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addFields();
    void addController();
    void CargarAutores();
    // Selects the employee in the author list, adding him in his place by name when the list lacks him.
    void ElegirAutor(const Autor& autor);
    void SeleccionarAutor();
    void ImportarExcel();
    void ExportarExcel();

    std::vector<Autor> autores_; // the active employees read at load, in name order
    qint32 numero_ = 0;          // the number taken for the row, 0 until the first save took one
};

} // namespace dovra
