#include <support/scoped_home.h>

#include <QFile>

namespace dovra::test {

namespace {

// HOME, and the variables that would put a per-user place outside it when set.
constexpr const char* kVariables[] = {"HOME",           "XDG_CONFIG_HOME", "XDG_DATA_HOME",
                                      "XDG_CACHE_HOME", "XDG_STATE_HOME",  "XDG_DOCUMENTS_DIR"};

} // namespace

ScopedHome::ScopedHome() {
    for (const char* variable : kVariables) {
        std::optional<QByteArray> value;
        if (qEnvironmentVariableIsSet(variable)) {
            value = qgetenv(variable);
        }
        saved_.append({variable, value});
        qunsetenv(variable);
    }
    qputenv("HOME", QFile::encodeName(folder_.path()));
}

ScopedHome::~ScopedHome() {
    for (const auto& [variable, value] : saved_) {
        if (value) {
            qputenv(variable, *value);
        } else {
            qunsetenv(variable);
        }
    }
}

} // namespace dovra::test
