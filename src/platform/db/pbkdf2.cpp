#include <db/pbkdf2.h>

#include "sha1_lanes.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/objects.h>
#include <system_error>
#include <thread>
#include <utility>

namespace dovra::db {
namespace {

constexpr std::size_t kLargestBlock = 128; // SHA-512's
constexpr std::size_t kSha1Block = 64;
constexpr std::size_t kSha1Digest = 20;

template <typename T> void wipe(T& value) {
    OPENSSL_cleanse(&value, sizeof value);
}

// A digest context of OpenSSL's; freeing it wipes its working state.
class Context {
public:
    Context() : context_(EVP_MD_CTX_new()) {}
    ~Context() { EVP_MD_CTX_free(context_); }
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    EVP_MD_CTX* get() const { return context_; }

private:
    EVP_MD_CTX* context_;
};

// HMAC under one key: the inner and outer states are hashed once over the padded key, and each HMAC is two
// digests on copies of them.
class KeyedHmac {
public:
    // inner: the key padded to the digest's block and XORed with 0x36.
    bool key(const EVP_MD* digest, const unsigned char* inner, std::size_t block) {
        std::array<unsigned char, kLargestBlock> outer{};
        for (std::size_t at = 0; at < block; ++at) {
            outer[at] = inner[at] ^ 0x36 ^ 0x5c;
        }
        digest_ = std::size_t(EVP_MD_get_size(digest));
        const bool keyed = inner_.get() && outer_.get() &&
                           EVP_DigestInit_ex(inner_.get(), digest, nullptr) == 1 &&
                           EVP_DigestUpdate(inner_.get(), inner, block) == 1 &&
                           EVP_DigestInit_ex(outer_.get(), digest, nullptr) == 1 &&
                           EVP_DigestUpdate(outer_.get(), outer.data(), block) == 1;
        wipe(outer);
        return keyed;
    }

    // The HMAC of the parts, one after another, into out (the digest's length); work is the caller's
    // context, one a thread.
    bool mac(EVP_MD_CTX* work, std::initializer_list<std::pair<const void*, std::size_t>> parts,
             unsigned char* out) const {
        unsigned int length = 0;
        if (EVP_MD_CTX_copy_ex(work, inner_.get()) != 1) {
            return false;
        }
        for (const auto& [data, size] : parts) {
            if (EVP_DigestUpdate(work, data, size) != 1) {
                return false;
            }
        }
        return EVP_DigestFinal_ex(work, out, &length) == 1 && EVP_MD_CTX_copy_ex(work, outer_.get()) == 1 &&
               EVP_DigestUpdate(work, out, digest_) == 1 && EVP_DigestFinal_ex(work, out, &length) == 1;
    }

    std::size_t digest() const { return digest_; }

private:
    Context inner_;
    Context outer_;
    std::size_t digest_ = 0;
};

// The first round of a block of the key: the HMAC of the salt and the block's index.
bool firstRound(const KeyedHmac& hmac, EVP_MD_CTX* work, const QByteArray& salt, std::uint32_t index,
                unsigned char* round) {
    const std::array<unsigned char, 4> counter{
        static_cast<unsigned char>(index >> 24), static_cast<unsigned char>(index >> 16),
        static_cast<unsigned char>(index >> 8), static_cast<unsigned char>(index)};
    return hmac.mac(work, {{salt.constData(), std::size_t(salt.size())}, {counter.data(), counter.size()}},
                    round);
}

// One block of the key (RFC 8018's F with its block index), of which the first taken bytes are written.
bool deriveBlock(const KeyedHmac& hmac, const QByteArray& salt, std::uint32_t index, int rounds,
                 unsigned char* out, int taken) {
    const Context work;
    std::array<unsigned char, EVP_MAX_MD_SIZE> round{};
    std::array<unsigned char, EVP_MAX_MD_SIZE> sum{};
    bool derived = work.get() && firstRound(hmac, work.get(), salt, index, round.data());
    sum = round;
    for (int i = 1; derived && i < rounds; ++i) {
        derived = hmac.mac(work.get(), {{round.data(), hmac.digest()}}, round.data());
        for (std::size_t byte = 0; byte < hmac.digest(); ++byte) {
            sum[byte] ^= round[byte];
        }
    }
    std::copy_n(sum.cbegin(), taken, out);
    wipe(round);
    wipe(sum);
    return derived;
}

// Each block of the key is a chain of rounds of its own: the later half of the blocks is derived on a
// second thread while this one derives the first half (the engine's 32-byte key from SHA-1 is two blocks),
// which halves the waiting and leaves the work the same.
bool deriveInHalves(const KeyedHmac& hmac, const QByteArray& salt, int rounds, unsigned char* key,
                    int keyLength) {
    const int digest = int(hmac.digest());
    const int blocks = (keyLength + digest - 1) / digest;
    const int here = (blocks + 1) / 2;
    const auto deriveBlocks = [&](int first, int last) {
        bool derived = true;
        for (int index = first; derived && index <= last; ++index) {
            const int offset = (index - 1) * digest;
            derived = deriveBlock(hmac, salt, std::uint32_t(index), rounds, key + offset,
                                  std::min(keyLength - offset, digest));
        }
        return derived;
    };
    bool later = true;
    std::thread second;
    if (here < blocks) {
        try {
            second = std::thread([&] { later = deriveBlocks(here + 1, blocks); });
        } catch (const std::system_error&) {
            later = deriveBlocks(here + 1, blocks);
        }
    }
    const bool first = deriveBlocks(1, here);
    if (second.joinable()) {
        second.join();
    }
    return first && later;
}

// SHA-1 blocks two at a time on the SHA instructions (the engine's 32-byte key is two blocks): both chains
// on one thread in about the time of one, where a thread a chain would double the processor time. inner is
// the padded key XORed with 0x36.
bool deriveSha1InPairs(const KeyedHmac& hmac, const unsigned char (&inner)[kSha1Block],
                       const QByteArray& salt, int rounds, unsigned char* key, int keyLength) {
    unsigned char outer[kSha1Block];
    for (std::size_t at = 0; at < kSha1Block; ++at) {
        outer[at] = inner[at] ^ 0x36 ^ 0x5c;
    }
    std::uint32_t innerWords[5];
    std::uint32_t outerWords[5];
    sha1_lanes::keyedState(inner, innerWords);
    sha1_lanes::keyedState(outer, outerWords);
    wipe(outer);
    const Context work;
    bool derived = work.get() != nullptr;
    const int blocks = (keyLength + int(kSha1Digest) - 1) / int(kSha1Digest);
    for (int index = 1; derived && index <= blocks; index += 2) {
        const int chains = std::min(2, blocks - index + 1);
        std::array<std::array<unsigned char, kSha1Digest>, 2> first{};
        std::array<std::array<unsigned char, kSha1Digest>, 2> sum{};
        for (int c = 0; derived && c < chains; ++c) {
            derived =
                firstRound(hmac, work.get(), salt, std::uint32_t(index + c), first[std::size_t(c)].data());
        }
        if (derived) {
            const unsigned char* const firsts[2] = {first[0].data(), first[1].data()};
            unsigned char* const sums[2] = {sum[0].data(), sum[1].data()};
            sha1_lanes::chainRounds(innerWords, outerWords, chains, firsts, rounds, sums);
            for (int c = 0; c < chains; ++c) {
                const int offset = (index + c - 1) * int(kSha1Digest);
                std::copy_n(sum[std::size_t(c)].cbegin(), std::min(keyLength - offset, int(kSha1Digest)),
                            key + offset);
            }
        }
        wipe(first);
        wipe(sum);
    }
    wipe(innerWords);
    wipe(outerWords);
    return derived;
}

bool derive(const EVP_MD* digest, const QByteArray& password, const QByteArray& salt, int rounds,
            unsigned char* key, int keyLength, Sha1Path path) {
    const auto block = std::size_t(EVP_MD_get_block_size(digest));
    // The HMAC key: the password, or its digest where it is longer than a block, padded with zeros; then
    // XORed with the inner pad.
    unsigned char inner[kLargestBlock] = {};
    bool derived = true;
    if (std::size_t(password.size()) > block) {
        unsigned int length = 0;
        derived = EVP_Digest(password.constData(), std::size_t(password.size()), inner, &length, digest,
                             nullptr) == 1;
    } else {
        std::copy(password.cbegin(), password.cend(), inner);
    }
    for (unsigned char& byte : inner) {
        byte ^= 0x36;
    }
    KeyedHmac hmac;
    derived = derived && hmac.key(digest, inner, block);
    if (derived && path == Sha1Path::Fastest && EVP_MD_get_type(digest) == NID_sha1 &&
        sha1_lanes::available()) {
        unsigned char sha1Inner[kSha1Block];
        std::copy_n(inner, kSha1Block, sha1Inner);
        derived = deriveSha1InPairs(hmac, sha1Inner, salt, rounds, key, keyLength);
        wipe(sha1Inner);
    } else if (derived) {
        derived = deriveInHalves(hmac, salt, rounds, key, keyLength);
    }
    wipe(inner);
    return derived;
}

} // namespace

bool pbkdf2Hmac(const EVP_MD* digest, const QByteArray& password, const QByteArray& salt, int rounds,
                unsigned char* key, int keyLength, Sha1Path path) {
    if (!digest || rounds < 1 || keyLength < 1) {
        return false;
    }
    switch (EVP_MD_get_type(digest)) {
    case NID_sha1:
    case NID_sha256:
    case NID_sha512:
        return derive(digest, password, salt, rounds, key, keyLength, path);
    default:
        return PKCS5_PBKDF2_HMAC(password.constData(), int(password.size()),
                                 reinterpret_cast<const unsigned char*>(salt.constData()), int(salt.size()),
                                 rounds, digest, keyLength, key) == 1;
    }
}

} // namespace dovra::db
