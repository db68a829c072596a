#include "cli/standard_input.h"

#include "state/system_error.h"

#include <cerrno>
#include <unistd.h>

namespace tarnwick::cli {

InputFile readStandardInput()
{
    InputFile in;
    QByteArray bytes;
    char chunk[64 << 10];
    for (;;) {
        const ssize_t n = ::read(0, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            in.failure = systemErrorText(errno);
            return in;
        }
        if (n == 0)
            break;
        bytes.append(chunk, int(n));
    }
    in.bytes = std::move(bytes);
    return in;
}

}  // namespace tarnwick::cli
