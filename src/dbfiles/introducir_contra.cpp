/*
 * Asks for the password of a protected backup before it is restored. The constructor builds the
 * fields and ties the buttons to the dialog's result: accepting copies the typed text into
 * password_ and then closes, while cancelling closes without touching it. Showing the window puts
 * the focus in the password field, so the user can type at once.
 */
#include <dbfiles/introducir_contra.h>

#include <foundation/dialog_setup.h>
#include <foundation/picture_button.h>
#include <foundation/recursos.h>
#include <foundation/twips.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace dovra {

IntroducirContra::IntroducirContra()
    : WindowBase({.name = QStringLiteral("IntroducirContra"),
                  .caption = QStringLiteral("Copias de seguridad"),
                  .widthTwips = 6960,
                  .heightTwips = 2940}) {
    addTitleBand(QStringLiteral("Introducir contraseña"), Recursos::instancia().imgTitulo->pixmap());

    QLabel* text = addMessage(*this, QStringLiteral("Label2"), 360, 720, 6240, 735);
    text->setText(QStringLiteral(
        "La copia de seguridad que se va a restablecer está protegida por una contraseña. Por favor, "
        "introduca la contraseña para proceder a restaurar la copia de seguridad"));
    Label1 = new QLabel(QStringLiteral("Contraseña:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(twipsRect(360, 1620, 1335, 255));
    txtContra = new QLineEdit(this);
    txtContra->setObjectName(QStringLiteral("txtContra"));
    txtContra->setEchoMode(QLineEdit::Password);
    // The field, the message and the cancel button share one right edge at 6600: 1740 + 4860, 360
    // + 6240 and 5385 + 1215.
    txtContra->setGeometry(twipsRect(1740, 1580, 4860, 315));

    BotAceptar =
        addPictureButton(*this, QStringLiteral("BotAceptar"), QStringLiteral(":/dovra/dialogos/aceptar.png"),
                         QStringLiteral("Aceptar"), twipsRect(4020, 2220, 1215, 495));
    BotAceptar->setToolTip(QStringLiteral(" Aceptar contraseña "));
    // As the default button it answers Return pressed in the password field.
    BotAceptar->setDefault(true);
    BotCancelar = addPictureButton(*this, QStringLiteral("BotCancelar"),
                                   QStringLiteral(":/dovra/dialogos/cancelar.png"),
                                   QStringLiteral("Cancelar"), twipsRect(5385, 2220, 1215, 495));
    BotCancelar->setToolTip(QStringLiteral(" Cancelar entrada de contraseña  "));

    // Every other way out, the close box and Escape included, answers no password.
    connect(BotAceptar, &QPushButton::clicked, this, [this] {
        // Stored before accept() ends the dialog, so the password is there once the result is
        // known. The text is taken as typed, with spaces kept and an empty one accepted.
        password_ = txtContra->text();
        accept();
    });
    connect(BotCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void IntroducirContra::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    txtContra->setFocus();
}

} // namespace dovra
