#pragma once

#include <cstddef>
#include <cstdio>
#include <unistd.h>

namespace dovra::bench {

// The process's resident size in bytes: what it holds of the system's memory now.
inline std::size_t residentBytes() {
    long pages = 0;
    long resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) {
            resident = 0;
        }
        std::fclose(statm);
    }
    return std::size_t(resident) * std::size_t(sysconf(_SC_PAGESIZE));
}

} // namespace dovra::bench
