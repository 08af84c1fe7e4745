#pragma once

namespace dovra::test {

// How long a test waits for what it expects (a window shown, a line from another process, a login through
// its key derivation) before it gives up: a guard against a hang, never a measure. A machine busy with other
// work stretches every step many times over, so it is generous; a test that passes never waits it out.
inline constexpr int kPatienceMs = 120000;

} // namespace dovra::test
