// Deriving a database key from its password: PBKDF2-HMAC over the engine's digests and rounds, ours
// against OpenSSL's own PKCS5_PBKDF2_HMAC on the same arguments. Each figure is one key of the engine's
// length: SHA-1 at 64,000 rounds (32 bytes), SHA-256 at 64,000 and SHA-512 at 256,000 (64 bytes).
#include <db/pbkdf2.h>

#include <QByteArray>
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

using namespace dovra::db;

namespace {

struct Case {
    const EVP_MD* (*digest)();
    int rounds;
    int length;
};

const Case kCases[] = {{EVP_sha1, 64000, 32}, {EVP_sha256, 64000, 32}, {EVP_sha512, 256000, 64}};
const QByteArray kPassword = "Contraseña de la empresa";
const QByteArray kSalt = QByteArray::fromHex("00ff10203040506070809a0b0c0d0e0f");

void ours(benchmark::State& state) {
    const Case& c = kCases[state.range(0)];
    unsigned char key[64];
    for (auto _ : state) {
        if (!pbkdf2Hmac(c.digest(), kPassword, kSalt, c.rounds, key, c.length)) {
            state.SkipWithError("no key");
        }
        benchmark::DoNotOptimize(key);
    }
    state.SetLabel(EVP_MD_get0_name(c.digest()));
}

void openssl(benchmark::State& state) {
    const Case& c = kCases[state.range(0)];
    unsigned char key[64];
    for (auto _ : state) {
        if (PKCS5_PBKDF2_HMAC(kPassword.constData(), int(kPassword.size()),
                              reinterpret_cast<const unsigned char*>(kSalt.constData()), int(kSalt.size()),
                              c.rounds, c.digest(), c.length, key) != 1) {
            state.SkipWithError("no key");
        }
        benchmark::DoNotOptimize(key);
    }
    state.SetLabel(EVP_MD_get0_name(c.digest()));
}

} // namespace

BENCHMARK(ours)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(openssl)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
