#pragma once

#include <foundation/register_model.h>
#include <foundation/write_grant.h>

#include <QDialog>
#include <QRect>
#include <functional>

class QPushButton;

namespace dovra {

class RegisterList;

// What a picker declares: its frame, its list and how it answers.
struct PickerSetup {
    QString name;    // the window's objectName ("UsuariosSel")
    QString caption; // "Selección de empleado"; other windows look pickers up by it
    QString title;   // the title band's text
    int widthTwips = 0;
    int heightTwips = 0;
    QRect listTwips; // where the list stands
    QList<ListColumn> columns;
    // One row (the answer is its code in strRetorno and its name in strNombreRetorno(0)) or several
    // (strRetorno "Aceptar" and the codes in colRetorno, in the order shown).
    bool multipleSelection = false;
    int nameColumn = 1;
    // strRetorno as the load leaves it, which is the answer of a cancel.
    QString answerAtLoad;
    // "Nuevo": the card that makes a new record, loaded and keyed as new; shown modal over the picker.
    // Without it, or without the grant, the picker has no "Nuevo".
    std::function<QDialog*(QWidget& owner)> newCard;
    WriteGrant newGrant;
};

// The modal picker of one or several records: resets the shared answers at its load, accepts with
// BotAceptar (Enter), "Seleccionar" in its popup, Space or a double click on a row, cancels with
// BotCancelar (Esc) or the close box, opens a new record's card modally with botNuevo, "Nuevo ..." or
// Insert, and shows the record that card saved through Actualizar.
class PickerBase : public QDialog {
    Q_OBJECT
public:
    PickerBase(QWidget* owner, PickerSetup setup);
    ~PickerBase() override;

    RegisterList& lista() { return *lvwVista_; }

    // Fills the list: rows stay in the record set's order until a header is clicked.
    db::Status Cargar(db::Recordset& records, const QString& keyField, const ImageRule& image);
    // Shows a record that a card saved (or removes its row), makes it the only selected row.
    void Actualizar(ListRow row, bool booBorrar);

    void AceptarSeleccion();
    void NuevoRegistro();

private:
    PickerSetup setup_;
    RegisterList* lvwVista_;
};

} // namespace dovra
