/*
 * Gives entry windows their common parts: the column of command buttons, the editing controller,
 * printing, pickers and numbers taken from counters. addCommands has to run before addController,
 * which collects the buttons made there, and Cargar, booModificado and pick need the controller,
 * as they use it unchecked. The print button leads to printSheet, which passes this window on for
 * printing; ImprimirInforme then runs the report with the failure text given to the constructor.
 */
#include <reports/entry_window.h>

#include <db/recordset.h>
#include <foundation/ficheros.h>
#include <foundation/field_helpers.h>
#include <foundation/key_counters.h>
#include <foundation/lookups.h>
#include <foundation/picture_button.h>
#include <foundation/pictures.h>
#include <foundation/pointer.h>
#include <foundation/session.h>
#include <foundation/twips.h>
#include <reports/ejecutar_informe.h>
#include <reports/motor.h>
#include <reports/seleccion_impresora.h>

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace dovra {
namespace {

// A window of its own in the task bar, unless a list opens it as its card, standing over it.
WindowSetup entryFrame(WindowSetup setup) {
    if (setup.flags != kCardFrame) {
        setup.flags = kFixedWindow;
    }
    setup.deleteOnClose = true;
    return setup;
}

} // namespace

// Shows a value that the user can neither edit nor reach with the Tab key; the parent owns the
// box.
QLineEdit* addShownLine(QWidget& parent, const char* name, const QRect& place) {
    auto* box = new QLineEdit(&parent);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(place);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    paintLocked(*box, true);
    return box;
}

// Takes the y of the field below, not of the caption: for y = 1000 the label runs from 760 to 1000
// twips and ends where the field starts. A null name leaves the label without an object name.
QLabel* addCaptionAbove(QWidget& parent, const QString& text, int x, int y, int width, const char* name) {
    auto* label = new QLabel(text, &parent);
    if (name) {
        label->setObjectName(QLatin1String(name));
    }
    label->setGeometry(twipsRect(x, y - 240, width, 240));
    return label;
}

EntryWindow::EntryWindow(Session& session, WindowSetup setup, QString printFailure)
    : WindowBase(entryFrame(std::move(setup))), session_(session), printFailure_(std::move(printFailure)) {}

EntryWindow::~EntryWindow() = default;

bool EntryWindow::Cargar() {
    return controller_->load();
}

bool EntryWindow::booModificado() const {
    return controller_->booModificado();
}

// Each call of add takes the next row, 480 twips down, so the third button with top = 600 stands
// at 1560. Without a sheet the two Excel buttons are not made and the cancel button moves up into
// their place.
void EntryWindow::addCommands(const EntryCommands& commands) {
    int row = 0;
    const auto add = [&](const char* name, const char* picture, const QString& caption) {
        return addPictureButton(
            *this, QLatin1String(name),
            picturePath(commands.folder, QStringLiteral("botones/") + QLatin1String(picture)), caption,
            twipsRect(commands.left, commands.top + 480 * row++, commands.width, 375));
    };
    BotAceptar = add("BotAceptar", "aceptar", QStringLiteral(" Grabar y salir "));
    BotGrabar = add("BotGrabar", "grabar", QStringLiteral(" Grabar las modificaciones "));
    BotImprimir = add(commands.printName, "imprimir", commands.printCaption);
    if (commands.sheet) {
        BotImportar = add("BotImportar", "importar", QStringLiteral(" Importar desde Excel "));
        BotExportar = add("BotExportar", "exportar", QStringLiteral(" Exportar a Excel "));
    }
    BotCancelar = add("BotCancelar", "cancelar", QStringLiteral(" Salir sin grabar "));
    printOnceSaved_ = commands.printOnceSaved;
    BotImprimir->setEnabled(!printOnceSaved_);
    connect(BotImprimir, &QPushButton::clicked, this, [this] { printSheet(); });
}

// Replaces any button column of the caller with the buttons that exist, from top to bottom; the
// Excel ones stay null when the window has no sheet.
void EntryWindow::addController(EditingSetup setup, EditingHooks hooks) {
    setup.buttonColumn.clear();
    for (QPushButton* button : {BotAceptar, BotGrabar, BotImprimir, BotImportar, BotExportar, BotCancelar}) {
        if (button) {
            setup.buttonColumn << button;
        }
    }
    // Copied before setup is moved into the controller below, because readWhole needs the text
    // later.
    readFailure_ = setup.readFailure;
    if (BotImportar) {
        setup.hiddenWithoutWrite << BotImportar;
    }
    if (printOnceSaved_) {
        // Wraps the caller's hook instead of replacing it: a save first enables printing, then
        // runs the hook if there was one.
        hooks.saved = [this, saved = std::move(hooks.saved)] {
            BotImprimir->setEnabled(true);
            if (saved) {
                saved();
            }
        };
    }
    controller_ = new EditingController(*this, session_, std::move(setup), std::move(hooks));
}

void EntryWindow::printSheet() {
    setBusyPointer();
    reports::ImprimirConSeleccion(session_, reports::motor(), *this, this);
    setDefaultPointer();
}

void EntryWindow::ImprimirInforme() {
    reports::EjecutarInforme(this, *this, printFailure_);
}

// Returns nothing at once without write access, so make is not even called. Otherwise the picker
// is built under the busy pointer and kept alive after the modal run, so that its result can still
// be read.
std::optional<PickedRow> EntryWindow::pick(const std::function<std::unique_ptr<PickerBase>()>& make) {
    if (!controller_->booAccesoEscritura()) {
        return std::nullopt;
    }
    setBusyPointer();
    const std::unique_ptr<PickerBase> picker = make();
    showModal(*picker);
    setDefaultPointer();
    return picker->picked();
}

bool EntryWindow::accepted(const QString& refusal) {
    if (refusal.isEmpty()) {
        return true;
    }
    Ficheros::MostrarError(this, false, refusal);
    return false;
}

// Passes the failure text on when either the load or this record failed; an empty text is what
// accepted takes for success.
bool EntryWindow::readWhole(bool recordRead) {
    return accepted(loadFailed_ || !recordRead ? readFailure_ : QString());
}

void EntryWindow::showNextNumber(const QString& counter, QLineEdit& box) {
    box.setText(QString::number(Consultas::ConsultarClaveTecnica(session_.cnnConexion, counter)));
}

// Hands back the number three ways on success: in number, in the box and as the result. On failure
// the user has been told, number and box keep their values and the result is an invalid QVariant.
QVariant EntryWindow::takeNumber(const QString& counter, const QString& failure, QLineEdit& box,
                                 qint32& number) {
    const Conexion::TakenKey taken = Conexion::ObtenerClaveTecnica(session_.cnnConexion, counter);
    if (!taken.ok()) {
        // The general message follows only if the counter's own one did not apply; it wants a
        // recordset, and there is none here, so it gets an empty one.
        if (!Ficheros::MostrarFalloContador(this, taken.status())) {
            db::Recordset none;
            Ficheros::MostrarErrorRegistro(this, none, true, failure, taken.status());
        }
        return {};
    }
    number = taken.value();
    box.setText(QString::number(number));
    return number;
}

void EntryWindow::changeEvent(QEvent* event) {
    // Clears a busy pointer still set by whatever opened this window, as soon as the window
    // becomes active.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        setDefaultPointer();
    }
    WindowBase::changeEvent(event);
}

} // namespace dovra
