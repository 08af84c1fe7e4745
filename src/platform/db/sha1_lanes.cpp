/*
 * Computes the repeated HMAC-SHA1 rounds of PBKDF2 with the x86 SHA instructions, for one or two
 * independent chains at a time. keyedState compresses a 64-byte key block into a state, and
 * chainRounds starts every inner and outer hash from two such states, so the key blocks aren't
 * hashed again in each round. Callers ask available first, because the other two use the
 * instructions without checking. On other processors available answers false and the rest does
 * nothing.
 */
#include "sha1_lanes.h"

#include <openssl/crypto.h>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#include <immintrin.h>
#define DOVRA_SHA1_LANES 1
#endif

namespace dovra::db::sha1_lanes {

#ifdef DOVRA_SHA1_LANES
namespace {

// State arrays have this size even when one chain runs; the second element then stays zero.
constexpr int kMaxChains = 2;

// A SHA-1 state as the SHA instructions hold it: A..D in one register (A in its highest word), E in the
// highest word of another whose lower words are zero.
struct State {
    __m128i abcd;
    __m128i e;
};

__attribute__((target("sha,sse4.1"))) State load(const std::uint32_t (&h)[5]) {
    return {_mm_set_epi32(int(h[0]), int(h[1]), int(h[2]), int(h[3])), _mm_set_epi32(int(h[4]), 0, 0, 0)};
}

// The i-th big-endian word of the bytes.
int word(const unsigned char* bytes, int i) {
    // Each byte is widened to unsigned before the shift: 0x80 promoted to a signed int and shifted
    // by 24 would not fit.
    return int(std::uint32_t(bytes[4 * i]) << 24 | std::uint32_t(bytes[4 * i + 1]) << 16 |
               std::uint32_t(bytes[4 * i + 2]) << 8 | std::uint32_t(bytes[4 * i + 3]));
}

__attribute__((target("sha,sse4.1"))) State load(const unsigned char* bytes) {
    return {_mm_set_epi32(word(bytes, 0), word(bytes, 1), word(bytes, 2), word(bytes, 3)),
            _mm_set_epi32(word(bytes, 4), 0, 0, 0)};
}

__attribute__((target("sha,sse4.1"))) void store(const State& state, unsigned char* bytes) {
    const std::uint32_t words[5] = {
        std::uint32_t(_mm_extract_epi32(state.abcd, 3)), std::uint32_t(_mm_extract_epi32(state.abcd, 2)),
        std::uint32_t(_mm_extract_epi32(state.abcd, 1)), std::uint32_t(_mm_extract_epi32(state.abcd, 0)),
        std::uint32_t(_mm_extract_epi32(state.e, 3))};
    for (int i = 0; i < 5; ++i) {
        bytes[4 * i] = static_cast<unsigned char>(words[i] >> 24);
        bytes[4 * i + 1] = static_cast<unsigned char>(words[i] >> 16);
        bytes[4 * i + 2] = static_cast<unsigned char>(words[i] >> 8);
        bytes[4 * i + 3] = static_cast<unsigned char>(words[i]);
    }
}

// The instruction takes its function number as an immediate, so it has to be a template argument
// rather than a variable.
template <int kFunction>
__attribute__((target("sha,sse4.1"), always_inline)) inline __m128i fourRounds(__m128i abcd, __m128i e) {
    return _mm_sha1rnds4_epu32(abcd, e, kFunction);
}

// One compression of each chain's block of 16 words (four to a register, the first word highest) from the
// state start, into the chain's state. The chains' instructions alternate, so the latency of one chain's
// rounds is spent on the other's.
template <int kChains>
__attribute__((target("sha,sse4.1"), always_inline)) inline void
compressBlocks(const State& start, __m128i (&message)[kChains][4], State (&chain)[kMaxChains]) {
    __m128i abcd[kChains];
    __m128i previous[kChains];
    __m128i e[kChains];
    for (int c = 0; c < kChains; ++c) {
        abcd[c] = start.abcd;
        // The first group adds E to its words directly; later groups get E from the state saved
        // four rounds before.
        e[c] = _mm_add_epi32(start.e, message[c][0]);
    }
#pragma GCC unroll 20
    // Twenty groups of four rounds make SHA-1's 80, and the function changes every five groups:
    // group 7 does rounds 28 to 31 with function 1.
    for (int group = 0; group < 20; ++group) {
        for (int c = 0; c < kChains; ++c) {
            __m128i* w = message[c];
            // The message is a ring of the last 16 words. Group 4 overwrites w[0], words 0 to 3,
            // with words 16 to 19, so the caller's message is used up and has to be rebuilt for
            // each compression.
            if (group >= 4) {
                // W[t] = rol1(W[t-3] ^ W[t-8] ^ W[t-14] ^ W[t-16]), four words at a time.
                w[group % 4] = _mm_sha1msg2_epu32(
                    _mm_xor_si128(_mm_sha1msg1_epu32(w[group % 4], w[(group + 1) % 4]), w[(group + 2) % 4]),
                    w[(group + 3) % 4]);
            }
            if (group > 0) {
                // E is the A of four rounds earlier rotated left by 30, which the instruction
                // takes from the highest word of previous and adds to the message words.
                e[c] = _mm_sha1nexte_epu32(previous[c], w[group % 4]);
            }
            // Saved before the rounds replace it, as the next group's E, or the final one, comes
            // from it.
            previous[c] = abcd[c];
            switch (group / 5) {
            case 0:
                abcd[c] = fourRounds<0>(abcd[c], e[c]);
                break;
            case 1:
                abcd[c] = fourRounds<1>(abcd[c], e[c]);
                break;
            case 2:
                abcd[c] = fourRounds<2>(abcd[c], e[c]);
                break;
            default:
                abcd[c] = fourRounds<3>(abcd[c], e[c]);
                break;
            }
        }
    }
    for (int c = 0; c < kChains; ++c) {
        // The last E and the addition of the starting E in one instruction. The lower words come
        // from start.e and stay zero, which compress relies on when it puts the padding there.
        chain[c].e = _mm_sha1nexte_epu32(previous[c], start.e);
        chain[c].abcd = _mm_add_epi32(abcd[c], start.abcd);
    }
}

// One compression of each chain's 20-byte digest (the previous state of that chain), padded as the last
// block of an HMAC's 84 bytes, from the keyed state start.
template <int kChains>
__attribute__((target("sha,sse4.1"), always_inline)) inline void compress(const State& start,
                                                                          State (&chain)[kMaxChains]) {
    // Words 5 to 15 of the block: the padding's first bit and the length in bits, 64 + 20 bytes.
    const __m128i padding = _mm_set_epi32(0, int(0x80000000u), 0, 0);
    // 84 bytes are 672 bits, placed in the lowest word, which is word 15 of the block.
    const __m128i length = _mm_set_epi32(0, 0, 0, (64 + 20) * 8);
    __m128i message[kChains][4];
    for (int c = 0; c < kChains; ++c) {
        message[c][0] = chain[c].abcd;
        // E fills word 4 and the words below it are zero, so the OR sets word 5 to the padding bit
        // and leaves 6 and 7 at zero.
        message[c][1] = _mm_or_si128(chain[c].e, padding);
        message[c][2] = _mm_setzero_si128();
        message[c][3] = length;
    }
    compressBlocks<kChains>(start, message, chain);
}

// Compresses one block from SHA-1's initial state. No HMAC pad is applied here, so the block has
// to come with the key already combined with it.
__attribute__((target("sha,sse4.1"))) void keyBlock(const unsigned char* block, std::uint32_t (&h)[5]) {
    __m128i message[1][4];
    for (int i = 0; i < 4; ++i) {
        message[0][i] = _mm_set_epi32(word(block, 4 * i), word(block, 4 * i + 1), word(block, 4 * i + 2),
                                      word(block, 4 * i + 3));
    }
    static constexpr std::uint32_t kStart[5] = {0x67452301u, 0xefcdab89u, 0x98badcfeu, 0x10325476u,
                                                0xc3d2e1f0u};
    State keyed[kMaxChains]{};
    compressBlocks<1>(load(kStart), message, keyed);
    h[0] = std::uint32_t(_mm_extract_epi32(keyed[0].abcd, 3));
    h[1] = std::uint32_t(_mm_extract_epi32(keyed[0].abcd, 2));
    h[2] = std::uint32_t(_mm_extract_epi32(keyed[0].abcd, 1));
    h[3] = std::uint32_t(_mm_extract_epi32(keyed[0].abcd, 0));
    h[4] = std::uint32_t(_mm_extract_epi32(keyed[0].e, 3));
    // The block and the state made from it both depend on the key, so neither is left on the
    // stack.
    OPENSSL_cleanse(message, sizeof message);
    OPENSSL_cleanse(keyed, sizeof keyed);
}

template <int kChains>
__attribute__((target("sha,sse4.1"))) void run(const State& inner, const State& outer,
                                               const unsigned char* const* first, int rounds,
                                               unsigned char* const* sum) {
    State chain[kMaxChains]{};
    State total[kMaxChains]{};
    for (int c = 0; c < kChains; ++c) {
        chain[c] = load(first[c]);
        total[c] = chain[c];
    }
    // The first digest, given by the caller, counts as round one: with rounds at 3 the loop
    // computes two more and the sum is the XOR of three. With 1 the first digest is stored
    // unchanged.
    for (int round = 1; round < rounds; ++round) {
        // The inner hash replaces each chain's digest and the outer hash then takes that result;
        // the two together are one HMAC, so their order matters.
        compress<kChains>(inner, chain);
        compress<kChains>(outer, chain);
        for (int c = 0; c < kChains; ++c) {
            total[c].abcd = _mm_xor_si128(total[c].abcd, chain[c].abcd);
            total[c].e = _mm_xor_si128(total[c].e, chain[c].e);
        }
    }
    for (int c = 0; c < kChains; ++c) {
        // Every first digest was loaded before this point, so a sum may share its buffer.
        store(total[c], sum[c]);
    }
    OPENSSL_cleanse(chain, sizeof chain);
    OPENSSL_cleanse(total, sizeof total);
}

} // namespace

bool available() {
    // The processor is asked once and the answer kept. Both SSE4.1 and SHA have to be there, as
    // the extracts that read a state back need the former.
    static const bool present = [] {
        unsigned int a = 0;
        unsigned int b = 0;
        unsigned int c = 0;
        unsigned int d = 0;
        if (!__get_cpuid(1, &a, &b, &c, &d) || !(c & bit_SSE4_1)) {
            return false;
        }
        return __get_cpuid_count(7, 0, &a, &b, &c, &d) && (b & bit_SHA);
    }();
    return present;
}

void keyedState(const unsigned char (&block)[64], std::uint32_t (&h)[5]) {
    keyBlock(block, h);
}

void chainRounds(const std::uint32_t (&inner)[5], const std::uint32_t (&outer)[5], int chains,
                 const unsigned char* const* first, int rounds, unsigned char* const* sum) {
    const State in = load(inner);
    const State out = load(outer);
    // A call runs two chains at most; with two, first and sum each need two pointers.
    if (chains >= 2) {
        run<2>(in, out, first, rounds, sum);
    } else {
        run<1>(in, out, first, rounds, sum);
    }
}

#else

// Other processors derive through pbkdf2.cpp's general path.
bool available() {
    return false;
}

// Leaves the caller's state untouched, as chainRounds does the sums.
void keyedState(const unsigned char (&)[64], std::uint32_t (&)[5]) {}

void chainRounds(const std::uint32_t (&)[5], const std::uint32_t (&)[5], int, const unsigned char* const*,
                 int, unsigned char* const*) {}

#endif

} // namespace dovra::db::sha1_lanes
