#include <foundation/window_base.h>

#include <foundation/ayudas.h>
#include <foundation/pictures.h>
#include <foundation/pointer.h>
#include <foundation/recursos.h>

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QWidget>

namespace dovra {
namespace {

void centre(QWidget& window, const QScreen* screen) {
    if (screen) {
        window.move(screen->availableGeometry().center() - window.rect().center());
    }
}

// Opens the help key's page when the picture it watches is clicked.
class HelpPictureClick final : public QObject {
public:
    HelpPictureClick(QLabel& picture, const QString& helpKey) : QObject(&picture), helpKey_(helpKey) {
        picture.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease) {
            Ayudas::MostrarAyuda(helpKey_);
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QString helpKey_;
};

} // namespace

namespace window_frame {

void setUp(QWidget& window, const WindowSpec& spec) {
    window.setObjectName(spec.name);
    window.setWindowTitle(spec.caption);
    window.setWindowFlags(spec.flags);
    window.setWindowIcon(programIcon());
    if (spec.widthTwips > 0) {
        window.setFixedSize(twips(spec.widthTwips), twips(spec.heightTwips));
    }
    if (spec.deleteOnClose) {
        window.setAttribute(Qt::WA_DeleteOnClose);
    }
    if (spec.modal) {
        window.setAttribute(Qt::WA_ShowModal);
    }
    if (spec.centring == Centring::OnLoad) {
        centre(window, QGuiApplication::primaryScreen());
    }
}

bool isHelpKey(const QEvent& event, const WindowSpec& spec) {
    return event.type() == QEvent::KeyPress && !spec.helpKey.isEmpty() &&
           static_cast<const QKeyEvent&>(event).key() == Qt::Key_F1;
}

void openHelp(const WindowSpec& spec) {
    Ayudas::MostrarAyuda(spec.helpKey);
}

void shown(QWidget& window, const WindowSpec& spec) {
    if (spec.centring == Centring::OnShow) {
        centre(window, window.screen());
    }
    if (spec.defaultPointerOnShow) {
        setDefaultPointer();
    }
}

QLabel* addHelpPicture(QWidget& window, const QString& helpKey, const QRect& place) {
    auto* picture = new QLabel(&window);
    picture->setObjectName(QStringLiteral("imgAyuda"));
    picture->setPixmap(QPixmap(picturePath({}, QStringLiteral("ayuda"))));
    picture->setScaledContents(true);
    picture->setGeometry(place);
    picture->setToolTip(QStringLiteral(" Pulse aquí o F1 para obtener ayuda sobre esta pantalla "));
    picture->setCursor(Qt::PointingHandCursor);
    new HelpPictureClick(*picture, helpKey);
    return picture;
}

} // namespace window_frame

void bringForward(QWidget& window) {
    window.showNormal();
    window.raise();
    window.activateWindow();
}

} // namespace dovra
