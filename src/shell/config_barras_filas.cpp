/*
 * Reads and edits a user's toolbar rows in ACCUYF and keeps the two lists of the window in step
 * with them. Each edit sets booModificado and writes to the table at once, inside the transaction
 * the constructor opened. GrabarCambios commits those writes and starts the next transaction;
 * Deshacer rolls back whatever is open when the window closes. Codes are compared without regard
 * to case, by upper-casing or through the db text functions.
 */
#include <db/collation.h>
#include <db/recordset.h>
#include <foundation/closing_question.h>
#include <foundation/database_texts.h>
#include <foundation/dialog_windows.h>
#include <foundation/ficheros.h>
#include <foundation/lookups.h>
#include <foundation/pointer.h>
#include <foundation/prompts.h>
#include <foundation/session.h>
#include <shell/config_barras.h>
#include <shell/imagenes.h>

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace dovra {
namespace {

const QString kErrorAgregar =
    QStringLiteral("Error inesperado. Se ha producido un error al agregar la funcionalidad a la barra de "
                   "herramientas. Compruebe la conexión con la base de datos.");
const QString kErrorOrden =
    QStringLiteral("Error inesperado. Se ha producido un error al modificar el orden de "
                   "los elementos en la lista. Compruebe la conexión con la base de datos.");
// The column order is a contract: anadirFila writes the four fields by position and
// QuitarFuncionalidades reads the code from column 1. The query covers all the user's toolbars,
// not just the one being edited.
const QString kFilasUsuario =
    QStringLiteral("SELECT USU3COD, FUN3COD, UYFNTBR, UYFNORD FROM ACCUYF WHERE USU3COD = ?");

// A separator is known only by its code: "SEP01" and "sep01" both count, by their first three
// letters.
bool esSeparador(const QString& code) {
    return code.left(3).compare(QLatin1String("SEP"), Qt::CaseInsensitive) == 0;
}

QString codigo(const QListWidgetItem* item) {
    return item->data(Qt::UserRole).toString();
}

QListWidgetItem* nuevoElemento(const QString& code, const QString& text) {
    auto* item = new QListWidgetItem(text);
    item->setData(Qt::UserRole, code);
    // Separators stay without an icon.
    if (!esSeparador(code)) {
        item->setIcon(Imagenes::funcionalidad(code));
    }
    return item;
}

// The available list keeps its items in the order of their texts.
void insertarOrdenado(QListWidget* lista, QListWidgetItem* item) {
    int fila = 0;
    // Expects a list already in order. With "Abrir" and "Cerrar" present, "Borrar" goes to row 1;
    // an item with an equal text goes after the one already there.
    while (fila < lista->count() && db::compareText(lista->item(fila)->text(), item->text()) <= 0) {
        ++fila;
    }
    lista->insertItem(fila, item);
}

// Adds one toolbar row of the user, last on the toolbar.
db::Status anadirFila(db::Connection& cnn, const QString& usuario, db::Recordset& filas, const QString& code,
                      int barra) {
    const qint16 orden = Consultas::SiguienteOrdenBarra(cnn, qint16(barra));
    db::Status status = filas.addNew();
    const QVariant valores[] = {usuario, code, barra, orden};
    // The values follow the columns of kFilasUsuario, so the recordset must have been opened with
    // that query. The first field that fails stops the loop, and the row is then not sent with
    // update().
    for (int columna = 0; columna < 4 && status.ok(); ++columna) {
        status = filas.setValue(columna, valores[columna]);
    }
    return status.ok() ? filas.update() : status;
}

} // namespace

// Loads the rows of the edited toolbar into lvwSelec and, on the way, the user's codes from every
// toolbar into filasUsuario_. A row whose functionality is no longer granted is left out of the
// list but still counts in filasUsuario_.
void ConfigBarras::CargarSeleccionadas() {
    lvwSelec->clear();
    filasUsuario_.clear();
    db::Recordset filas;
    db::Status status =
        filas.open(cnn_.connection(),
                   QStringLiteral("SELECT FUN1COD, FUNCDES, UYFNTBR FROM ACCFUN, ACCUYF WHERE "
                                  "FUN1COD = FUN3COD AND USU3COD = ? AND FUNBHOJ = 'T' ORDER BY "
                                  "UYFNORD"),
                   {session_.strUsuario});
    db::Recordset permisos;
    if (status.ok()) {
        status = permisos.open(
            cnn_.connection(),
            QStringLiteral("SELECT FUN3COD FROM ACCPYF, ACCUSU WHERE PER2COD = PER3COD AND USU1COD = ?"),
            {session_.strUsuario});
    }
    if (!status.ok()) {
        Ficheros::MostrarError(
            this, true,
            QStringLiteral(
                "Error de base de datos. Se ha producido un error al intentar acceder a la tabla de "
                "personalización de funcionalidades. Compruebe que el formato de la tabla está "
                "correcto, o bien, que la conexión a la base de datos es posible."),
            status);
        return;
    }
    QSet<QString> concedidas;
    for (db::Status moved; moved.ok() && !permisos.eof(); moved = permisos.moveNext()) {
        concedidas.insert(permisos.value(0).toString().toUpper());
    }
    for (db::Status moved; moved.ok() && !filas.eof(); moved = filas.moveNext()) {
        const QString code = filas.value(0).toString();
        // Comes before the toolbar test on purpose: a code on toolbar 2 must not be offered as
        // available while toolbar 1 is being edited.
        filasUsuario_.insert(code.toUpper());
        // Separators need no grant; other codes must be among the ones granted to the user's
        // profile.
        if (filas.value(2).toInt() == intBarra &&
            (esSeparador(code) || concedidas.contains(code.toUpper()))) {
            lvwSelec->addItem(nuevoElemento(code, filas.value(1).toString()));
        }
    }
}

// Offers the granted functionalities that are on none of the user's toolbars. It relies on
// filasUsuario_, so CargarSeleccionadas has to run first.
void ConfigBarras::CargarDisponibles() {
    lvwDisp->clear();
    db::Recordset candidatas;
    const db::Status status = candidatas.open(
        cnn_.connection(),
        QStringLiteral(
            "SELECT FUN1COD, FUNCDES FROM ACCFUN, ACCPYF, ACCUSU WHERE FUN3COD = FUN1COD AND PER3COD = "
            "PER2COD AND USU1COD = ? AND FUNBHOJ = 'T' AND FUNNMOD > -3 ORDER BY FUNNMOD, FUN1COD, "
            "FUNNORD"),
        {session_.strUsuario});
    if (!status.ok()) {
        Ficheros::MostrarError(
            this, true,
            QStringLiteral(
                "Error de base de datos. Se ha producido un error al intentar acceder a la tabla de "
                "funcionalidades. Compruebe que el formato de la tabla está correcto, o bien, que la "
                "conexión a la base de datos es posible."),
            status);
        return;
    }
    for (db::Status moved; moved.ok() && !candidatas.eof(); moved = candidatas.moveNext()) {
        const QString code = candidatas.value(0).toString();
        if (!filasUsuario_.contains(code.toUpper())) {
            // The list ends up in text order; the order of the query decides only between items
            // with equal texts.
            insertarOrdenado(lvwDisp, nuevoElemento(code, candidatas.value(1).toString()));
        }
    }
}

// Moves the selected items one by one, writing the row before touching the lists. If a write
// fails, the loop stops with that item still available, and the items already moved stay moved.
void ConfigBarras::AgregarFuncionalidades() {
    setBusyPointer();
    db::Recordset filas;
    db::Status status =
        filas.open(cnn_.connection(), kFilasUsuario, {session_.strUsuario}, db::LockType::Optimistic);
    int ultima = -1;
    // The row advances only past unselected items, because taking one out brings the next into the
    // same row. With A and B selected in A, B, C, both are taken from row 0 and ultima ends as 0.
    for (int fila = 0; status.ok() && fila < lvwDisp->count();) {
        QListWidgetItem* item = lvwDisp->item(fila);
        if (!item->isSelected()) {
            ++fila;
            continue;
        }
        booModificado = true;
        ultima = fila;
        status = anadirFila(cnn_.connection(), session_.strUsuario, filas, codigo(item), intBarra);
        if (status.ok()) {
            lvwSelec->addItem(nuevoElemento(codigo(item), item->text()));
            // takeItem hands the item to the caller, so it has to be deleted here; its code and
            // text were copied into the new item just before.
            delete lvwDisp->takeItem(fila);
        }
    }
    if (!status.ok()) {
        Ficheros::MostrarErrorRegistro(this, filas, true, kErrorAgregar, status);
    }
    AcabarCambio(lvwDisp, ultima);
}

// Deletes the row of each selected item and returns the functionality to the available list. The
// remaining rows keep their order numbers, so gaps stay until MoverFuncionalidad renumbers the
// toolbar.
void ConfigBarras::QuitarFuncionalidades() {
    setBusyPointer();
    db::Recordset filas;
    db::Status status =
        filas.open(cnn_.connection(), kFilasUsuario, {session_.strUsuario}, db::LockType::Optimistic);
    // Without a row of the user there is nothing to remove.
    const bool sinFilas = status.ok() && filas.eof();
    int ultima = -1;
    for (int fila = 0; status.ok() && !sinFilas && fila < lvwSelec->count();) {
        QListWidgetItem* item = lvwSelec->item(fila);
        if (!item->isSelected()) {
            ++fila;
            continue;
        }
        booModificado = true;
        ultima = fila;
        const QString code = codigo(item);
        // The search starts from the first row for each item, since the last deletion left the
        // recordset somewhere in the middle. If no row has the code, the status is still good at
        // the end and the item leaves the list all the same.
        for (status = filas.moveFirst(); status.ok() && !filas.eof(); status = filas.moveNext()) {
            if (db::textEquals(filas.value(1).toString(), code)) {
                status = filas.deleteCurrent();
                break;
            }
        }
        if (!status.ok()) {
            break;
        }
        QListWidgetItem* quitado = lvwSelec->takeItem(fila);
        // A separator has no place in the available list, as AgregarSeparador makes new ones on
        // demand. Other items are reused, and lvwDisp becomes their owner.
        if (esSeparador(code)) {
            delete quitado;
        } else {
            quitado->setSelected(false);
            insertarOrdenado(lvwDisp, quitado);
        }
    }
    if (!status.ok()) {
        Ficheros::MostrarErrorRegistro(this, filas, true, kErrorAgregar, status);
    }
    AcabarCambio(lvwSelec, ultima);
}

// Puts the current row where the last moved item was, or on the new last row: after row 4 of 5 is
// taken, min(4, 3) gives row 3. With -1, meaning nothing was selected, the current row is left
// alone.
void ConfigBarras::AcabarCambio(QListWidget* lista, int ultimaPosicion) {
    if (ultimaPosicion >= 0 && lista->count() > 0) {
        lista->setCurrentRow(std::min(ultimaPosicion, lista->count() - 1));
    }
    lista->setFocus();
    setDefaultPointer();
}

void ConfigBarras::SubirFuncionalidad() {
    MoverFuncionalidad(-1);
}

void ConfigBarras::BajarFuncionalidad() {
    MoverFuncionalidad(1);
}

// The toolbar's rows take the order of the list: the places of the rows the list shows are given to its
// items in the list's order, and every row of the toolbar is numbered from 1. Rows the list does not show
// (a functionality whose grant was withdrawn) keep their place among the others.
void ConfigBarras::MoverFuncionalidad(int desplazamiento) {
    setBusyPointer();
    QListWidgetItem* actual = lvwSelec->currentItem();
    const int desde = actual ? lvwSelec->row(actual) : -1;
    const int hasta = desde + desplazamiento;
    // Covers a list without a current item as well as a move beyond either end; neither counts as
    // a modification.
    if (desde < 0 || hasta < 0 || hasta >= lvwSelec->count()) {
        setDefaultPointer();
        return;
    }
    booModificado = true;
    lvwSelec->takeItem(desde);
    // Taking the item first makes hasta right in both directions: moving A down in A, B, C leaves
    // B, C, and inserting at 1 gives B, A, C.
    lvwSelec->insertItem(hasta, actual);
    lvwSelec->setCurrentItem(actual, QItemSelectionModel::Select);

    db::Recordset filas;
    db::Status status = filas.open(
        cnn_.connection(),
        QStringLiteral(
            "SELECT USU3COD, FUN3COD, UYFNORD FROM ACCUYF WHERE USU3COD = ? AND UYFNTBR = ? ORDER BY "
            "UYFNORD"),
        {session_.strUsuario, intBarra}, db::LockType::Optimistic);
    QStringList filasBarra;
    for (; status.ok() && !filas.eof(); status = filas.moveNext()) {
        filasBarra << filas.value(1).toString().toUpper();
    }
    QStringList mostradas;
    for (int fila = 0; fila < lvwSelec->count(); ++fila) {
        // Only codes that have a row on the toolbar are kept, so the iterator below does not fall
        // out of step with the places it fills.
        if (const QString code = codigo(lvwSelec->item(fila)).toUpper(); filasBarra.contains(code)) {
            mostradas << code;
        }
    }
    QStringList nuevoOrden;
    auto siguienteMostrada = mostradas.cbegin();
    for (const QString& code : filasBarra) {
        // For example, with rows A, X, B, C where X is not shown, and the list now B, A, C, the
        // result is B, X, A, C: the shown places are refilled in turn and X stays second.
        nuevoOrden << (mostradas.contains(code) ? *siguienteMostrada++ : code);
    }
    if (status.ok()) {
        // The first pass left the recordset at its end, and the rows are needed again to be
        // numbered.
        status = filas.moveFirst();
    }
    for (; status.ok() && !filas.eof(); status = filas.moveNext()) {
        const int posicion = int(nuevoOrden.indexOf(filas.value(1).toString().toUpper())) + 1;
        // Rows already holding the right number are not written. In the example above only A (1 to
        // 3) and B (3 to 1) change.
        if (filas.value(2).toInt() != posicion) {
            status = filas.setValue(2, posicion);
            if (status.ok()) {
                status = filas.update();
            }
        }
    }
    if (!status.ok()) {
        Ficheros::MostrarErrorRegistro(this, filas, true, kErrorOrden, status);
    }
    lvwSelec->setFocus();
    setDefaultPointer();
}

void ConfigBarras::AgregarSeparador() {
    setBusyPointer();
    const QString code = Consultas::SiguienteSeparador(cnn_.connection(), session_.strUsuario);
    // An empty code means that no separator is left for this user. Nothing has been written yet,
    // so booModificado is not touched.
    if (code.isEmpty()) {
        Error aviso;
        aviso.imgTitulo->setPixmap(imgTitulo->pixmap());
        aviso.LabMensaje->setText(
            QStringLiteral("Error de formato. No se permite utilizar más separadores."));
        aviso.BotDetalle->hide();
        standOver(aviso, this);
        showModal(aviso);
        setDefaultPointer();
        return;
    }
    booModificado = true;
    db::Recordset filas;
    db::Status status =
        filas.open(cnn_.connection(), kFilasUsuario, {session_.strUsuario}, db::LockType::Optimistic);
    if (status.ok()) {
        status = anadirFila(cnn_.connection(), session_.strUsuario, filas, code, intBarra);
    }
    db::Recordset descripcion;
    if (status.ok()) {
        // The text comes from the same ACCFUN column that CargarSeleccionadas reads, so the item
        // looks the same after a reload.
        status = descripcion.open(cnn_.connection(),
                                  QStringLiteral("SELECT FUNCDES FROM ACCFUN WHERE FUN1COD = ?"), {code});
    }
    if (!status.ok()) {
        Ficheros::MostrarErrorRegistro(this, filas, true, kErrorAgregar, status);
    } else {
        lvwSelec->addItem(nuevoElemento(code, descripcion.value(0).toString()));
    }
    setDefaultPointer();
}

// Replaces the user's rows on all toolbars, not just the edited one, with the defaults in ACCTOI.
// It runs in the open transaction, so leaving without saving brings the old rows back.
void ConfigBarras::RestablecerBarras() {
    setBusyPointer();
    booModificado = true;
    db::Status status = cnn_.connection().execute(QStringLiteral("DELETE FROM ACCUYF WHERE USU3COD = ?"),
                                                  {session_.strUsuario});
    if (status.ok()) {
        status = cnn_.connection().execute(
            QStringLiteral(
                "INSERT INTO ACCUYF (USU3COD, FUN3COD, UYFNTBR, UYFNORD) SELECT ?, FUN3COD, TOINTBR, "
                "TOINORD FROM ACCTOI"),
            {session_.strUsuario});
    }
    if (!status.ok()) {
        Ficheros::MostrarError(this, true,
                               QStringLiteral("Error inesperado. Se ha producido un error al restablecer la "
                                              "configuración de las barras de herramientas. Compruebe la "
                                              "conexión con la base de datos."),
                               status);
        setDefaultPointer();
        return;
    }
    // Both lists are read again from the table, the selected ones first because they refill
    // filasUsuario_.
    CargarSeleccionadas();
    CargarDisponibles();
    lvwDisp->setFocus();
    setDefaultPointer();
}

// Returns true only if the commit succeeded; without an open transaction it returns false at once.
bool ConfigBarras::GrabarCambios() {
    if (!transaccion_) {
        return false;
    }
    setBusyPointer();
    const db::Status status = transaccion_->commit();
    if (!status.ok()) {
        // The transaction stays open with all its writes: a later save may still succeed.
        Ficheros::MostrarError(this, true, DatabaseTexts::saveFailure(), status);
        return false;
    }
    // The window stays usable after a save, so later edits need a transaction of their own.
    transaccion_.emplace(cnn_.connection());
    booModificado = false;
    setDefaultPointer();
    return true;
}

void ConfigBarras::Deshacer() {
    if (!transaccion_) {
        return;
    }
    // Only a connection closed meanwhile refuses the guard's roll-back.
    const bool cerrada = !cnn_.connection().isOpen();
    // Destroying the guard performs the roll-back but returns no status, which is why the state of
    // the connection is read beforehand.
    transaccion_.reset();
    if (cerrada) {
        Ficheros::MostrarError(this, true, DatabaseTexts::rollbackFailure(),
                               db::Status(db::errors::kObjectClosed,
                                          QStringLiteral("La conexión con la base de datos está cerrada.")));
    }
}

// Returns false only when the user answers neither yes nor no, which keeps the window open. A no
// leaves the writes pending for Deshacer to roll back.
bool ConfigBarras::mayDropOrSaveChanges() {
    if (booModificado) {
        const Answer respuesta = Ficheros::Preguntar(
            this, QStringLiteral("Se han detectado modificaciones y todavía no ha grabado, "
                                 "¿desea grabar los cambios?"));
        if (respuesta == Answer::Yes) {
            GrabarCambios();
        } else if (respuesta != Answer::No) {
            return false;
        }
    }
    return true;
}

bool ConfigBarras::ConfirmarSalida() {
    if (!closingAllowed(*this)) {
        return false;
    }
    // After a save this ends only the new, still unused transaction that GrabarCambios opened;
    // after a no it drops the edits.
    Deshacer();
    return true;
}

} // namespace dovra
