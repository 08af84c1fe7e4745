/*
 * Shows a list from which the user picks one row or several, and keeps the picks for whoever
 * opened the window. The constructor turns the setup into a ListBehaviour, a table of commands,
 * keys and buttons, and hands it to RegisterCommands, which calls back into the methods here. A
 * pick is stored in picked_ for a single row, or in pickedRows_ for check boxes and multiple
 * selection, before accept() closes the window. Closing with another result passes through done(),
 * which empties both. Rows arrive through Cargar or CargarLista and are later changed one at a
 * time through Actualizar.
 */
#include <foundation/picker_base.h>

#include <foundation/database_texts.h>
#include <foundation/ficheros.h>
#include <foundation/pictures.h>
#include <foundation/pointer.h>
#include <foundation/prompts.h>
#include <foundation/register_commands.h>
#include <foundation/register_list.h>
#include <foundation/twips.h>

#include <QAction>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>

namespace dovra {
namespace {

// Twips, like the list's rectangle in the setup; the conversion to pixels comes later, in
// twipsRect.
constexpr int kButtonWidth = 1335;
constexpr int kButtonHeight = 375;
constexpr int kButtonGap = 105;

} // namespace

// The base class is built before setup_, so it reads setup while it is still whole. After the move
// the body must read setup_.
PickerBase::PickerBase(QWidget* owner, PickerSetup setup)
    : WindowBase({.name = setup.name,
                  .caption = setup.caption,
                  .widthTwips = setup.widthTwips,
                  .heightTwips = setup.heightTwips,
                  .helpKey = setup.helpKey},
                 owner),
      setup_(std::move(setup)) {
    setBusyPointer();
    addTitleBand(setup_.title, setup_.titlePicture);

    // Check boxes answer several rows whatever the selection, which is one row at a time.
    lvwVista_ = new RegisterList(this, setup_.columns, setup_.multipleSelection && !setup_.checkBoxes);
    lvwVista_->setCheckable(setup_.checkBoxes);
    lvwVista_->setGeometry(twipsRect(setup_.listTwips.x(), setup_.listTwips.y(), setup_.listTwips.width(),
                                     setup_.listTwips.height()));

    // The two behaviours exclude each other: with check boxes, multipleSelection has no effect on
    // the commands either.
    ListBehaviour behaviour = setup_.checkBoxes ? checkBoxBehaviour() : selectionBehaviour();
    const QRect& list = setup_.listTwips;
    // QRect::right() is x + width - 1, hence the + 1. A list at x 120 with width 6000 has right()
    // 6119, so the buttons start at 6120 + 105 + 120 = 6345.
    behaviour.firstButton = QRect(list.right() + 1 + kButtonGap + 120, list.y(), kButtonWidth, kButtonHeight);
    behaviour.viewButtons = QPoint(120, list.y());
    commands_ = new RegisterCommands(*this, *lvwVista_, std::move(behaviour));
    // newGrant is asked once, here, and not at all when there is no newCard. The answer decides
    // whether the commands marked as changing, here "mnuNuevo", are shown and can run.
    commands_->setWriteAccess(setup_.newCard && setup_.newGrant && setup_.newGrant());
    // Both behaviours contain acceptCommand(), so this button exists. The picture buttons have
    // autoDefault off, which leaves Enter to this one.
    commands_->button(QStringLiteral("BotAceptar"))->setDefault(true);
}

// With no item name the command stays out of the popup and is known by its button's name,
// "BotAceptar".
ListCommand PickerBase::acceptCommand() {
    return {ListCommand::Kind::Command,
            {},
            {},
            QStringLiteral("BotAceptar"),
            QStringLiteral(" Aceptar selección "),
            picturePath(QStringLiteral("dialogos"), QStringLiteral("aceptar")),
            false,
            [this] { AceptarSeleccion(); }};
}

ListCommand PickerBase::cancelCommand() {
    return {ListCommand::Kind::Command,
            {},
            {},
            QStringLiteral("BotCancelar"),
            QStringLiteral(" Cancelar selección "),
            picturePath(QStringLiteral("dialogos"), QStringLiteral("cancelar")),
            false,
            [this] { reject(); }};
}

// The order of the commands is the order of both the popup items and the button column. With a new
// card and multiple selection it ends as select, accept, new, separator, all, invert, separator,
// cancel, which gives the buttons accept, new, cancel.
ListBehaviour PickerBase::selectionBehaviour() {
    ListBehaviour behaviour;
    const QString accept = QStringLiteral("mnuSeleccionar");
    // The popup's item, with Space and a double click, and the button accept apart: they differ on an
    // empty list (WithoutRow::Closes).
    ListCommand fromList;
    fromList.name = accept;
    fromList.caption = setup_.acceptCaption;
    // False marks a pick made from the list, which leaves an empty list open where the button
    // would close it.
    fromList.run = [this] { acceptPick(false); };
    behaviour.commands = {fromList, acceptCommand(), cancelCommand()};
    if (setup_.newCard) {
        // Position 2 lies between accept and cancel, so the button for a new element stands
        // between theirs. The separator then goes in at 3, right after the new item.
        behaviour.commands.insert(2, {ListCommand::Kind::Command, QStringLiteral("mnuNuevo"),
                                      QStringLiteral("Nuevo ..."), QStringLiteral("botNuevo"),
                                      QStringLiteral(" Nuevo elemento "),
                                      picturePath(QStringLiteral("lista"), QStringLiteral("boton_nuevo")),
                                      true, [this] { NuevoRegistro(); }});
        behaviour.commands.insert(3, ListCommand::separator(QStringLiteral("mnuSep1")));
        behaviour.keys << ListKey{QKeyCombination(Qt::Key_Insert), QStringLiteral("mnuNuevo")};
    } else {
        behaviour.commands.insert(2, ListCommand::separator(QStringLiteral("mnuSep1")));
    }
    if (setup_.multipleSelection) {
        // Before "Cancelar", which has no popup item.
        const ListCommand cancel = behaviour.commands.takeLast();
        // These two carry no action of their own: RegisterCommands fills in run from their kind.
        behaviour.commands << ListCommand::selection(ListCommand::Kind::SelectAll, QStringLiteral("mnuTodo"),
                                                     QStringLiteral("Seleccionar todos"))
                           << ListCommand::selection(ListCommand::Kind::Invert, QStringLiteral("mnuInvertir"),
                                                     QStringLiteral("Invertir selección"))
                           << ListCommand::separator(QStringLiteral("mnuSep2")) << cancel;
        behaviour.keys << ListKey{QKeyCombination(Qt::CTRL, Qt::Key_E), QStringLiteral("mnuTodo")};
    }
    behaviour.keys << ListKey{QKeyCombination(Qt::Key_Space), accept};
    behaviour.popupDefault = accept;
    behaviour.doubleClick = accept;
    return behaviour;
}

// The popup ticks rows; only BotAceptar (Enter) accepts.
ListBehaviour PickerBase::checkBoxBehaviour() {
    ListBehaviour behaviour;
    const QString invert = QStringLiteral("mnuSeleccionar");
    ListCommand toggle;
    toggle.name = invert;
    toggle.caption = setup_.acceptCaption;
    toggle.run = [this] { invertCheck(); };
    ListCommand all;
    all.name = QStringLiteral("mnuTodo");
    all.caption = QStringLiteral("Seleccionar todo");
    all.run = [this] { toggleAllChecks(); };
    behaviour.commands = {toggle, acceptCommand(), all, ListCommand::separator(QStringLiteral("mnuSep1")),
                          cancelCommand()};
    behaviour.popupDefault = invert;
    behaviour.doubleClick = invert;
    return behaviour;
}

// Without a current row, current() is negative and nothing changes.
void PickerBase::invertCheck() {
    if (const int chosen = lvwVista_->current(); chosen >= 0) {
        lvwVista_->setChecked(chosen, !lvwVista_->isChecked(chosen));
    }
}

// The state alternates by itself and does not look at the rows: after "all" is on, unticking one
// row by hand still makes the next call untick everything.
void PickerBase::toggleAllChecks() {
    // Without check boxes the popup may have no "mnuTodo", and item() would then return null.
    if (!setup_.checkBoxes) {
        return;
    }
    allChecked_ = !allChecked_;
    QAction* item = commands_->item(QStringLiteral("mnuTodo"));
    // A QAction ignores setChecked while it is not checkable, so this comes first.
    item->setCheckable(true);
    item->setChecked(allChecked_);
    lvwVista_->model().setAllChecked(allChecked_);
    emit allChecksToggled(allChecked_);
}

PickerBase::~PickerBase() = default;

db::Status PickerBase::Cargar(db::Recordset& records, const QString& keyField, const ImageRule& image) {
    return lvwVista_->load(records, keyField, image);
}

// A failed opening skips the load and is reported in the same way as a failed load, so callers can
// pass the status on unchecked.
void PickerBase::CargarLista(const db::Status& opening, db::Recordset& records, const QString& keyField,
                             const ImageRule& image) {
    const db::Status status = opening.ok() ? Cargar(records, keyField, image) : opening;
    if (!status.ok()) {
        Ficheros::MostrarErrorRegistro(this, records, true, DatabaseTexts::tableAccessFailure(), status);
    }
}

// Deleting uses the row's code alone; its other contents matter just for a refresh.
void PickerBase::Actualizar(ListRow row, bool booBorrar) {
    if (booBorrar) {
        lvwVista_->removeRow(row.code);
        return;
    }
    lvwVista_->refreshRow(std::move(row));
}

PickedRow PickerBase::row(int index) const {
    return {lvwVista_->code(index), lvwVista_->text(index, setup_.nameColumn)};
}

void PickerBase::AceptarSeleccion() {
    acceptPick(true);
}

// Several picks close the window even when none is chosen, leaving pickedRows_ empty. A single
// pick without a current row follows setup_.withoutRow, and byButton counts in one case alone:
// Closes on an empty list.
void PickerBase::acceptPick(bool byButton) {
    if (setup_.checkBoxes || setup_.multipleSelection) {
        pickedRows_.clear();
        const QStringList codes = setup_.checkBoxes ? lvwVista_->checkedCodes() : lvwVista_->selectedCodes();
        for (const QString& code : codes) {
            pickedRows_ << row(lvwVista_->position(code));
        }
        accept();
        return;
    }
    // Clears an earlier pick first, so that closing without a row leaves picked_ empty rather than
    // stale.
    picked_.reset();
    if (const int chosen = lvwVista_->current(); chosen >= 0) {
        picked_ = row(chosen);
        accept();
        return;
    }
    using WithoutRow = PickerSetup::WithoutRow;
    const bool empty = lvwVista_->count() == 0;
    const WithoutRow without = setup_.withoutRow;
    // With rows present but none current, both values report the error. On an empty list
    // ReportedUnlessEmpty does nothing and the window stays open.
    if (without == WithoutRow::Reported || (without == WithoutRow::ReportedUnlessEmpty && !empty)) {
        Ficheros::MostrarError(
            this, true,
            QStringLiteral("Error inesperado. Se ha producido un error al seleccionar el elemento."),
            ErrorInfo(db::errors::kNoCurrentRecord, QStringLiteral("No hay ninguna fila elegida."),
                      setup_.name));
    } else if ((without == WithoutRow::ClosesUnlessEmpty && !empty) ||
               (without == WithoutRow::Closes && (!empty || byButton))) {
        // Closes as accepted with picked_ empty, so the opener must test picked_ and not just the
        // result.
        accept();
    }
}

// Both accept() and reject() end here, so the picks are dropped in one place before the base class
// finishes the dialog.
void PickerBase::done(int result) {
    if (result != Accepted) {
        picked_.reset();
        pickedRows_.clear();
    }
    WindowBase::done(result);
}

void PickerBase::NuevoRegistro() {
    setBusyPointer();
    // The card may delete itself when it closes.
    const QPointer<QDialog> card = setup_.newCard(*this);
    // Restored before the card is shown, since showModal does not return until the card closes.
    setDefaultPointer();
    if (card) {
        showModal(*card);
    }
    // The QPointer is null if the card deleted itself, and deleting null does nothing.
    delete card.data();
}

// True for a mouse release on the picture, or for Return or the keypad's Enter pressed in the
// list. The cast to QKeyEvent relies on the type test before it.
bool asksForPicker(const QObject* watched, const QEvent& event, const QObject* picture, const QObject* list) {
    if (watched == picture) {
        return event.type() == QEvent::MouseButtonRelease;
    }
    if (watched == list && event.type() == QEvent::KeyPress) {
        const int key = static_cast<const QKeyEvent&>(event).key();
        return key == Qt::Key_Return || key == Qt::Key_Enter;
    }
    return false;
}

} // namespace dovra
