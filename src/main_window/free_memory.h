#pragma once
// The memory this process can still take, as the platform reports it now.

#include <QtGlobal>

namespace tarnwick {

// Bytes: the smaller of MemAvailable (/proc/meminfo) and what the
// address-space limit (RLIMIT_AS) leaves beside the address space in use
// (/proc/self/statm); -1 when neither is known.
qint64 freeMemoryBytes();

// The address space this process uses now, in bytes (the first field of
// /proc/self/statm, in pages); -1 when it cannot be read.
qint64 addressSpaceUsed();

}  // namespace tarnwick
