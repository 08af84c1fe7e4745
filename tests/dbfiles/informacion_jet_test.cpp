// The notice for a database engine that cannot open encrypted databases at all.
#include "dbfiles_fixture.h"
#include <dbfiles/ficheros_base_datos.h>
#include <dbfiles/informacion_jet.h>
#include <foundation/login.h>

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QUrl>

using namespace dovra;

namespace {

// Takes the addresses handed to the browser.
class BrowserStandIn : public QObject {
    Q_OBJECT
public:
    // Qt calls the handler by its name, so open has to remain a slot taking a QUrl. Only https is
    // diverted.
    BrowserStandIn() { QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open"); }
    // The handler serves the whole process, so it goes with this object and later tests find the
    // default again.
    ~BrowserStandIn() override { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }
    QStringList opened;

public slots:
    void open(const QUrl& url) { opened << url.toString(); }
};

// Sends the release alone, with no press before it. sendEvent delivers it at once, so the widget
// has handled it when this returns.
void clickOn(QWidget* widget) {
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), widget->mapToGlobal(QPointF(2, 2)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &release);
}

using Notice = test::DbFilesTest;

TEST_F(Notice, NamesTheProgramItIsFor) {
    const InformacionJet notice;
    EXPECT_TRUE(notice.label2->text().endsWith(QStringLiteral(" para poder utilizar DovraPrueba:")));
}

// A pointer to member lets the cases be listed before any notice exists; each test applies it to
// its own.
struct LinkCase {
    QLabel* InformacionJet::*link;
    const char* address;
};

class Link : public Notice, public testing::WithParamInterface<LinkCase> {};

TEST_P(Link, OpensThePackagesPageAndCloses) {
    BrowserStandIn browser;
    InformacionJet notice;
    // Without this the notice would be hidden from the start and the last check would pass by
    // itself.
    notice.show();
    // The member access binds tighter than .*, so this reads as notice.*(GetParam().link).
    clickOn(notice.*GetParam().link);
    EXPECT_EQ(browser.opened, QStringList{QString::fromLatin1(GetParam().address)});
    EXPECT_FALSE(notice.isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Packages, Link,
    testing::Values(
        LinkCase{&InformacionJet::lab98, "https://packages.debian.org/bookworm/libsqlcipher0"},
        LinkCase{&InformacionJet::labME, "https://packages.ubuntu.com/search?keywords=libsqlcipher0"},
        LinkCase{&InformacionJet::lab2000, "https://packages.fedoraproject.org/pkgs/sqlcipher/sqlcipher/"},
        LinkCase{&InformacionJet::labXP, "https://software.opensuse.org/package/sqlcipher"}));

// A file the engine cannot decrypt is the file's fault, not the engine's: the connection error and the
// assistant, never the notice.
TEST_F(Notice, IsNotShownForAFileTheEngineCannotDecrypt) {
    registrarFicherosBaseDatos();
    QFile file(database());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Filler that is no database under any key, while the file itself exists and can be read.
    file.write(QByteArray(8192, 'z'));
    file.close();
    // Queued in the order the windows come: the connection error, the assistant, then the message
    // after cancelling it.
    responder.answer(ScriptedResponder::click(QStringLiteral("BotAceptar")));
    responder.answer(ScriptedResponder::click(QStringLiteral("BotCancelar")));
    responder.answer(ScriptedResponder::click(QStringLiteral("BotSi")));
    Login& login = Login::cargar();
    // Every window shown is gathered, since the notice could have come at any point and not only
    // last.
    QStringList captions;
    for (const auto& shown : responder.shown()) {
        captions << shown.caption;
    }
    EXPECT_FALSE(captions.contains(QStringLiteral("Información del proveedor de base de datos")));
    EXPECT_TRUE(captions.contains(QStringLiteral("Asistente de conexión a la base de datos")));
    EXPECT_FALSE(login.session().cnnConexion.isOpen());
}

} // namespace

#include "informacion_jet_test.moc"
