#include <dovra/build_config.h>
#include <foundation/dialog_setup.h>
#include <foundation/dialog_windows.h>
#include <foundation/parametros.h>
#include <foundation/picture_button.h>
#include <foundation/sonidos.h>
#include <foundation/twips.h>

#include "screen_fit.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace dovra {

namespace {

constexpr int kWidthTwips = 7350;

// The database password travels in no error text that the details could show.
QString withoutPasswords(QString text) {
    const QString hidden = QStringLiteral("********");
    for (const QString& password :
         {Parametros::strContrasenaBD, QString::fromLatin1(build::kDefaultDatabasePassword)}) {
        if (!password.isEmpty()) {
            text.replace(password, hidden);
        }
    }
    return text;
}

} // namespace

Error::Error(const ErrorInfo& error)
    : WindowBase({.name = QStringLiteral("Error"),
                  .caption = QStringLiteral("Error"),
                  .widthTwips = kWidthTwips,
                  .heightTwips = kClosedHeightTwips}) {
    setProperty(kGrowsToItsText, true);
    addTitleBand(QStringLiteral("Error"));

    picError =
        addPicture(*this, QStringLiteral("picError"), QStringLiteral(":/dovra/dialogos/error.png"), 360, 960);
    picError->installEventFilter(this);
    LabMensaje = addMessage(*this, QStringLiteral("LabMensaje"), 1680, 960, 5295, 855);

    BotAceptar =
        addPictureButton(*this, QStringLiteral("BotAceptar"), QStringLiteral(":/dovra/dialogos/aceptar.png"),
                         QStringLiteral("Aceptar"), twipsRect(3015, 1920, 1215, 495));
    BotAceptar->setDefault(true);
    connect(BotAceptar, &QPushButton::clicked, this, &QDialog::accept);

    BotDetalle = new QPushButton(QStringLiteral("Ver detalles >>"), this);
    BotDetalle->setObjectName(QStringLiteral("BotDetalle"));
    // Wide enough for its caption with today's fonts, its right edge clear of the window's.
    BotDetalle->setGeometry(twipsRect(5520, 1920, 1695, 495));
    BotDetalle->setAutoDefault(false);
    BotDetalle->hide();
    connect(BotDetalle, &QPushButton::clicked, this, &Error::toggleDetails);

    auto* line = new QFrame(this);
    line->setObjectName(QStringLiteral("Line3"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(twips(120), twips(2630), twips(kWidthTwips - 240), 2);

    LabDetalle = addMessage(*this, QStringLiteral("LabDetalle"), 480, 2880, 6375, 735);
    LabDetalle->setTextInteractionFlags(Qt::TextSelectableByMouse);
    LabDetalle->setText(withoutPasswords(error.description()));
    labSource = addMessage(*this, QStringLiteral("labSource"), 480, 3720, 6375, 495);
    labSource->setText(withoutPasswords(error.source()));

    Sonidos::SonidoError();
}

bool Error::eventFilter(QObject* watched, QEvent* event) {
    if (watched == picError && event->type() == QEvent::MouseButtonDblClick) {
        if (++picErrorDoubleClicks > 4) {
            toggleDetails();
            picErrorDoubleClicks = 0;
        }
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// The details take the same room below however far a long message has pushed them down, and as much more
// as their texts need to read whole.
void Error::toggleDetails() {
    detailsOpen_ = !detailsOpen_;
    if (detailsOpen_) {
        detailsGrowth_ += growDetailsToText();
    }
    const int room = twips(kOpenHeightTwips) - twips(kClosedHeightTwips) + detailsGrowth_;
    setFixedHeight(height() + (detailsOpen_ ? room : -room));
}

// A description or source longer than its place takes the lines it needs, the source moving down below the
// description; how much taller the two have grown.
int Error::growDetailsToText() {
    int grown = 0;
    for (QLabel* label : {LabDetalle, labSource}) {
        label->move(label->x(), label->y() + grown);
        const int lacking = label->heightForWidth(label->width()) - label->height();
        if (lacking > 0) {
            label->resize(label->width(), label->height() + lacking);
            grown += lacking;
        }
    }
    return grown;
}

} // namespace dovra
