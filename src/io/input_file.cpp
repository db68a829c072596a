#include "io/input_file.h"

#include "io/file_name.h"
#include "io/plain_path.h"
#include "io/system_error.h"

#include <QFile>
#include <cerrno>
#include <new>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarnwick {

namespace {

// What a file that is not a regular one is, as the failure of reading it.
QString kindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return systemErrorText(EISDIR);
    if (S_ISFIFO(mode))
        return QStringLiteral("Is a named pipe");
    if (S_ISSOCK(mode))
        return QStringLiteral("Is a socket");
    if (S_ISCHR(mode))
        return QStringLiteral("Is a character device");
    if (S_ISBLK(mode))
        return QStringLiteral("Is a block device");
    return QStringLiteral("Is not a regular file");
}

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() { if (fd_ >= 0) ::close(fd_); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    int release()
    {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

// Reads `fd` to its end into `bytes`, after the bytes it already holds (read
// from `fd` before), starting with room for `expected` bytes (the size the
// file had when it was opened; it may change).  Returns 0, or the errno value
// of the failure.
int readToEnd(int fd, qint64 expected, QByteArray& bytes)
{
    qint64 filled = bytes.size();
    bytes.resize(int(qMin(qMax(expected, filled) + 1, maxInputBytes)));  // + 1: the end shows without a second pass
    for (;;) {
        if (filled == bytes.size()) {
            if (filled == maxInputBytes)
                return EFBIG;
            bytes.resize(int(qMin(2 * filled + 4096, maxInputBytes)));
        }
        const ssize_t n = ::read(fd, bytes.data() + filled, size_t(bytes.size() - filled));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        if (n == 0)
            break;
        filled += n;
    }
    bytes.resize(int(filled));
    return 0;
}

// Reads `fd` to its end into in.bytes, after `head`, or sets in.failure.
void readWhole(int fd, qint64 expected, InputFile& in, QByteArray head = QByteArray())
{
    try {
        QByteArray bytes = std::move(head);
        if (const int error = readToEnd(fd, expected, bytes)) {
            in.failure = systemErrorText(error);
            return;
        }
        in.bytes = std::move(bytes);
    } catch (const std::bad_alloc&) {
        in.failure = systemErrorText(ENOMEM);
    }
}

}  // namespace

OpenedInputFile openInputFile(const QString& name)
{
    OpenedInputFile in;
    const QByteArray path = fileNameBytes(plainFilePath(name));
    // Looked at before it is opened: opening a device can act on it, and a
    // named pipe without a writer would block the open.
    struct stat st {};
    if (::stat(path.constData(), &st) != 0) {
        in.failure = systemErrorText(errno);
        return in;
    }
    if (!S_ISREG(st.st_mode)) {
        in.failure = kindOf(st.st_mode);
        return in;
    }
    // Without blocking still, since the name may lead elsewhere by now.
    Descriptor fd(::open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) {
        in.failure = systemErrorText(errno);
        return in;
    }
    in.opened = openFileIdentity(fd.get(), name);
    if (::fstat(fd.get(), &st) != 0) {
        in.failure = systemErrorText(errno);
        return in;
    }
    if (!S_ISREG(st.st_mode)) {
        in.failure = kindOf(st.st_mode);
        return in;
    }
    in.size = st.st_size;
    // Decided by the size at open, before a byte is read: a file too large to
    // hold is refused at once, whichever way it would be read.
    if (in.size > maxInputBytes) {
        in.failure = systemErrorText(EFBIG);
        return in;
    }
    in.fd = fd.release();
    return in;
}

InputFile readInputFile(const QString& name)
{
    InputFile in;
    const OpenedInputFile opened = openInputFile(name);
    const Descriptor fd(opened.fd);
    in.opened = opened.opened;
    in.failure = opened.failure;
    if (fd.get() < 0)
        return in;
    readWhole(fd.get(), opened.size, in);
    return in;
}

InputFile readDescriptor(int fd, QByteArray head, qint64 expected)
{
    InputFile in;
    readWhole(fd, expected, in, std::move(head));
    return in;
}

InputFile readHead(int fd, int limit)
{
    InputFile in;
    try {
        QByteArray head(limit, Qt::Uninitialized);
        int filled = 0;
        while (filled < limit) {
            const ssize_t n = ::read(fd, head.data() + filled, std::size_t(limit - filled));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                in.failure = systemErrorText(errno);
                return in;
            }
            if (n == 0)
                break;
            filled += int(n);
        }
        head.resize(filled);
        in.bytes = std::move(head);
    } catch (const std::bad_alloc&) {
        in.failure = systemErrorText(ENOMEM);
    }
    return in;
}

}  // namespace tarnwick
