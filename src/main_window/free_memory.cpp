#include "main_window/free_memory.h"

#include "main_window/text_area_memory.h"

#include <fstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace tarnwick {

namespace {

// MemAvailable of /proc/meminfo in bytes, -1 when it cannot be read.
qint64 memAvailable()
{
    std::ifstream in("/proc/meminfo");
    std::string key;
    long long kib = 0;
    std::string unit;
    while (in >> key >> kib >> unit) {
        if (key == "MemAvailable:")
            return qint64(kib) * 1024;
    }
    return -1;
}

// The soft address-space limit in bytes, -1 when there is none.
qint64 addressSpaceLimit()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return -1;
    return qint64(limit.rlim_cur);
}

}  // namespace

qint64 addressSpaceUsed()
{
    std::ifstream in("/proc/self/statm");
    long long pages = 0;
    if (!(in >> pages))
        return -1;
    return qint64(pages) * sysconf(_SC_PAGESIZE);
}

qint64 freeMemoryBytes()
{
    return availableBytes(memAvailable(), addressSpaceLimit(), addressSpaceUsed());
}

}  // namespace tarnwick
