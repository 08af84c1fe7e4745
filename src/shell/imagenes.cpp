#include <shell/imagenes.h>

#include <QFile>

namespace dovra::Imagenes {
namespace {

// QIcon finds the "@2x" file beside each picture by itself.
QIcon picture(const QString& folder, const QString& name) {
    const QString path = QStringLiteral(":/dovra/shell/%1/%2.png").arg(folder, name);
    return QFile::exists(path) ? QIcon(path) : QIcon();
}

} // namespace

QIcon menuGrupo(const QString& key) {
    return picture(QStringLiteral("grupos"), key);
}

QIcon fondoModulo(const QString& key) {
    return picture(QStringLiteral("fondos"), key);
}

QIcon botonModulo(const QString& key) {
    return picture(QStringLiteral("modulos"), key);
}

QIcon funcionalidad(const QString& code) {
    const QString small = QStringLiteral(":/dovra/shell/funcionalidades/%1_16.png").arg(code);
    const QString large = QStringLiteral(":/dovra/shell/funcionalidades/%1_32.png").arg(code);
    if (code.isEmpty() || !QFile::exists(small) || !QFile::exists(large)) {
        return {};
    }
    QIcon icon;
    icon.addFile(small, QSize(16, 16));
    icon.addFile(large, QSize(32, 32));
    return icon;
}

QIcon vista(const QString& key) {
    return picture(QStringLiteral("vista"), key);
}

QIcon fondoLista() {
    return picture(QStringLiteral("fondos"), QStringLiteral("lista"));
}

QIcon usuario() {
    return picture(QStringLiteral("estado"), QStringLiteral("usuario"));
}

QIcon fotogramaLogo(int frame) {
    return picture(QStringLiteral("logo"), QStringLiteral("%1").arg(frame, 2, 10, QLatin1Char('0')));
}

} // namespace dovra::Imagenes
