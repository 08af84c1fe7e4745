/*
 * Carries out the commands of the corrective action window, reached from three context menus and
 * from the keyboard, both leading to the same methods. acciones_ holds the actions in memory and
 * actual_ is the index of the one on screen. A command on actions or realisations changes
 * acciones_ first, redraws through MostrarAccion or MostrarRealizaciones, and then tells
 * controller_ that something changed. Rows of realisations carry their index in memory as their
 * code, so the list has to be reloaded after a change before another command reads codes from it.
 * Deciders are handled apart, straight in their list widget.
 */
#include <nonconformities/accion_correctiva.h>

#include <nonconformities/accion_correctiva_mensajes.h>
#include <nonconformities/ficha_realizacion.h>

#include <foundation/editing_controller.h>
#include <foundation/ficheros.h>
#include <foundation/general.h>
#include <foundation/lookups.h>
#include <foundation/optional_date_edit.h>
#include <foundation/pointer.h>
#include <foundation/register_list.h>
#include <foundation/session.h>
#include <incidences/lista_decisores.h>

#include <QDateEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <algorithm>
#include <array>
#include <functional>

namespace dovra {
namespace {

// The most actions "Nueva acción" lets a non-conformity hold.
constexpr qsizetype kMaximoAcciones = 99;

// An invalid date, such as one not yet filled in, gives an empty text, so its column stays blank.
QString textoFecha(const QDate& dia) {
    return dia.isValid() ? General::shortDateText(dia) : QString();
}

// The positions in memory of the selected rows, last first, so that removing them in turn keeps the rest.
QList<qsizetype> seleccionadas(const RegisterList& lista) {
    QList<qsizetype> posiciones;
    for (const QString& codigo : lista.selectedCodes()) {
        // The code is the index that MostrarRealizaciones wrote as text, so "3" stands for the
        // fourth realisation in memory.
        posiciones << codigo.toLongLong();
    }
    // With rows 1 and 3 selected the result is 3, 1. Removing 1 first would move the old row 3 to
    // place 2, and the second removal would hit the wrong one.
    std::sort(posiciones.begin(), posiciones.end(), std::greater<>());
    return posiciones;
}

} // namespace

void AccionCorrectiva::addMenus() {
    const auto item = [this](QMenu* menu, const QString& texto, bool escritura, auto accion) {
        QAction* opcion = menu->addAction(texto);
        // The flag tells entries that need write access from those that only look, select or
        // print. Separators carry it too, so a group and its line can be treated alike.
        opcion->setProperty("escritura", escritura);
        connect(opcion, &QAction::triggered, this, accion);
        return opcion;
    };
    const auto separador = [](QMenu* menu, bool escritura) {
        menu->addSeparator()->setProperty("escritura", escritura);
    };
    const auto grabar = [this] { controller_->save(); };
    const auto imprimir = [this] { printSheet(); };

    mnuDecisores_ = new QMenu(QStringLiteral("Decisores"), this);
    mnuDecisores_->setObjectName(QStringLiteral("mnuDecisores"));
    item(mnuDecisores_, QStringLiteral("Añadir ..."), true, [this] { AgregarDecisores(); });
    item(mnuDecisores_, QStringLiteral("Quitar"), true, [this] { QuitarDecisores(); });
    separador(mnuDecisores_, true);
    item(mnuDecisores_, QStringLiteral("Seleccionar todos"), false, [this] { lvwDecisores->selectAll(); });
    item(mnuDecisores_, QStringLiteral("Invertir selección"), false,
         [this] { lvwDecisores->invertSelection(); });

    mnuEdicion_ = new QMenu(QStringLiteral("Edición"), this);
    mnuEdicion_->setObjectName(QStringLiteral("mnuEdicion"));
    // The default entry is the one Qt highlights in the menu; the space bar in the list opens the
    // same card.
    mnuEdicion_->setDefaultAction(item(mnuEdicion_, QStringLiteral("Detalle realización ..."), false,
                                       [this] { DetalleRealizacion(); }));
    item(mnuEdicion_, QStringLiteral("Nueva relización ..."), true, [this] { NuevaRealizacion(); });
    item(mnuEdicion_, QStringLiteral("Borrar realizaciones"), true, [this] { BorrarRealizaciones(); });
    separador(mnuEdicion_, true);
    item(mnuEdicion_, QStringLiteral("Grabar"), true, grabar);
    separador(mnuEdicion_, false);
    item(mnuEdicion_, QStringLiteral("Imprimir ..."), false, imprimir);
    separador(mnuEdicion_, false);
    item(mnuEdicion_, QStringLiteral("Seleccionar todo"), false, [this] {
        // This key and the ones on the action menu below are bound again in addKeys, so a change
        // of key has to be made in both places.
        lvwRealizaciones->selectAll();
    })->setShortcut(QKeySequence(Qt::ControlModifier | Qt::Key_E));
    item(mnuEdicion_, QStringLiteral("Invertir selección"), false,
         [this] { lvwRealizaciones->invertSelection(); });

    mnuAccion_ = new QMenu(QStringLiteral("Acción correctiva"), this);
    mnuAccion_->setObjectName(QStringLiteral("mnuAccion"));
    item(mnuAccion_, QStringLiteral("Nueva acción correctiva"), true, [this] {
        NuevaAccion();
    })->setShortcut(QKeySequence(Qt::ControlModifier | Qt::Key_N));
    item(mnuAccion_, QStringLiteral("Borrar acción correctiva"), true, [this] {
        BorrarAccion();
    })->setShortcut(QKeySequence(Qt::ControlModifier | Qt::Key_B));
    separador(mnuAccion_, true);
    item(mnuAccion_, QStringLiteral("Siguiente acción correctiva"), false, [this] {
        AccionSiguiente();
    })->setShortcut(QKeySequence(Qt::ControlModifier | Qt::Key_S));
    item(mnuAccion_, QStringLiteral("Anterior acción correctiva"), false, [this] {
        AccionAnterior();
    })->setShortcut(QKeySequence(Qt::ControlModifier | Qt::Key_A));
    separador(mnuAccion_, false);
    item(mnuAccion_, QStringLiteral("Grabar"), true, grabar);
    separador(mnuAccion_, true);
    item(mnuAccion_, QStringLiteral("Imprimir ..."), false, imprimir);

    // The menu is the context object of the connection, so Qt drops the connection when the menu
    // is destroyed.
    connect(lvwDecisores, &RegisterList::popupRequested, mnuDecisores_,
            [this](const QPoint& donde) { mnuDecisores_->popup(donde); });
    connect(lvwRealizaciones, &RegisterList::popupRequested, mnuEdicion_,
            [this](const QPoint& donde) { mnuEdicion_->popup(donde); });
    // Without this policy Qt does not emit customContextMenuRequested for the frame. The signal
    // gives a point relative to the frame, while popup wants screen coordinates, hence the
    // mapToGlobal below; the two lists' points are passed on as they come.
    Frame1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Frame1, &QWidget::customContextMenuRequested, mnuAccion_,
            [this](const QPoint& donde) { mnuAccion_->popup(Frame1->mapToGlobal(donde)); });
}

// The action keys work whichever tab and control has the focus; the list keys in their list only.
void AccionCorrectiva::addKeys() {
    // The same four keys are listed again in eventFilter; a key added only here could still be
    // taken by a text box that has the focus.
    const std::array<std::pair<Qt::Key, void (AccionCorrectiva::*)()>, 4> teclas{{
        {Qt::Key_N, &AccionCorrectiva::NuevaAccion},
        {Qt::Key_B, &AccionCorrectiva::BorrarAccion},
        {Qt::Key_S, &AccionCorrectiva::AccionSiguiente},
        {Qt::Key_A, &AccionCorrectiva::AccionAnterior},
    }};
    for (const auto& [tecla, comando] : teclas) {
        auto* atajo = new QShortcut(QKeySequence(Qt::ControlModifier | tecla), this);
        connect(atajo, &QShortcut::activated, this, comando);
    }
    // The text boxes would take Ctrl+A (select all) and the like for themselves.
    for (QWidget* caja :
         std::initializer_list<QWidget*>{txtDescripcion, txtSolucion, txtResultado, txtAccion}) {
        caja->installEventFilter(this);
    }
    // Builds one key handler for either list. It returns true when the key has been dealt with and
    // false to leave it to the list. The whole combination is compared, so Shift+Delete does not
    // count as Delete.
    const auto teclasDeLista = [](RegisterList* lista, auto nuevo, auto borrar, auto abrir) {
        lista->setKeyHandler([=](QKeyCombination tecla) {
            if (tecla == QKeyCombination(Qt::ControlModifier, Qt::Key_E)) {
                lista->selectAll();
            } else if (tecla == QKeyCombination(Qt::Key_Insert)) {
                nuevo();
            } else if (tecla == QKeyCombination(Qt::Key_Delete)) {
                // An empty std::function for abrir makes the test below false, so the space bar is
                // left to the list of deciders. A capturing lambda cannot be tested like that,
                // which is why both calls pass a std::function.
                borrar();
            } else if (tecla == QKeyCombination(Qt::Key_Space) && abrir) {
                abrir();
            } else {
                return false;
            }
            return true;
        });
    };
    teclasDeLista(
        lvwDecisores, [this] { AgregarDecisores(); }, [this] { QuitarDecisores(); }, std::function<void()>());
    teclasDeLista(
        lvwRealizaciones, [this] { NuevaRealizacion(); }, [this] { BorrarRealizaciones(); },
        std::function<void()>([this] { DetalleRealizacion(); }));
}

// Qt sends ShortcutOverride to the focused control before it fires a shortcut, and a text box that
// accepts it keeps the key. Returning true stops the event short of the box, so the QShortcut from
// addKeys fires. Only Ctrl by itself matches: Ctrl+Shift+A goes on to the box as usual.
bool AccionCorrectiva::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* tecla = static_cast<QKeyEvent*>(event);
        if (tecla->modifiers() == Qt::ControlModifier &&
            QList<int>{Qt::Key_N, Qt::Key_B, Qt::Key_S, Qt::Key_A}.contains(tecla->key())) {
            return true;
        }
    }
    return WindowBase::eventFilter(watched, event);
}

// Puts the action at indice on screen; indice must be a valid place in acciones_. The boxes are
// overwritten without being read, so edits have to be in acciones_ before the call. listo_ and the
// tracking are off while the boxes are filled, so that filling them can be told from typing, and
// an early return added in between would leave both off.
void AccionCorrectiva::MostrarAccion(qsizetype indice) {
    listo_ = false;
    controller_->setTracking(false);
    actual_ = indice;
    const DatosAccion& accion = acciones_[indice];
    // The user counts from one: index 0 is shown as 1.
    botNumAccion->setText(QString::number(indice + 1));
    if (accion.fecha.isValid()) {
        dtpFecha->setDate(accion.fecha);
    }
    dtpCierre->setDate(accion.cierre);
    txtResultado->setPlainText(accion.resultado);
    txtAccion->setPlainText(accion.accion);
    MostrarRealizaciones();
    listo_ = true;
    controller_->setTracking(true);
}

// Row n shows realisation n of the action shown; its code is its place in memory.
void AccionCorrectiva::MostrarRealizaciones(int seleccionada) {
    std::vector<ListRow> filas;
    const QList<DatosRealizacion>& hechas = acciones_[actual_].realizaciones;
    for (qsizetype i = 0; i < hechas.size(); ++i) {
        const DatosRealizacion& hecha = hechas[i];
        filas.push_back({QString::number(i),
                         QStringLiteral("R"),
                         {hecha.nombreRealizador, textoFecha(hecha.fechaPrevista), hecha.nombreVerificador,
                          hecha.resultado, textoFecha(hecha.fechaVerificacion)}});
    }
    lvwRealizaciones->load(std::move(filas));
    // A negative or too large index selects nothing. The index goes through the row's code to find
    // its position, so the right row is selected even if the list shows them in another order than
    // memory.
    if (seleccionada >= 0 && seleccionada < lvwRealizaciones->count()) {
        lvwRealizaciones->select(lvwRealizaciones->position(QString::number(seleccionada)));
    }
}

// A non-conformity that already holds more actions (a database taken over from an earlier installation may)
// keeps them all; none is added.
void AccionCorrectiva::NuevaAccion() {
    if (!Escritura()) {
        return;
    }
    // With 98 actions one more is let in and makes 99; from 99 on the message is shown and nothing
    // changes.
    if (acciones_.size() >= kMaximoAcciones) {
        Ficheros::MostrarError(this, false, MensajesAccionCorrectiva::MaximoAcciones());
        return;
    }
    acciones_.append(AccionesCorrectivas::AccionNueva());
    MostrarAccion(acciones_.size() - 1);
    // The new action was put straight into memory, not typed into a box, so the change is reported
    // by hand.
    controller_->setModified();
}

// No question is asked; the only action is emptied instead, dated today.
void AccionCorrectiva::BorrarAccion() {
    if (acciones_.isEmpty() || !Escritura()) {
        return;
    }
    if (acciones_.size() == 1) {
        // The list is never emptied here, so there is still an action for actual_ to point at.
        acciones_[0] = AccionesCorrectivas::AccionNueva();
    } else {
        acciones_.removeAt(actual_);
    }
    // The action that followed takes the place of the removed one. If the last was removed, the
    // one before is shown: of three actions with index 2 on screen, two are left and min(2, 1)
    // gives 1.
    MostrarAccion(std::min(actual_, acciones_.size() - 1));
    controller_->setModified();
}

// Stops at the first action instead of going round, and marks nothing as changed, since only the
// view moves.
void AccionCorrectiva::AccionAnterior() {
    if (actual_ > 0) {
        MostrarAccion(actual_ - 1);
    }
}

// Stops at the last action: with three actions and index 2 on screen, 2 + 1 is not below 3. An
// empty list is left alone by the same test.
void AccionCorrectiva::AccionSiguiente() {
    if (actual_ + 1 < acciones_.size()) {
        MostrarAccion(actual_ + 1);
    }
}

// A decider already listed is passed over; the window counts as changed all the same.
void AccionCorrectiva::AgregarDecisores() {
    // The order of the tests matters: without an incidence or write access the list is not
    // touched, and only a true result from Anadir marks the window as changed.
    if (incidencia_ != 0 && Escritura() && ListaDecisores::Anadir(session_, this, *lvwDecisores)) {
        controller_->setModified();
    }
}

void AccionCorrectiva::QuitarDecisores() {
    if (incidencia_ != 0 && Escritura() && ListaDecisores::Quitar(*lvwDecisores)) {
        controller_->setModified();
    }
}

void AccionCorrectiva::NuevaRealizacion() {
    if (acciones_.isEmpty() || !Escritura()) {
        return;
    }
    // The index is copied into the callback, so the new realisation goes to the action that was on
    // screen when the card was opened.
    const qsizetype accion = actual_;
    FichaRealizacion::Editar(session_, controller_->connection(), this, grant_, true, std::nullopt,
                             [this, accion](const DatosRealizacion& nueva) {
                                 acciones_[accion].realizaciones.append(nueva);
                                 // The new realisation was appended, so the last index is its own
                                 // and its row ends up selected.
                                 MostrarRealizaciones(int(acciones_[accion].realizaciones.size() - 1));
                                 controller_->setModified();
                             });
    lvwRealizaciones->focusList();
}

// The card opens read-only without write access; a realiser or verifier who has left is listed in it.
void AccionCorrectiva::DetalleRealizacion() {
    const int posicion = lvwRealizaciones->current();
    if (lvwRealizaciones->count() == 0 || posicion < 0) {
        return;
    }
    // The row's code, not its position on screen, gives the place in memory.
    const qsizetype indice = lvwRealizaciones->code(posicion).toLongLong();
    const qsizetype accion = actual_;
    FichaRealizacion::Editar(session_, controller_->connection(), this, grant_,
                             controller_->booAccesoEscritura(), acciones_[accion].realizaciones[indice],
                             [this, accion, indice](const DatosRealizacion& cambiada) {
                                 acciones_[accion].realizaciones[indice] = cambiada;
                                 MostrarRealizaciones(int(indice));
                                 controller_->setModified();
                             });
    lvwRealizaciones->focusList();
}

// No question is asked; the rows left keep their order.
void AccionCorrectiva::BorrarRealizaciones() {
    if (!Escritura()) {
        return;
    }
    const QList<qsizetype> borradas = seleccionadas(*lvwRealizaciones);
    // Leaving here with nothing selected keeps the window unmarked and avoids reading
    // acciones_[actual_] when there are no actions.
    if (borradas.isEmpty()) {
        return;
    }
    // A reference, so the removals act on the action itself. Taking rows 3 and 1 out of five
    // leaves three; 3 - (2 - 1) gives 2, where the old row 4 now stands, and that row is selected.
    // When no rows are left the minimum is -1 and nothing is selected.
    QList<DatosRealizacion>& hechas = acciones_[actual_].realizaciones;
    for (const qsizetype indice : borradas) {
        hechas.removeAt(indice);
    }
    // The walk stays where it removed a row: the row now at the last removed place is selected.
    MostrarRealizaciones(int(std::min(borradas.first() - (borradas.size() - 1), hechas.size() - 1)));
    controller_->setModified();
    lvwRealizaciones->focusList();
}

} // namespace dovra
