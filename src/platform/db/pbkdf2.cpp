#include <db/pbkdf2.h>

#include "sha1_lanes.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/objects.h>
#include <openssl/sha.h>
#include <system_error>
#include <thread>
#include <type_traits>

// The digests' own functions (SHA1_Init and the like) are the one OpenSSL interface whose states can be
// copied without an allocation; OpenSSL 3 keeps them and marks them deprecated.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace dovra::db {
namespace {

template <typename Context, int (*Init)(Context*), int (*Update)(Context*, const void*, std::size_t),
          int (*Final)(unsigned char*, Context*), std::size_t kBlock, std::size_t kDigest>
struct Hash {
    using State = Context;
    static constexpr std::size_t block = kBlock;
    static constexpr std::size_t digest = kDigest;
    static void init(Context& context) { Init(&context); }
    static void update(Context& context, const void* data, std::size_t length) {
        Update(&context, data, length);
    }
    static void final(unsigned char* out, Context& context) { Final(out, &context); }
};

using Sha1 = Hash<SHA_CTX, SHA1_Init, SHA1_Update, SHA1_Final, SHA_CBLOCK, SHA_DIGEST_LENGTH>;
using Sha256 =
    Hash<SHA256_CTX, SHA256_Init, SHA256_Update, SHA256_Final, SHA256_CBLOCK, SHA256_DIGEST_LENGTH>;
using Sha512 =
    Hash<SHA512_CTX, SHA512_Init, SHA512_Update, SHA512_Final, SHA512_CBLOCK, SHA512_DIGEST_LENGTH>;

template <typename T> void wipe(T& value) {
    OPENSSL_cleanse(&value, sizeof value);
}

// The first round of a block of the key: the HMAC of the salt and the block's index.
template <typename H>
void firstRound(const typename H::State& inner, const typename H::State& outer, const QByteArray& salt,
                std::uint32_t index, unsigned char* round) {
    using State = typename H::State;
    const std::array<unsigned char, 4> counter{
        static_cast<unsigned char>(index >> 24), static_cast<unsigned char>(index >> 16),
        static_cast<unsigned char>(index >> 8), static_cast<unsigned char>(index)};
    State state = inner;
    H::update(state, salt.constData(), std::size_t(salt.size()));
    H::update(state, counter.data(), counter.size());
    H::final(round, state);
    state = outer;
    H::update(state, round, H::digest);
    H::final(round, state);
    wipe(state);
}

// One block of the key (RFC 8018's F with its block index), of which the first taken bytes are written.
template <typename H>
void deriveBlock(const typename H::State& inner, const typename H::State& outer, const QByteArray& salt,
                 std::uint32_t index, int rounds, unsigned char* out, int taken) {
    using State = typename H::State;
    std::array<unsigned char, H::digest> round{};
    std::array<unsigned char, H::digest> sum{};
    firstRound<H>(inner, outer, salt, index, round.data());
    State state;
    sum = round;
    for (int i = 1; i < rounds; ++i) {
        state = inner;
        H::update(state, round.data(), round.size());
        H::final(round.data(), state);
        state = outer;
        H::update(state, round.data(), round.size());
        H::final(round.data(), state);
        for (std::size_t byte = 0; byte < H::digest; ++byte) {
            sum[byte] ^= round[byte];
        }
    }
    std::copy_n(sum.cbegin(), taken, out);
    wipe(state);
    wipe(round);
    wipe(sum);
}

// SHA-1 blocks two at a time on the SHA instructions (the engine's 32-byte key is two blocks): both chains
// on one thread in about the time of one, where a thread a chain would double the processor time.
void deriveSha1InPairs(const SHA_CTX& inner, const SHA_CTX& outer, const QByteArray& salt, int rounds,
                       unsigned char* key, int keyLength, int blocks) {
    const std::uint32_t innerWords[5] = {inner.h0, inner.h1, inner.h2, inner.h3, inner.h4};
    const std::uint32_t outerWords[5] = {outer.h0, outer.h1, outer.h2, outer.h3, outer.h4};
    for (int index = 1; index <= blocks; index += 2) {
        const int chains = std::min(2, blocks - index + 1);
        std::array<std::array<unsigned char, Sha1::digest>, 2> first{};
        std::array<std::array<unsigned char, Sha1::digest>, 2> sum{};
        for (int c = 0; c < chains; ++c) {
            firstRound<Sha1>(inner, outer, salt, std::uint32_t(index + c), first[std::size_t(c)].data());
        }
        const unsigned char* const firsts[2] = {first[0].data(), first[1].data()};
        unsigned char* const sums[2] = {sum[0].data(), sum[1].data()};
        sha1_lanes::chainRounds(innerWords, outerWords, chains, firsts, rounds, sums);
        for (int c = 0; c < chains; ++c) {
            const int offset = (index + c - 1) * int(Sha1::digest);
            std::copy_n(sum[std::size_t(c)].cbegin(), std::min(keyLength - offset, int(Sha1::digest)),
                        key + offset);
        }
        wipe(first);
        wipe(sum);
    }
}

template <typename H>
void derive(const QByteArray& password, const QByteArray& salt, int rounds, unsigned char* key,
            int keyLength) {
    using State = typename H::State;
    // The HMAC key: the password, or its digest where it is longer than a block, padded with zeros.
    std::array<unsigned char, H::block> pad{};
    if (std::size_t(password.size()) > H::block) {
        State state;
        H::init(state);
        H::update(state, password.constData(), std::size_t(password.size()));
        H::final(pad.data(), state);
        wipe(state);
    } else {
        std::copy(password.cbegin(), password.cend(), pad.begin());
    }
    State inner;
    State outer;
    H::init(inner);
    H::init(outer);
    for (unsigned char& byte : pad) {
        byte ^= 0x36;
    }
    H::update(inner, pad.data(), pad.size());
    for (unsigned char& byte : pad) {
        byte ^= 0x36 ^ 0x5c;
    }
    H::update(outer, pad.data(), pad.size());
    wipe(pad);

    const int blocks = (keyLength + int(H::digest) - 1) / int(H::digest);
    if constexpr (std::is_same_v<H, Sha1>) {
        if (sha1_lanes::available()) {
            deriveSha1InPairs(inner, outer, salt, rounds, key, keyLength, blocks);
            wipe(inner);
            wipe(outer);
            return;
        }
    }
    // Each block of the key is a chain of rounds of its own: the later half of the blocks is derived on a
    // second thread while this one derives the first half (the engine's 32-byte key from SHA-1 is two
    // blocks), which halves the waiting and leaves the work the same.
    const int here = (blocks + 1) / 2;
    const auto deriveBlocks = [&](int first, int last) {
        for (int index = first; index <= last; ++index) {
            const int offset = (index - 1) * int(H::digest);
            deriveBlock<H>(inner, outer, salt, std::uint32_t(index), rounds, key + offset,
                           std::min(keyLength - offset, int(H::digest)));
        }
    };
    std::thread second;
    if (here < blocks) {
        try {
            second = std::thread(deriveBlocks, here + 1, blocks);
        } catch (const std::system_error&) {
            deriveBlocks(here + 1, blocks);
        }
    }
    deriveBlocks(1, here);
    if (second.joinable()) {
        second.join();
    }
    wipe(inner);
    wipe(outer);
}

} // namespace

bool pbkdf2Hmac(const EVP_MD* digest, const QByteArray& password, const QByteArray& salt, int rounds,
                unsigned char* key, int keyLength) {
    if (!digest || rounds < 1 || keyLength < 1) {
        return false;
    }
    switch (EVP_MD_get_type(digest)) {
    case NID_sha1:
        derive<Sha1>(password, salt, rounds, key, keyLength);
        return true;
    case NID_sha256:
        derive<Sha256>(password, salt, rounds, key, keyLength);
        return true;
    case NID_sha512:
        derive<Sha512>(password, salt, rounds, key, keyLength);
        return true;
    default:
        return PKCS5_PBKDF2_HMAC(password.constData(), int(password.size()),
                                 reinterpret_cast<const unsigned char*>(salt.constData()), int(salt.size()),
                                 rounds, digest, keyLength, key) == 1;
    }
}

} // namespace dovra::db

#pragma GCC diagnostic pop
