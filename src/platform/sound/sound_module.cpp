/*
 * Finds the sound library, opens it and checks its version, once per process. The outcome, good or
 * bad, stays in one shared state that module() fills and the other functions read.
 */
#include <sound/sound_module.h>

#include <dovra/build_config.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <dlfcn.h>

namespace dovra::sound {
namespace {

struct Loading {
    QString file; // set by setModuleFile
    // Set before the attempt, so a failed load is neither repeated nor warned about again.
    bool tried = false;
    const ModuleInterface* interface = nullptr;
};

Loading& loading() {
    static Loading state;
    return state;
}

QStringList candidates() {
    // A file set by setModuleFile replaces both usual places; they are not tried after it.
    if (!loading().file.isEmpty()) {
        return {loading().file};
    }
    const QDir executable(QCoreApplication::applicationDirPath());
    const QString name = QString::fromLatin1(kModuleFileName);
    return {executable.filePath(name),
            QDir::cleanPath(executable.filePath(QLatin1String(build::kInstalledModuleFolder) + u'/' + name))};
}

// Tries the candidates in order and returns the first that fits. A missing file is passed over
// without a reason, so the warning names the last library that was found but refused, if there was
// one.
const ModuleInterface* load() {
    QString why;
    for (const QString& path : candidates()) {
        if (!QFileInfo::exists(path)) {
            continue;
        }
        // Never closed: Qt Multimedia keeps objects of its own until the process ends.
        void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            why = QString::fromLocal8Bit(dlerror());
            continue;
        }
        using Entry = const ModuleInterface* (*)();
        const auto entry = reinterpret_cast<Entry>(dlsym(handle, kModuleEntry));
        const ModuleInterface* interface = entry ? entry() : nullptr;
        // A library without the entry function ends up here as null, like one of another version.
        // The version is checked before any function pointer in the interface is used.
        if (interface && interface->version == kModuleVersion) {
            return interface;
        }
        why = path + QStringLiteral(": not a sound module of this build");
    }
    qWarning("The sound module could not be loaded%s%s: sounds give the desktop's default sound.",
             why.isEmpty() ? "" : ": ", qPrintable(why));
    return nullptr;
}

} // namespace

const ModuleInterface* module() {
    Loading& state = loading();
    if (!state.tried) {
        state.tried = true;
        state.interface = load();
    }
    return state.interface;
}

bool moduleLoaded() {
    // Does not load anything itself: false before the first attempt as well as after a failed one.
    return loading().interface != nullptr;
}

void prepareModule() {
    if (const ModuleInterface* loaded = module()) {
        loaded->prepare();
    }
}

void setModuleFile(const QString& path) {
    // Has no effect once module() has made its attempt, since the path is read only while loading.
    loading().file = path;
}

} // namespace dovra::sound
