/*
 * Lays out a register window with its title band, list and help picture, and ties the list to its
 * commands and a pooled connection. The constructor builds the frame; setCommands then needs the
 * list, and takeConnection needs the commands, so they run in that order. Rows arrive through
 * showRows, and later single changes through showSaved.
 */
#include <foundation/register_window.h>

#include <foundation/ficheros.h>
#include <foundation/permissions.h>
#include <foundation/pointer.h>
#include <foundation/register_commands.h>
#include <foundation/register_list.h>
#include <foundation/session.h>
#include <foundation/twips.h>

#include <QKeyEvent>

namespace dovra {

// Bases are initialised first, so WindowBase gets frame.window before frame is moved from; the
// body must read frame_ instead.
RegisterWindow::RegisterWindow(Session& session, RegisterFrame frame)
    : WindowBase(frame.window), session_(session), frame_(std::move(frame)) {
    addTitleBand(frame_.title, frame_.titlePicture);
    // With controls above, the list is left out here, and addList has to run before anything that
    // uses lvwVista, such as setCommands.
    if (!frame_.controlsAbove) {
        addList();
    }
    addHelpPicture();
}

void RegisterWindow::addList() {
    lvwVista = new RegisterList(this, frame_.columns, frame_.multipleSelection);
    const QRect& lista = frame_.list;
    lvwVista->setGeometry(twipsRect(lista.x(), lista.y(), lista.width(), lista.height()));
    if (!frame_.pictures.isEmpty()) {
        lvwVista->model().setImages(frame_.pictures);
    }
}

RegisterWindow::~RegisterWindow() = default;

void RegisterWindow::setCommands(const CommandTable& table) {
    const int top = frame_.list.y();
    comandos_ = new RegisterCommands(
        *this, *lvwVista,
        table.behaviour(QRect(frame_.buttonsLeft, top, 1335, 375), frame_.buttonStep, QPoint(120, top)));
}

// On failure conexion_ is emptied again, and neither the pointer nor the write access changes. On
// success the busy pointer is still on at return.
bool RegisterWindow::takeConnection(const QString& functionality) {
    conexion_.emplace(session_.pool);
    if (!conexion_->taken()) {
        conexion_.reset();
        return false;
    }
    setBusyPointer();
    booAccesoEscritura_ = Consultas::PermisoEscritura(session_, functionality);
    comandos_->setWriteAccess(booAccesoEscritura_);
    return true;
}

void RegisterWindow::showRows(std::vector<ListRow> rows, const ErrorInfo& status, const QString& failure) {
    lvwVista->load(std::move(rows));
    if (frame_.selectFirst && lvwVista->count() > 0) {
        lvwVista->select(0);
    }
    if (!status.ok()) {
        Ficheros::MostrarError(this, true, failure, status);
    }
}

void RegisterWindow::showSaved(const ListRow& row, bool removed) {
    if (removed) {
        lvwVista->removeRow(row.code);
    } else {
        lvwVista->refreshRow(row);
    }
}

int RegisterWindow::chosenRow() const {
    return lvwVista->count() == 0 ? -1 : lvwVista->current();
}

void RegisterWindow::keyPressEvent(QKeyEvent* evento) {
    if (evento->key() == Qt::Key_Escape && frame_.closesOnEscape) {
        close();
    } else {
        QWidget::keyPressEvent(evento);
    }
}

void RegisterWindow::changeEvent(QEvent* evento) {
    // Coming to the front also ends the busy pointer that takeConnection leaves on.
    if (evento->type() == QEvent::ActivationChange && isActiveWindow()) {
        setDefaultPointer();
    }
    WindowBase::changeEvent(evento);
}

} // namespace dovra
