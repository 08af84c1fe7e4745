#pragma once

#include <foundation/register_commands.h>
#include <foundation/register_model.h>
#include <foundation/window_base.h>
#include <foundation/write_grant.h>

#include <QDialog>
#include <QList>
#include <QPixmap>
#include <QRect>
#include <functional>
#include <optional>

class QEvent;
class QObject;
class QPushButton;

namespace dovra {

class RegisterList;

// What a picker declares: its frame, its list and how it answers.
struct PickerSetup {
    QString name;    // the window's objectName ("UsuariosSel")
    QString caption; // "Selección de empleado"; other windows look pickers up by it
    QString title;   // the title band's text
    // The title band's picture: that of the list window of the same records.
    QPixmap titlePicture{};
    int widthTwips = 0;
    int heightTwips = 0;
    // The help page F1 opens.
    QString helpKey = QStringLiteral("SEL");
    QRect listTwips; // where the list stands
    QList<ListColumn> columns;
    // One row (picked()) or several (pickedRows(), in the order shown). Several add "Seleccionar todos"
    // (Ctrl+E) and "Invertir selección" to the popup.
    bool multipleSelection = false;
    // The popup's accepting item, its default.
    QString acceptCaption = QStringLiteral("Seleccionar");
    // Rows with check boxes: the answer is the ticked rows (pickedRows(), in the order shown), and one row
    // is selected at a time. The popup's first item (acceptCaption) and a double click tick or untick the
    // selected row instead of accepting, "Seleccionar todo" ticks every row and unticks them all at its
    // next use (toggleAllChecks); Space and Ctrl+E have no command.
    bool checkBoxes = false;
    int nameColumn = 1;
    // What accepting a single pick does with no row chosen.
    enum class WithoutRow {
        // Reported as an error; the picker stays open.
        Reported,
        // Nothing while the list holds no row; otherwise reported.
        ReportedUnlessEmpty,
        // Nothing while the list holds no row; otherwise the picker closes answering nothing.
        ClosesUnlessEmpty,
        // The picker closes answering nothing; while the list holds no row only BotAceptar (Enter) closes
        // it, the popup, Space and a double click doing nothing.
        Closes,
    };
    WithoutRow withoutRow = WithoutRow::Reported;
    // "Nuevo": the card that makes a new record, loaded and keyed as new; shown modal over the picker.
    // Without it, or without the grant, the picker has no "Nuevo".
    std::function<QDialog*(QWidget& owner)> newCard;
    WriteGrant newGrant;
};

// A row the user picked: its code and what its name column shows.
struct PickedRow {
    QString code;
    QString name;

    bool operator==(const PickedRow&) const = default;
};

// The modal picker of one or several records: its answer is empty until it accepts with
// BotAceptar (Enter), "Seleccionar" in its popup, Space or a double click on a row, cancels with
// BotCancelar (Esc) or the close box, opens a new record's card modally with botNuevo, "Nuevo ..." or
// Insert, and shows the record that card saved through Actualizar.
class PickerBase : public WindowBase<QDialog> {
    Q_OBJECT
public:
    PickerBase(QWidget* owner, PickerSetup setup);
    ~PickerBase() override;

    RegisterList& lista() { return *lvwVista_; }

    // Fills the list: rows stay in the record set's order until a header is clicked.
    db::Status Cargar(db::Recordset& records, const QString& keyField, const ImageRule& image);
    // Fills the list from the record set that opening answered for; a failure to open or to read is shown
    // with the pickers' table message, keeping the rows read so far.
    void CargarLista(const db::Status& opening, db::Recordset& records, const QString& keyField,
                     const ImageRule& image);
    // Shows a record that a card saved (or removes its row), makes it the only selected row.
    void Actualizar(ListRow row, bool booBorrar);

    // BotAceptar (Enter): the rows chosen, or what the setup's withoutRow says with none.
    void AceptarSeleccion();
    void NuevoRegistro();
    // With check boxes: every row ticked, or every row unticked when the last use ticked them. Without
    // them, nothing.
    void toggleAllChecks();

    // The answer of a single pick; empty when cancelled.
    const std::optional<PickedRow>& picked() const { return picked_; }
    // The answer of a multiple pick; empty when cancelled.
    const QList<PickedRow>& pickedRows() const { return pickedRows_; }

    void done(int result) override;

signals:
    // After toggleAllChecks: whether it ticked every row.
    void allChecksToggled(bool checked);

private:
    ListCommand acceptCommand();
    // Accepts a single pick or several; byButton: through BotAceptar (Enter), not the popup, Space or a
    // double click.
    void acceptPick(bool byButton);
    ListCommand cancelCommand();
    ListBehaviour selectionBehaviour();
    ListBehaviour checkBoxBehaviour();
    void invertCheck();

    PickedRow row(int index) const;

    PickerSetup setup_;
    RegisterList* lvwVista_;
    RegisterCommands* commands_;
    std::optional<PickedRow> picked_;
    QList<PickedRow> pickedRows_;
    bool allChecked_ = false;
};

// Whether an event a window watches asks for the picker of a list: a click on the picture beside it, or
// Enter in the list.
bool asksForPicker(const QObject* watched, const QEvent& event, const QObject* picture, const QObject* list);

} // namespace dovra
