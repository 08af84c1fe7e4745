#pragma once

#include <QString>

namespace dovra {

// A functionality the catalogue marks fixed for everyone, with what the secondary list shows of it: its
// caption, level, order among its level and module (-1 both); its picture is keyed by its code.
struct FixedFunctionality {
    QString caption;
    int level = 0;
    int order = 0;
    int module = 0;
};

} // namespace dovra
