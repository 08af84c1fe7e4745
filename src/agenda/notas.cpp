/*
 * Shows one block of text for editing and hands back either the text to keep or nothing. The
 * constructor builds the controls around the text passed in and then wires them. The accept button
 * goes through aceptarYCerrar() and aceptar() stores the answer, while the cancel button goes
 * through reject(). The caller reads respuesta() after the dialog closes.
 */
#include <agenda/notas.h>

#include <agenda/controles_agenda.h>
#include <agenda/imagenes_agenda.h>

#include <foundation/field_helpers.h>
#include <foundation/picture_button.h>
#include <foundation/twips.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace dovra::Agenda {

Notas::Notas(const QString& texto, bool booEscritura, QWidget* parent)
    : AnswerDialog({.name = QStringLiteral("Notas"),
                    .caption = QStringLiteral("Nota"),
                    .widthTwips = 8385,
                    .heightTwips = 4890,
                    .helpKey = QStringLiteral("AGE_NUE")},
                   parent) {
    addTitleBand(QStringLiteral("Notas"), ImagenesAgenda::Titulo("notas"));
    txtDescripcion = new QPlainTextEdit(texto, this);
    txtDescripcion->setObjectName(QStringLiteral("txtDescripcion"));
    txtDescripcion->setGeometry(twipsRect(360, 840, 6255, 3615));
    txtDescripcion->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    BotAceptar =
        addPictureButton(*this, QStringLiteral("BotAceptar"), ImagenesAgenda::Boton("aceptar"),
                         QStringLiteral(" Aceptar modificaciones "), twipsRect(6840, 840, 1335, 375));
    botLimpiar = addPictureButton(*this, QStringLiteral("botLimpiar"), ImagenesAgenda::Boton("limpiar"),
                                  QStringLiteral(" Borra el contenido del cuadro de texto "),
                                  twipsRect(6840, 1320, 1335, 375));
    BotCancelar =
        addPictureButton(*this, QStringLiteral("BotCancelar"), ImagenesAgenda::Boton("cancelar"),
                         QStringLiteral(" Cancelar las modificaciones "), twipsRect(6840, 1800, 1335, 375));
    // Enter starts a new line in the notes: no button is the default one.
    for (QPushButton* boton : {BotAceptar, botLimpiar, BotCancelar}) {
        boton->setAutoDefault(false);
    }
    auto* pista =
        new QLabel(QStringLiteral("Para eliminar la nota borre el contenido del cuadro de texto"), this);
    pista->setObjectName(QStringLiteral("Label2"));
    pista->setGeometry(twipsRect(720, 4560, 6000, 240));
    addHelpPicture(twipsRect(7890, 4440, 285, 270));

    // A read-only text box still allows scrolling, selecting and copying, which a disabled one
    // would not.
    if (!booEscritura) {
        txtDescripcion->setReadOnly(true);
        paintLocked(*txtDescripcion, true);
        ColocarSoloLectura(*BotAceptar, *botLimpiar, *BotCancelar);
    }
    // Connected after the text was loaded, so filling the box does not count as a change. The
    // clear button needs no marking of its own, because clear() fires textChanged too.
    connect(txtDescripcion, &QPlainTextEdit::textChanged, this, [this] { marcarModificado(); });
    connect(botLimpiar, &QPushButton::clicked, this, [this] {
        txtDescripcion->clear();
        txtDescripcion->setFocus();
    });
    connect(BotAceptar, &QPushButton::clicked, this, [this] { aceptarYCerrar(); });
    connect(BotCancelar, &QPushButton::clicked, this, [this] { reject(); });
    empezarSeguimiento();
}

// An emptied box gives an optional that holds an empty string, which is different from no value:
// the first removes the note, the second leaves it alone. Nothing is checked, so accepting cannot
// fail.
bool Notas::aceptar() {
    respuesta_ = txtDescripcion->toPlainText();
    return true;
}

} // namespace dovra::Agenda
