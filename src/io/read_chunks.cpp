#include "io/read_chunks.h"

#include <cerrno>
#include <vector>

#include <unistd.h>

namespace tarnwick {

namespace {

constexpr qint64 chunkBytes = qint64(1) << 16;  // read at a time

}  // namespace

int readChunks(int fd, const QByteArray& head, const std::function<bool(const char*, qint64)>& take)
{
    if (!head.isEmpty() && !take(head.constData(), head.size()))
        return 0;
    std::vector<char> chunk(static_cast<std::size_t>(chunkBytes));
    for (;;) {
        const ssize_t n = ::read(fd, chunk.data(), size_t(chunkBytes));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        if (!take(chunk.data(), n) || n == 0)
            return 0;
    }
}

}  // namespace tarnwick
