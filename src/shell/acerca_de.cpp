/*
 * Builds the modal box that tells the user about the application: a picture over the whole window,
 * with texts and an accept button on top of it. The constructor gives the labels their fixed
 * captions, and CargarParametros() then adds the values read from the database and the
 * application's version. Mostrar() is the way in.
 */
#include <shell/acerca_de.h>

#include <db/recordset.h>
#include <foundation/ficheros.h>
#include <foundation/picture_button.h>
#include <foundation/pointer.h>
#include <foundation/prompts.h>
#include <foundation/recursos.h>
#include <foundation/session.h>
#include <foundation/twips.h>

#include <QLabel>
#include <QPushButton>

namespace dovra {
namespace {

constexpr int kAncho = 8055;
constexpr int kAlto = 4425;

const QString kVersionBD = QStringLiteral("Versión de la base de datos:");
const QString kLetra = QStringLiteral("Letra de compatibilidad:");
const QString kVersion = QStringLiteral("Versión de la aplicación:");

// The texts stand straight on the picture, in black on its light panel.
QLabel* addText(QWidget& window, const QString& name, const QString& text, int topTwips, bool bold) {
    auto* label = new QLabel(text, &window);
    label->setObjectName(name);
    // The size is fixed and the label does not wrap, so a text wider than 3375 twips is cut off.
    label->setGeometry(twipsRect(240, topTwips, 3375, 255));
    label->setAttribute(Qt::WA_TranslucentBackground);
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(colours);
    QFont font = label->font();
    font.setBold(bold);
    label->setFont(font);
    return label;
}

} // namespace

AcercaDe::AcercaDe(Session& session)
    : WindowBase({.name = QStringLiteral("AcercaDe"),
                  .caption = QStringLiteral("Acerca de ..."),
                  .widthTwips = kAncho,
                  .heightTwips = kAlto,
                  .modal = true,
                  .centring = Centring::OnLoad}) {
    setBusyPointer();

    // Sibling widgets stack in the order they are created, so the picture has to come before the
    // texts and the button or it would cover them.
    imgPresentacion = new QLabel(this);
    imgPresentacion->setObjectName(QStringLiteral("imgPresentacion"));
    // The picture is 30 twips larger than the window each way, which puts the right and bottom
    // lines of its box frame out of sight.
    imgPresentacion->setGeometry(twipsRect(0, 0, 8085, 4455));
    imgPresentacion->setFrameShape(QFrame::Box);
    imgPresentacion->setScaledContents(true);
    imgPresentacion->setPixmap(QPixmap(QStringLiteral(":/dovra/help/acerca.png")));

    labNombre = addText(*this, QStringLiteral("labNombre"), QString(), 2400, true);
    labVersionBD = addText(*this, QStringLiteral("labVersionBD"), kVersionBD, 2760, false);
    labLetra = addText(*this, QStringLiteral("labLetra"), kLetra, 3000, false);
    labVersion = addText(*this, QStringLiteral("labVersion"), kVersion, 3240, false);

    botAceptar =
        addPictureButton(*this, QStringLiteral("botAceptar"), QStringLiteral(":/dovra/dialogos/aceptar.png"),
                         QStringLiteral("Aceptar"), twipsRect(6600, 240, 1335, 375));
    botAceptar->setToolTip(QStringLiteral(" Aceptar "));
    // Enter presses this button even though picFoco holds the focus.
    botAceptar->setDefault(true);
    connect(botAceptar, &QPushButton::clicked, this, &QDialog::accept);

    // Takes the focus, so that no control shows a focus frame on the picture.
    picFoco = new QWidget(this);
    picFoco->setObjectName(QStringLiteral("picFoco"));
    // Placed wholly to the left of the window rather than hidden, because a hidden widget cannot
    // hold the focus.
    picFoco->setGeometry(twipsRect(-1680, 0, 100, 255));
    picFoco->setFocusPolicy(Qt::StrongFocus);
    picFoco->setFocus();

    CargarParametros(session);
}

void AcercaDe::CargarParametros(Session& session) {
    db::Recordset parametros;
    // The values are read below by position, so the order of the columns here and the indexes must
    // change together.
    const db::Status status =
        parametros.open(session.cnnConexion, QStringLiteral("SELECT PARCVBD, PARCLEC, PARCNOM FROM ACCPAR"));
    if (!status.ok()) {
        Ficheros::MostrarError(
            this, true, QStringLiteral("Error inesperado. Se ha producido un error al cargar el formulario."),
            status);
        return;
    }
    // An empty table is not an error: the database captions stay bare and the version is still
    // filled in. If there are rows, just the first is used.
    if (!parametros.eof()) {
        labVersionBD->setText(kVersionBD + QLatin1Char(' ') + parametros.value(0).toString());
        labLetra->setText(kLetra + QLatin1Char(' ') + parametros.value(1).toString());
        labNombre->setText(parametros.value(2).toString());
    }
    labVersion->setText(kVersion + QLatin1Char(' ') + Recursos::instancia().Version);
}

void AcercaDe::Mostrar(Session& session) {
    showSingleModal<AcercaDe>(session);
}

} // namespace dovra
