#include <shell/imagenes.h>

#include <foundation/pictures.h>

#include <QFile>
#include <QHash>
#include <QIconEngine>
#include <functional>
#include <utility>

namespace dovra::Imagenes {
namespace {

const QString kFuncionalidades = QStringLiteral("shell/funcionalidades");

// A picture's files are decoded the first time the icon is drawn or measured, not when it is made: the main
// window hands an icon to every functionality of its menus, and draws only those of the menus, toolbars
// and list in view.
class IconoDiferido : public QIconEngine {
public:
    explicit IconoDiferido(std::function<QIcon()> leer) : leer_(std::move(leer)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        leido().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return leido().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return leido().pixmap(size, 1.0, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        return scale > 1.0 ? leido().pixmap(size / scale, scale, mode, state) : pixmap(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return leido().availableSizes(mode, state);
    }
    QIconEngine* clone() const override { return new IconoDiferido(*this); }
    QString key() const override { return QStringLiteral("IconoDiferido"); }

private:
    IconoDiferido(const IconoDiferido&) = default;

    const QIcon& leido() {
        if (leer_) {
            icono_ = std::exchange(leer_, {})();
        }
        return icono_;
    }

    std::function<QIcon()> leer_;
    QIcon icono_;
};

QIcon diferido(std::function<QIcon()> leer) {
    return QIcon(new IconoDiferido(std::move(leer)));
}

// Icons once made are kept: the main window asks for the same ones at every module, group and view it
// shows. Null icons are not kept, so a missing picture is reported every time it is asked for.
QHash<QString, QIcon>& hechas() {
    static QHash<QString, QIcon> icons;
    return icons;
}

QIcon leerFuncionalidad(const QString& code) {
    const QString small = picturePath(kFuncionalidades, code + QStringLiteral("_16"));
    const QString large = picturePath(kFuncionalidades, code + QStringLiteral("_32"));
    if (code.isEmpty() || !QFile::exists(small) || !QFile::exists(large)) {
        return {};
    }
    return diferido([small, large] {
        QIcon icon;
        icon.addFile(small, QSize(16, 16));
        icon.addFile(large, QSize(32, 32));
        return icon;
    });
}

// A picture of a folder, or with the functionalities' folder the icon of a functionality.
QIcon leida(const QString& folder, const QString& name) {
    const QString key = folder + QLatin1Char('/') + name;
    if (const auto found = hechas().constFind(key); found != hechas().constEnd()) {
        return *found;
    }
    QIcon icon;
    if (folder == kFuncionalidades) {
        icon = leerFuncionalidad(name);
    } else if (QFile::exists(picturePath(folder, name))) {
        icon = diferido([folder, name] { return pictureIcon(folder, name); });
    }
    if (!icon.isNull()) {
        hechas().insert(key, icon);
    }
    return icon;
}

} // namespace

QIcon menuGrupo(const QString& key) {
    return leida(QStringLiteral("shell/grupos"), key);
}

QIcon fondoModulo(const QString& key) {
    return leida(QStringLiteral("shell/fondos"), key);
}

QIcon botonModulo(const QString& key) {
    return leida(QStringLiteral("shell/modulos"), key);
}

QIcon funcionalidad(const QString& code) {
    return leida(kFuncionalidades, code);
}

QIcon vista(const QString& key) {
    return leida(QStringLiteral("shell/vista"), key);
}

QIcon fondoLista() {
    return leida(QStringLiteral("shell/fondos"), QStringLiteral("lista"));
}

QIcon usuario() {
    return leida(QStringLiteral("shell/estado"), QStringLiteral("usuario"));
}

QIcon fotogramaLogo(int frame) {
    return pictureIcon(QStringLiteral("shell/logo"),
                       QStringLiteral("%1").arg(frame, 2, 10, QLatin1Char('0')));
}

} // namespace dovra::Imagenes
