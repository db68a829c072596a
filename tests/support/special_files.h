#pragma once
// Files that are not plain files, and a huge one that takes no room: inputs
// that a load must refuse at once.

#include <QFile>
#include <QString>

#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

// Makes a socket node at `path`; false when that cannot be done here.
inline bool makeSocketNode(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    if (name.size() >= int(sizeof address.sun_path))
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
}

// Makes a named pipe at `path`.
inline bool makeFifo(const QString& path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

// Makes a device node at `path` of the kind `type` (S_IFCHR or S_IFBLK) for
// the device 1:3; false when that cannot be done here (not root, say).
inline bool makeDeviceNode(const QString& path, mode_t type)
{
    return ::mknod(QFile::encodeName(path).constData(), type | 0600, makedev(1, 3)) == 0;
}

// The size of a file over 2 GiB: more than a QByteArray holds.
constexpr qint64 hugeFileSize = (qint64(1) << 31) + 1;

// Makes a sparse file of `size` bytes at `path`: it takes no room on disk.
inline bool makeSparseFile(const QString& path, qint64 size)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.resize(size);
}
