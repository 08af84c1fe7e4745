/*
 * Builds the window that tells the user the SQLCipher engine is not properly installed and offers
 * links to distribution packages. The constructor lays out the texts, four links made by addLink,
 * and a close button. Each link carries its web address as a dynamic property and reports its
 * events to the window's eventFilter, which opens the address and closes the window. Link and
 * button both end the dialog through reject, so its result does not tell them apart.
 */
#include <dbfiles/informacion_jet.h>

#include <dbfiles/window_parts.h>
#include <foundation/general.h>
#include <foundation/picture_button.h>
#include <foundation/program.h>
#include <foundation/twips.h>

#include <QEvent>
#include <QLabel>
#include <QPushButton>

namespace dovra {

namespace {

constexpr int kWidth = 7515;
constexpr int kHeight = 4260;
// Positions are in twips. Text starts at 1680 and is 5595 wide, so it ends at 7275, 240 short of
// the window's 7515; the close button ends there too (6060 + 1215).
constexpr int kTextLeft = 1680;
constexpr int kTextWidth = 5595;

// The property name is both the store for a link's address and the mark by which eventFilter knows
// a link, so addLink and eventFilter must use the same one.
const char* kAddressProperty = "direccion";

} // namespace

InformacionJet::InformacionJet(QWidget* owner)
    : WindowBase({.name = QStringLiteral("InformacionJet"),
                  .caption = QStringLiteral("Información del proveedor de base de datos"),
                  .widthTwips = kWidth,
                  .heightTwips = kHeight},
                 owner) {

    imgFondoLateral = addSideBand(*this, twipsRect(0, 0, 1455, kHeight));

    Label1 = addText(*this, QStringLiteral("Label1"),
                     QStringLiteral("Su sistema no tiene instalado correctamente el motor de base de datos "
                                    "SQLCipher."),
                     twipsRect(kTextLeft, 240, kTextWidth, 480));
    label2 = addText(
        *this, QStringLiteral("label2"),
        QStringLiteral("Instale el paquete que corresponda con su distribución de Linux, que contiene "
                       "el motor de base de datos SQLCipher, para poder utilizar "),
        twipsRect(kTextLeft, 840, kTextWidth, 720));
    // The literal above ends in a space so that the program's name can follow it; the colon then
    // leads into the links below.
    label2->setText(label2->text() + program::name() + QLatin1Char(':'));

    lab98 = addLink(QStringLiteral("lab98"), QStringLiteral("Paquete libsqlcipher0 para Debian"),
                    QStringLiteral("https://packages.debian.org/bookworm/libsqlcipher0"), 1740);
    labME = addLink(QStringLiteral("labME"), QStringLiteral("Paquete libsqlcipher0 para Ubuntu"),
                    QStringLiteral("https://packages.ubuntu.com/search?keywords=libsqlcipher0"), 2100);
    lab2000 = addLink(QStringLiteral("lab2000"), QStringLiteral("Paquete sqlcipher para Fedora"),
                      QStringLiteral("https://packages.fedoraproject.org/pkgs/sqlcipher/sqlcipher/"), 2460);
    labXP = addLink(QStringLiteral("labXP"), QStringLiteral("Paquete sqlcipher para openSUSE"),
                    QStringLiteral("https://software.opensuse.org/package/sqlcipher"), 2820);

    BotSalir =
        addPictureButton(*this, QStringLiteral("BotSalir"), QStringLiteral(":/dovra/dbfiles/salir.png"),
                         QStringLiteral("Cerrar"), twipsRect(6060, 3540, 1215, 495));
    BotSalir->setToolTip(QStringLiteral(" Cerrar la ventana "));
    connect(BotSalir, &QPushButton::clicked, this, &QDialog::reject);

    // A bare child widget that can take the keyboard focus by Tab or by a click.
    picFoco = new QWidget(this);
    picFoco->setObjectName(QStringLiteral("picFoco"));
    picFoco->setGeometry(twipsRect(1680, 3900, 135, 135));
    picFoco->setFocusPolicy(Qt::StrongFocus);
}

// Indents the link by 240 and narrows it by as much, so it keeps the right edge of the other
// texts: 1920 + 5355 = 7275. Callers space the tops 360 apart for a height of 255, leaving 105
// between links.
QLabel* InformacionJet::addLink(const QString& name, const QString& text, const QString& address, int top) {
    QLabel* link = addText(*this, name, text, twipsRect(kTextLeft + 240, top, kTextWidth - 240, 255));
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(8.25);
    font.setUnderline(true);
    link->setFont(font);
    link->setStyleSheet(QStringLiteral("color: #0000FF;"));
    link->setCursor(Qt::PointingHandCursor);
    link->setProperty(kAddressProperty, address);
    link->installEventFilter(this);
    return link;
}

bool InformacionJet::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        const QVariant address = watched->property(kAddressProperty);
        // A watched object without the property gives an invalid QVariant, and its event goes on
        // to QDialog untouched.
        if (address.isValid()) {
            General::AbrirWeb(address.toString());
            reject();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace dovra
