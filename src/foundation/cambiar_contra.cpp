/*
 * Builds the dialog for changing a password and acts on the result of the change. The constructor
 * lays out four fields and two buttons at fixed positions given in twips. Accepting passes the
 * texts to CambiarContrasena, which decides the outcome; this code only turns that outcome into a
 * message, a closed dialog or another try.
 */
#include <foundation/cambiar_contra.h>

#include <db/recordset.h>
#include <foundation/ficheros.h>
#include <foundation/password_change.h>
#include <foundation/recursos.h>
#include <foundation/twips.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace dovra {
namespace {

constexpr int kWidth = 6960;
constexpr int kHeight = 2880;

QLineEdit* addField(QDialog& dialog, const QString& name, const QString& caption, int top, bool secret) {
    auto* label = new QLabel(caption, &dialog);
    // The label takes the field's name with its three-letter prefix replaced, so txtUsuario gives
    // labUsuario. Names passed in must therefore start with a prefix of exactly three letters.
    label->setObjectName(QStringLiteral("lab") + name.mid(3));
    label->setGeometry(twipsRect(360, top + 40, 2000, 255));
    auto* box = new QLineEdit(&dialog);
    box->setObjectName(name);
    box->setGeometry(twipsRect(2400, top, 2655, 315));
    if (secret) {
        box->setEchoMode(QLineEdit::Password);
    }
    return box;
}

// Gives the message for each refused change. Changed leaves the switch and yields an empty text,
// which is not displayed because aceptar closes the dialog first in that case.
QString refusal(PasswordChangeResult result) {
    switch (result) {
    case PasswordChangeResult::UnknownUser:
        return QStringLiteral("Error de validación. El usuario introducido no existe.");
    case PasswordChangeResult::WrongPassword:
        return QStringLiteral("Error de validación. La contraseña introducida no es correcta.");
    case PasswordChangeResult::RepetitionDiffers:
        return QStringLiteral("Error de formato. La nueva contraseña y la contraseña repetida no coinciden.");
    case PasswordChangeResult::EmptyPassword:
        return QStringLiteral(
            "Error de formato. La nueva contraseña introducida no tiene un formato válido.");
    case PasswordChangeResult::Changed:
        break;
    }
    return {};
}

} // namespace

CambiarContra::CambiarContra(Session& session, QWidget* parent)
    : WindowBase({.name = QStringLiteral("CambiarContra"),
                  .caption = QStringLiteral("Cambiar contraseña"),
                  .flags = kAccessDialog,
                  .widthTwips = kWidth,
                  .heightTwips = kHeight,
                  .helpKey = QStringLiteral("ACC")},
                 parent),
      session_(session) {
    addTitleBand(QStringLiteral("Cambiar contraseña"), Recursos::instancia().imgTitulo->pixmap());

    // Rows are 420 twips apart and each box is 315 high, which leaves 105 between boxes. The boxes
    // end at 2400 + 2655 = 5055, short of the buttons at 5400.
    txtUsuario = addField(*this, QStringLiteral("txtUsuario"), QStringLiteral("Usuario"), 780, false);
    txtContra = addField(*this, QStringLiteral("txtContra"), QStringLiteral("Contraseña"), 1200, true);
    txtNueva = addField(*this, QStringLiteral("txtNueva"), QStringLiteral("Nueva contraseña"), 1620, true);
    txtRepetir =
        addField(*this, QStringLiteral("txtRepetir"), QStringLiteral("Repetir contraseña"), 2040, true);

    BotAceptar = new QPushButton(QStringLiteral("Aceptar"), this);
    BotAceptar->setObjectName(QStringLiteral("BotAceptar"));
    BotAceptar->setToolTip(QStringLiteral(" Aceptar nueva contraseña "));
    BotAceptar->setGeometry(twipsRect(5400, 780, 1215, 375));
    // Enter in any of the fields presses this button.
    BotAceptar->setDefault(true);
    BotCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    BotCancelar->setObjectName(QStringLiteral("BotCancelar"));
    BotCancelar->setToolTip(QStringLiteral(" Cancelar cambio de contraseña "));
    BotCancelar->setGeometry(twipsRect(5400, 1220, 1215, 375));
    addHelpPicture(twipsRect(6360, 2280, 360, 360));

    connect(BotAceptar, &QPushButton::clicked, this, &CambiarContra::aceptar);
    connect(BotCancelar, &QPushButton::clicked, this, &CambiarContra::reject);
}

// A database failure shows the error and closes the dialog as rejected, and a completed change
// closes it as accepted. A refusal, such as a wrong password, shows its message and leaves the
// dialog open with the typed texts, so the user can correct them.
void CambiarContra::aceptar() {
    // Declared here because the error window needs the same recordset after the call has failed.
    db::Recordset account;
    const PasswordChange outcome = CambiarContrasena(session_, txtUsuario->text(), txtContra->text(),
                                                     txtNueva->text(), txtRepetir->text(), account);
    if (!outcome.ok()) {
        Ficheros::MostrarErrorRegistro(
            this, account, true,
            QStringLiteral(
                "Error de base de datos. Se ha producido un error al intentar cambiar la contraseña."),
            outcome.status());
        reject();
        return;
    }
    // The value is read only after ok() has been tested, since a failed outcome carries a status
    // instead.
    if (outcome.value() == PasswordChangeResult::Changed) {
        accept();
        return;
    }
    Ficheros::MostrarError(this, false, refusal(outcome.value()));
}

} // namespace dovra
