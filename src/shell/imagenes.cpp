#include <shell/imagenes.h>

#include <foundation/pictures.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>

namespace dovra::Imagenes {
namespace {

const QString kFuncionalidades = QStringLiteral("shell/funcionalidades");

// Pictures once read stay read: the main window asks for the same ones at every module, group and view
// it shows, and reading one means decoding its file. Null icons are not kept, so a missing picture is
// reported every time it is asked for.
QHash<QString, QIcon>& leidas() {
    static QHash<QString, QIcon> icons;
    return icons;
}

QIcon leerFuncionalidad(const QString& code) {
    const QString small = picturePath(kFuncionalidades, code + QStringLiteral("_16"));
    const QString large = picturePath(kFuncionalidades, code + QStringLiteral("_32"));
    if (code.isEmpty() || !QFile::exists(small) || !QFile::exists(large)) {
        return {};
    }
    QIcon icon;
    icon.addFile(small, QSize(16, 16));
    icon.addFile(large, QSize(32, 32));
    return icon;
}

// A picture of a folder, or with the functionalities' folder the icon of a functionality.
QIcon leida(const QString& folder, const QString& name) {
    const QString key = folder + QLatin1Char('/') + name;
    if (const auto found = leidas().constFind(key); found != leidas().constEnd()) {
        return *found;
    }
    QIcon icon = folder == kFuncionalidades ? leerFuncionalidad(name) : pictureIcon(folder, name);
    if (!icon.isNull()) {
        leidas().insert(key, icon);
    }
    return icon;
}

// The pictures read ahead, by folder and name: every picture of these folders, each once (its "@2x" file
// goes with it, a functionality's two sizes under its code).
QList<std::pair<QString, QString>> porLeer() {
    QList<std::pair<QString, QString>> pending;
    for (const char* folder :
         {"shell/fondos", "shell/modulos", "shell/grupos", "shell/funcionalidades", "shell/vista"}) {
        const QString name = QString::fromLatin1(folder);
        const QString small = QStringLiteral("_16");
        for (QString file : QDir(QStringLiteral(":/dovra/") + name).entryList({QStringLiteral("*.png")})) {
            file.chop(4);
            if (file.endsWith(QLatin1String("@2x"))) {
                continue;
            }
            if (name == kFuncionalidades) {
                if (!file.endsWith(small)) {
                    continue;
                }
                file.chop(small.size());
            }
            pending.append({name, file});
        }
    }
    pending.append({QStringLiteral("shell/estado"), QStringLiteral("usuario")});
    return pending;
}

} // namespace

bool leerPorAdelantado(std::chrono::milliseconds plazo) {
    static QList<std::pair<QString, QString>> pending = porLeer();
    QElapsedTimer reloj;
    reloj.start();
    while (!pending.isEmpty() && !reloj.hasExpired(plazo.count())) {
        const auto [folder, name] = pending.takeFirst();
        static_cast<void>(leida(folder, name));
    }
    return !pending.isEmpty();
}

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
