#pragma once

#include <QString>

namespace dovra::test {

// The text of the help page of a key ("SUG_SUG"), read from the program's help sources as the viewer reads
// it; empty, and a failure of the test, when it cannot be read.
QString helpPage(const char* clave);

} // namespace dovra::test
