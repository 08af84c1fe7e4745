// Settings files come from outside the program: any bytes must read without harm, and a write must
// change the one key it writes and no other.
#include <settings/profile_text.h>

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstdlib>

namespace {

struct Key {
    const char* section;
    const char* key;
};

// The first entry is the key that the fuzz target writes, and its last loop starts at index 1 to
// skip it. With another key in first place, CAD would be compared with its value from before the
// write.
constexpr Key kKeys[] = {{"CONEXION", "CAD"}, {"ACCESO", "Espera"}, {"SONIDOS", "Clic"},
                         {"USUARIO", "COD"},  {"CONFIG", "AVC"},    {"A", "k"}};

// Unlike assert, this check stays in builds that define NDEBUG. The abort is what the fuzzer
// reports as a crash.
void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace dovra::settings;
    const QByteArray content(reinterpret_cast<const char*>(data), qsizetype(size));
    QString before[std::size(kKeys)];
    for (std::size_t i = 0; i < std::size(kKeys); ++i) {
        before[i] =
            profile::read(content, QString::fromLatin1(kKeys[i].section), QString::fromLatin1(kKeys[i].key));
        check(before[i].size() <= profile::kMaxValueLength);
    }
    const QString section = QStringLiteral("CONEXION");
    const QString key = QStringLiteral("CAD");
    const QString value = QStringLiteral("/datos/Dovra.dat");
    const QByteArray written = profile::write(content, section, key, value);
    // The value has no outer blanks, quotes or line breaks, so it must read back unchanged
    // whatever the input holds.
    check(profile::read(written, section, key) == value);
    for (std::size_t i = 1; i < std::size(kKeys); ++i) {
        check(profile::read(written, QString::fromLatin1(kKeys[i].section),
                            QString::fromLatin1(kKeys[i].key)) == before[i]);
    }
    return 0;
}
