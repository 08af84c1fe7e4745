/*
 * Builds three message dialogs on WindowBase: a question with yes, no and cancel, a plain notice,
 * and a notice with a "do not show again" box. Each constructor names its window in
 * informationWindow(), marks it with kGrowsToItsText and lays out picture, message and buttons at
 * positions given in twips. The buttons end the dialog through accept() or reject(). What the
 * dialog result cannot carry is kept in a member first: answer_ for the question, switchedOff_ for
 * the box.
 */
#include <foundation/dialog_setup.h>
#include <foundation/dialog_windows.h>
#include <foundation/picture_button.h>
#include <foundation/twips.h>

#include "screen_fit.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace dovra {

namespace {

const QString kInformacion = QStringLiteral("Información");
const QString kQuestionPicture = QStringLiteral(":/dovra/dialogos/pregunta.png");

WindowSetup informationWindow(const QString& name, int widthTwips, int heightTwips) {
    return {.name = name, .caption = kInformacion, .widthTwips = widthTwips, .heightTwips = heightTwips};
}

} // namespace

Pregunta::Pregunta() : WindowBase(informationWindow(QStringLiteral("Pregunta"), 6855, 2580)) {
    setProperty(kGrowsToItsText, true);
    addTitleBand({});
    PicIcono = addPicture(*this, QStringLiteral("PicIcono"), kQuestionPicture, 480, 840);
    LabMensaje = addMessage(*this, QStringLiteral("LabMensaje"), 1560, 840, 5055, 735);

    // The three buttons are 1215 twips wide and 120 apart: the first ends at 2700 and the next
    // starts at 2820. The row runs from 1485 to 5370 in a width of 6855, which leaves 1485 on
    // either side, so moving or widening one button means shifting the others.
    BotSi = addPictureButton(*this, QStringLiteral("BotSi"), QStringLiteral(":/dovra/dialogos/si.png"),
                             QStringLiteral("Sí"), twipsRect(1485, 1800, 1215, 495));
    BotNo = addPictureButton(*this, QStringLiteral("BotNo"), QStringLiteral(":/dovra/dialogos/no.png"),
                             QStringLiteral("No"), twipsRect(2820, 1800, 1215, 495));
    BotCancelar = addPictureButton(*this, QStringLiteral("BotCancelar"),
                                   QStringLiteral(":/dovra/dialogos/cancelar.png"),
                                   QStringLiteral("Cancelar"), twipsRect(4155, 1800, 1215, 495));
    BotSi->setDefault(true);
    // Yes and No both end in accept(), so the dialog result alone cannot tell them apart. answer_
    // is set before accept(), which ends the dialog and lets the opener run on.
    connect(BotSi, &QPushButton::clicked, this, [this] {
        answer_ = Answer::Yes;
        accept();
    });
    connect(BotNo, &QPushButton::clicked, this, [this] {
        answer_ = Answer::No;
        accept();
    });
    // Cancelling leaves answer_ as it was; the Rejected result is what marks it.
    connect(BotCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

Informacion::Informacion() : WindowBase(informationWindow(QStringLiteral("Informacion"), 7335, 3300)) {
    setProperty(kGrowsToItsText, true);
    addTitleBand({});
    Image1 = addPicture(*this, QStringLiteral("Image1"), QStringLiteral(":/dovra/dialogos/informacion.png"),
                        480, 840);
    LabMensaje = addMessage(*this, QStringLiteral("LabMensaje"), 1680, 840, 5415, 1695);

    BotAceptar =
        addPictureButton(*this, QStringLiteral("BotAceptar"), QStringLiteral(":/dovra/dialogos/aceptar.png"),
                         QStringLiteral("Aceptar"), twipsRect(3060, 2640, 1215, 495));
    BotAceptar->setDefault(true);
    connect(BotAceptar, &QPushButton::clicked, this, &QDialog::accept);

    // A small widget of its own that takes focus by Tab or by click, so that focus can rest
    // somewhere other than on the button.
    picFoco = new QWidget(this);
    picFoco->setObjectName(QStringLiteral("picFoco"));
    picFoco->setGeometry(twipsRect(120, 2880, 135, 135));
    picFoco->setFocusPolicy(Qt::StrongFocus);
}

AvisoConfig::AvisoConfig() : WindowBase(informationWindow(QStringLiteral("AvisoConfig"), 7095, 2760)) {
    setProperty(kGrowsToItsText, true);
    addTitleBand({});
    PicIcono = addPicture(*this, QStringLiteral("PicIcono"), kQuestionPicture, 480, 840);
    LabMensaje = addMessage(*this, QStringLiteral("LabMensaje"), 1560, 840, 5295, 735);

    chkRecordar =
        new QCheckBox(QStringLiteral("Active esta casilla para no volver a ver este mensaje"), this);
    chkRecordar->setObjectName(QStringLiteral("chkRecordar"));
    chkRecordar->setGeometry(twipsRect(1560, 1650, 5295, 300));

    BotAceptar =
        addPictureButton(*this, QStringLiteral("BotAceptar"), QStringLiteral(":/dovra/dialogos/aceptar.png"),
                         QStringLiteral("Aceptar"), twipsRect(2940, 2100, 1215, 495));
    BotAceptar->setToolTip(QStringLiteral(" Cerrar la ventana "));
    BotAceptar->setDefault(true);
    connect(BotAceptar, &QPushButton::clicked, this, &QDialog::accept);
}

// accept() and reject() of QDialog both come through done(), so the tick is kept however the
// notice is closed. It is read before the base call, which hides the dialog and emits its closing
// signals, so whatever they reach already finds switchedOff_ up to date.
void AvisoConfig::done(int result) {
    switchedOff_ = chkRecordar->isChecked();
    QDialog::done(result);
}

} // namespace dovra
