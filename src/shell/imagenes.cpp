#include <shell/imagenes.h>

#include <foundation/pictures.h>

#include <QFile>

namespace dovra::Imagenes {

QIcon menuGrupo(const QString& key) {
    return pictureIcon(QStringLiteral("shell/grupos"), key);
}

QIcon fondoModulo(const QString& key) {
    return pictureIcon(QStringLiteral("shell/fondos"), key);
}

QIcon botonModulo(const QString& key) {
    return pictureIcon(QStringLiteral("shell/modulos"), key);
}

QIcon funcionalidad(const QString& code) {
    const QString folder = QStringLiteral("shell/funcionalidades");
    const QString small = picturePath(folder, code + QStringLiteral("_16"));
    const QString large = picturePath(folder, code + QStringLiteral("_32"));
    if (code.isEmpty() || !QFile::exists(small) || !QFile::exists(large)) {
        return {};
    }
    QIcon icon;
    icon.addFile(small, QSize(16, 16));
    icon.addFile(large, QSize(32, 32));
    return icon;
}

QIcon vista(const QString& key) {
    return pictureIcon(QStringLiteral("shell/vista"), key);
}

QIcon fondoLista() {
    return pictureIcon(QStringLiteral("shell/fondos"), QStringLiteral("lista"));
}

QIcon usuario() {
    return pictureIcon(QStringLiteral("shell/estado"), QStringLiteral("usuario"));
}

QIcon fotogramaLogo(int frame) {
    return pictureIcon(QStringLiteral("shell/logo"),
                       QStringLiteral("%1").arg(frame, 2, 10, QLatin1Char('0')));
}

} // namespace dovra::Imagenes
