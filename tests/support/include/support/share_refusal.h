#pragma once

#include <db/connection.h>

namespace dovra::test {

// The refusal a workstation over a network share meets on a file that another connection of this computer
// holds in the write-ahead log (a lock's number, with what to do in its description): what the open of a
// connection said to reach the file over a share answers. Fails the current test when the open answers
// anything else.
db::Status shareRefusal(const db::ConnectionOptions& options);

} // namespace dovra::test
