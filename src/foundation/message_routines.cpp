#include <db/recordset.h>
#include <foundation/database_texts.h>
#include <foundation/dialog_setup.h>
#include <foundation/dialog_windows.h>
#include <foundation/ficheros.h>
#include <foundation/key_counters.h>
#include <foundation/parametros.h>
#include <foundation/program.h>
#include <foundation/prompts.h>
#include <foundation/recursos.h>
#include <foundation/window_base.h>

#include <QLabel>
#include <QPushButton>

namespace dovra::Ficheros {

namespace {

const QString kLockMessage = DatabaseTexts::lockConflict();

// Messages break their lines with carriage returns, which a label would show as blanks. The label keeps
// the message as the program holds it in its "mensaje" property, which is what a test reads. The window
// grows to the message, however long it is and whatever the size of the font.
void showMessage(QLabel& label, QString message) {
    label.setProperty("mensaje", message);
    message.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    message.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    label.setText(message);
    fitMessage(label);
}

QLabel* titleControl(QWidget* window, const char* name) {
    return window ? window->findChild<QLabel*>(QLatin1String(name)) : nullptr;
}

// The calling window's title picture and text, each where it has one; the design's otherwise.
template <class Dialog> void copyTitle(Dialog& dialog, QWidget* window) {
    if (QLabel* picture = titleControl(window, "imgTitulo")) {
        dialog.imgTitulo->setPixmap(picture->pixmap());
    }
    if (QLabel* title = titleControl(window, "labTitulo")) {
        dialog.labTitulo->setText(title->text());
    }
}

// The calling window's title picture and text; the program's own when the window lacks either.
template <class Dialog> void copyTitleWithFallback(Dialog& dialog, QWidget* window) {
    QLabel* picture = titleControl(window, "imgTitulo");
    QLabel* title = titleControl(window, "labTitulo");
    dialog.imgTitulo->setPixmap(picture ? picture->pixmap() : Recursos::instancia().imgTitulo->pixmap());
    dialog.labTitulo->setText(picture && title ? title->text() : program::name());
}

void setProgramTitle(Error& dialog) {
    dialog.imgTitulo->setPixmap(Recursos::instancia().imgTitulo->pixmap());
    dialog.labTitulo->setText(program::name());
}

// Without the error trap of normal runs, a failure reaches the developer as it is and ends the program.
void stopInDebugMode(const ErrorInfo& error) {
    if (Parametros::booDepuracion && !error.ok()) {
        qFatal("Error %d (0x%08X): %s [%s]", error.number(), unsigned(error.number()),
               qUtf8Printable(error.description()), qUtf8Printable(error.source()));
    }
}

// Another workstation's write is told in one way, whatever its caller's text: the lock message, without
// details, since the message says all there is and the engine's English words under it would say nothing
// more. Any other failure shows its caller's text, with the details its caller asked for.
void showError(Error& dialog, bool details, const QString& message, const ErrorInfo& error) {
    const bool held = DatabaseTexts::heldByAnotherWrite(db::Status(error));
    dialog.BotDetalle->setVisible(details && !held);
    showMessage(*dialog.LabMensaje, held ? kLockMessage : message);
    showModal(dialog);
}

// A lock drops the record set's pending changes, so that the record leaves its editing.
void showRecordError(Error& dialog, db::Recordset& recordset, bool details, const QString& message,
                     const ErrorInfo& error) {
    if (error.number() == db::errors::kLock) {
        recordset.cancelUpdate();
    }
    showError(dialog, details, message, error);
}

} // namespace

void MostrarError(QWidget* window, bool details, const QString& message, const ErrorInfo& error) {
    stopInDebugMode(error);
    Error dialog(error);
    copyTitle(dialog, window);
    standOver(dialog, window);
    showError(dialog, details, message, error);
}

void MostrarErrorRegistro(QWidget* window, db::Recordset& recordset, bool details, const QString& message,
                          const ErrorInfo& error) {
    stopInDebugMode(error);
    Error dialog(error);
    copyTitle(dialog, window);
    standOver(dialog, window);
    showRecordError(dialog, recordset, details, message, error);
}

void MostrarErrorGeneral(bool details, const QString& message, const ErrorInfo& error) {
    stopInDebugMode(error);
    Error dialog(error);
    setProgramTitle(dialog);
    showError(dialog, details, message, error);
}

bool MostrarFalloContador(QWidget* window, const ErrorInfo& failure) {
    if (!Conexion::FalloDelContador(db::Status(failure))) {
        return false;
    }
    MostrarError(window, true, Conexion::FalloContador(), failure);
    return true;
}

void MostrarErrorRegistroGeneral(db::Recordset& recordset, bool details, const QString& message,
                                 const ErrorInfo& error) {
    stopInDebugMode(error);
    Error dialog(error);
    setProgramTitle(dialog);
    showRecordError(dialog, recordset, details, message, error);
}

Answer Preguntar(QWidget* window, const QString& message, bool yesEnabled) {
    Pregunta dialog;
    copyTitleWithFallback(dialog, window);
    standOver(dialog, window);
    dialog.BotSi->setEnabled(yesEnabled);
    showMessage(*dialog.LabMensaje, message);
    showModal(dialog);
    return dialog.answer();
}

void Informar(QWidget* window, const QString& message) {
    Informacion dialog;
    copyTitleWithFallback(dialog, window);
    standOver(dialog, window);
    showMessage(*dialog.LabMensaje, message);
    showModal(dialog);
}

bool MostrarAvisoConfig(QWidget* window, const QString& message) {
    AvisoConfig dialog;
    copyTitleWithFallback(dialog, window);
    standOver(dialog, window);
    showMessage(*dialog.LabMensaje, message);
    showModal(dialog);
    return dialog.switchedOff();
}

} // namespace dovra::Ficheros
