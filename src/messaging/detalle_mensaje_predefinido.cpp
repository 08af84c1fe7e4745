/*
 * Shows a predefined message text in a modal dialog and, when writing is allowed, passes the
 * edited text to a callback supplied by the owner. AceptarCambios is the one place that stores;
 * both the accept button and the question asked on closing go through it. Closing passes through
 * done, which refuses while unsaved changes are unresolved. The flags modificado_ and cerrando_
 * decide whether that question is needed.
 */
#include <messaging/detalle_mensaje_predefinido.h>

#include <messaging/imagenes_mensajeria.h>

#include <foundation/closing_question.h>
#include <foundation/ficheros.h>
#include <foundation/field_helpers.h>
#include <foundation/picture_button.h>
#include <foundation/twips.h>

#include <QPlainTextEdit>
#include <QPushButton>

namespace dovra::Mensajeria {

// The guardar callback returns true when it has taken the text. It is called only with escritura
// set, so a read-only window never uses it.
DetalleMensajePredefinido::DetalleMensajePredefinido(QWidget* owner, const QString& texto, bool escritura,
                                                     std::function<bool(const QString&)> guardar)
    : WindowBase({.name = QStringLiteral("DetalleMensajePredefinido"),
                  .caption = QStringLiteral("Mensaje predefinido"),
                  .widthTwips = 7200,
                  .heightTwips = 4080,
                  .helpKey = QStringLiteral("MEN_PRE"),
                  .modal = true},
                 owner),
      guardar_(std::move(guardar)), escritura_(escritura) {
    addTitleBand(QStringLiteral("Mensajes predefinidos"), ImagenesMensajeria::Titulo("predefinidos"));
    addHelpPicture();
    declareClosingQuestion(*this, [this] { return mayClose(); });
    txtDescripcion = new QPlainTextEdit(texto, this);
    txtDescripcion->setObjectName(QStringLiteral("txtDescripcion"));
    txtDescripcion->setGeometry(twipsRect(240, 1080, 5280, 2520));
    BotAceptar =
        addPictureButton(*this, QStringLiteral("BotAceptar"), ImagenesMensajeria::Boton("aceptar"),
                         QStringLiteral(" Aceptar modificaciones "), twipsRect(5640, 1080, 1335, 375));
    BotCancelar =
        addPictureButton(*this, QStringLiteral("BotCancelar"), ImagenesMensajeria::Boton("cancelar"),
                         QStringLiteral(" Cancelar las modificaciones "), twipsRect(5640, 1560, 1335, 375));
    if (!escritura_) {
        txtDescripcion->setReadOnly(true);
        paintLocked(*txtDescripcion, true);
        BotAceptar->setToolTip(QString());
        BotCancelar->setToolTip(QString());
    }
    // Connected after the initial text is in place, so filling the editor does not count as a
    // change. Any later edit does, even one the user undoes by hand, since the text is not
    // compared with the original.
    connect(txtDescripcion, &QPlainTextEdit::textChanged, this, [this] { modificado_ = true; });
    connect(BotAceptar, &QPushButton::clicked, this, [this] {
        if (AceptarCambios() == 0) {
            // The changes are already settled here, so done must let this closing through without
            // consulting the question again.
            cerrando_ = true;
            accept();
        }
    });
    connect(BotCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

// Returns 0 when the text was stored or there was nothing to store, -1 when the text is empty and
// -9 when the callback refused it. After typing a letter and deleting it again in an empty editor,
// the result is -1 and the window stays open. Only a wholly empty text is refused; spaces count as
// content.
int DetalleMensajePredefinido::AceptarCambios() {
    if (!modificado_ || !escritura_) {
        return 0;
    }
    if (txtDescripcion->toPlainText().isEmpty()) {
        Ficheros::MostrarError(
            this, false,
            QStringLiteral("Error de formato. No ha introducido valor en el campo descripción. Por "
                           "favor introducza un valor en la descripción."));
        return -1;
    }
    // The catalogue tells a failure itself.
    if (!guardar_(txtDescripcion->toPlainText())) {
        return -9;
    }
    // Set only after a real store, so accepting an untouched text leaves it as it was. Clearing
    // modificado_ afterwards keeps mayClose from asking about text already handed over.
    aceptado_ = true;
    modificado_ = false;
    return 0;
}

// "Sí" hands the text to the catalogue at once; "Cancelar", or a text it does not take, keeps the window.
bool DetalleMensajePredefinido::mayClose() {
    return !modificado_ || !escritura_ ||
           askKeepOrDrop(*this,
                         QStringLiteral("Se han detectado modificaciones, ¿desea aceptar los cambios?"),
                         [this] { return AceptarCambios() == 0; });
}

// QDialog sends accept and reject, and with them Escape and the window's close button, through
// done, so this single check covers them all. Returning without calling the base keeps the dialog
// open.
void DetalleMensajePredefinido::done(int result) {
    if (!cerrando_ && !closingAllowed(*this)) {
        return;
    }
    // Reset so that the exemption holds for one closing only.
    cerrando_ = false;
    WindowBase::done(result);
}

} // namespace dovra::Mensajeria
