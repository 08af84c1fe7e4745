#pragma once

#include <cstdint>

namespace dovra::db::sha1_lanes {

// True where the processor has the SHA extensions the chains below run on.
bool available();

// The SHA-1 state h0..h4 after the one block given (an HMAC's padded key), from the digest's start. Only
// where available() is true.
void keyedState(const unsigned char (&block)[64], std::uint32_t (&h)[5]);

// The rounds after the first of PBKDF2-HMAC-SHA1 for one or two blocks of a key at once, interleaved so
// that the processor works on both chains in the time of one. inner and outer are the keyed HMAC states
// (h0..h4); first holds each chain's first round (20 bytes), and sum receives that round XORed with all
// the later ones (20 bytes). Only where available() is true.
void chainRounds(const std::uint32_t (&inner)[5], const std::uint32_t (&outer)[5], int chains,
                 const unsigned char* const* first, int rounds, unsigned char* const* sum);

} // namespace dovra::db::sha1_lanes
