#pragma once
// Reading a descriptor to its end a chunk at a time, so that memory does not
// grow with the input.

#include <QByteArray>

#include <functional>

namespace tarnwick {

// Hands `head` (the first bytes, read from `fd` before; skipped when empty),
// then each chunk read from `fd` (up to 64 KiB) to `take(bytes, size)`, and
// last an empty chunk at the end of the input.  Stops as soon as `take`
// returns false.  A read interrupted by a signal is repeated.  Returns the
// errno of a failed read, else 0.
int readChunks(int fd, const QByteArray& head, const std::function<bool(const char*, qint64)>& take);

}  // namespace tarnwick
