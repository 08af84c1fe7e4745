#pragma once

#include <agenda_views/predefinidas_datos.h>
#include <foundation/window_base.h>

#include <QDialog>
#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace dovra {

struct Session;

namespace db {
class Connection;
}

namespace Agenda {
class FlechasHora;
}

// "Anotación predefinida": the modal detail of one predefined annotation, opened only by the catalogue
// over itself. It writes the row into the catalogue's transaction on the catalogue's connection, so
// nothing is kept until the catalogue saves. State and category travel as codes.
class DetalleAnotacionPre final : public WindowBase<QDialog> {
    Q_OBJECT
public:
    DetalleAnotacionPre(Session& session, db::Connection& conexionCatalogo, bool booAccesoEscritura,
                        QWidget* catalogo);

    // An existing row, as the catalogue read it: the controls show it and the save changes it, refused
    // when another workstation changed it meanwhile. Without this call the dialog makes a new row.
    void MostrarFila(const Predefinidas::Predefinida& fila);

    bool booModificado() const { return booModificado_; }
    bool booNuevo() const { return !leida_.has_value(); }
    // The row written by an accepted save; empty after any other close.
    const std::optional<Predefinidas::Predefinida>& escrita() const { return escrita_; }

    // GrabarAnotacionPredefinida: answers whether the dialog may close (saved, or nothing to save).
    bool Grabar();

    // Every way of closing but an accepted save asks about unsaved changes first; the dialog answers
    // Accepted when it wrote the row.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void CargarEstados();
    void CargarCategorias();
    void Modificado();
    void Bloquear();
    bool ComprobarModificaciones();
    std::optional<Predefinidas::Predefinida> Datos();

    Session& session_;
    db::Connection& conexion_;
    bool booAccesoEscritura_;
    bool booModificado_ = false;
    bool activo_ = false;
    bool cerrando_ = false;
    std::optional<Predefinidas::Predefinida> leida_;
    std::optional<Predefinidas::Predefinida> escrita_;

    QLineEdit* txtHora = nullptr;
    Agenda::FlechasHora* udnHora = nullptr;
    QComboBox* cmbEstado = nullptr;
    QComboBox* icmCategoria = nullptr;
    QPlainTextEdit* txtDescripcion = nullptr;
    QPlainTextEdit* txtNotas = nullptr;
    QCheckBox* chkPrivada = nullptr;
    QCheckBox* chkAlerta = nullptr;
};

} // namespace dovra
