#include "io/output_file.h"

#include "io/file_name.h"
#include "io/folder_syncs.h"
#include "io/system_error.h"
#include "io/work_places.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

// Written with the system calls rather than QSaveFile, which does not check
// that the data reached the disk (its fdatasync's failure is ignored), names
// its temporary file after the target (seven characters longer, so it does
// not fit beside a name of 249 or more), and replaces devices and the files
// behind /dev/stdout with a regular file.

namespace tarnwick {

namespace {

// The descriptor that `path` names: 0, 1, 2 for /dev/stdin, /dev/stdout,
// /dev/stderr, N for /dev/fd/N; -1 for any other name.
int namedDescriptor(const QString& path)
{
    const QString absolute = QDir::cleanPath(QDir::current().absoluteFilePath(path));
    const QStringList standard{QStringLiteral("/dev/stdin"), QStringLiteral("/dev/stdout"),
                               QStringLiteral("/dev/stderr")};
    const int index = int(standard.indexOf(absolute));
    if (index >= 0)
        return index;
    const QString fdFolder = QStringLiteral("/dev/fd/");
    if (!absolute.startsWith(fdFolder))
        return -1;
    bool ok = false;
    const QStringView digits = QStringView(absolute).mid(fdFolder.size());
    const int fd = digits.toInt(&ok);
    const bool plain = !digits.isEmpty() && std::all_of(digits.begin(), digits.end(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
    return ok && plain ? fd : -1;
}

// The folder part of `path`: "." when it has none.
QByteArray folderOf(const QByteArray& path)
{
    const int slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

}  // namespace

QByteArray followLinks(QByteArray path)
{
    for (int hops = 0; hops < 40; ++hops) {  // the kernel's own limit; beyond it stat fails with ELOOP
        struct stat st {};
        if (::lstat(path.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
            return path;
        QByteArray link(PATH_MAX, '\0');
        const ssize_t size = ::readlink(path.constData(), link.data(), std::size_t(link.size()));
        if (size < 0 || size >= link.size())
            return path;
        link.truncate(int(size));
        path = link.startsWith('/') ? link : folderOf(path) + '/' + link;
    }
    return path;
}

namespace {

const char temporaryLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";

// A name for the temporary file that fits beside any name and says what it is.
QByteArray temporaryName()
{
    QByteArray name = QByteArrayLiteral(".tarnwick-XXXXXX.tmp");
    for (int i = 10; i < 16; ++i)
        name[i] = temporaryLetters[QRandomGenerator::global()->bounded(int(sizeof temporaryLetters) - 1)];
    return name;
}

// True for a name temporaryName() makes.
bool isTemporaryName(const char* name)
{
    const std::size_t length = std::strlen(name);
    if (length != 20 || std::strncmp(name, ".tarnwick-", 10) != 0 || std::strcmp(name + 16, ".tmp") != 0)
        return false;
    return std::all_of(name + 10, name + 16, [](char c) { return std::strchr(temporaryLetters, c) != nullptr; });
}

// Removes from `folder` the temporary files a killed run of this program
// left behind: a name temporaryName() makes, a regular file of this user
// with one link, unchanged for a minute, and locked by no one (a live
// writer holds a lock on its temporary file from the moment it makes it).
void removeStaleTemporaries(int folder)
{
    const int listing = ::fcntl(folder, F_DUPFD_CLOEXEC, 3);
    if (listing < 0)
        return;
    DIR* dir = ::fdopendir(listing);
    if (!dir) {
        ::close(listing);
        return;
    }
    const time_t staleBefore = ::time(nullptr) - 60;
    while (const dirent* entry = ::readdir(dir)) {
        if (!isTemporaryName(entry->d_name))
            continue;
        const int fd = ::openat(folder, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && st.st_nlink == 1
            && st.st_mtime < staleBefore && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlinkat(folder, entry->d_name, 0);
        ::close(fd);
    }
    ::closedir(dir);
}

}  // namespace

OutputFile::OutputFile(const QString& path)
{
    bool opened = false;
    const int descriptor = namedDescriptor(path);
    if (descriptor >= 0) {
        opened = openDescriptor(descriptor);
    } else {
        const QByteArray target = followLinks(fileNameBytes(path));
        struct stat st {};
        if (::stat(target.constData(), &st) != 0)
            opened = errno == ENOENT ? openReplacement(target, false, 0) : failWith(errno);
        else if (S_ISDIR(st.st_mode))
            opened = failWith(EISDIR);
        else if (!S_ISREG(st.st_mode))
            opened = openWrittenInto(target);
        else if (::access(target.constData(), W_OK) != 0)  // a file made read-only stays
            opened = failWith(errno);
        else
            opened = openReplacement(target, true, st.st_mode);
    }
    if (opened)
        QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

OutputFile::~OutputFile()
{
    discard();
}

bool OutputFile::openDescriptor(int fd)
{
    fd_ = ::fcntl(fd, F_DUPFD_CLOEXEC, 3);
    return fd_ >= 0 || failWith(errno);
}

bool OutputFile::openWrittenInto(const QByteArray& target)
{
    // Not blocking in open: a FIFO without a reader fails at once (ENXIO).
    fd_ = ::open(target.constData(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0)
        return failWith(errno);
    const int flags = ::fcntl(fd_, F_GETFL);
    if (flags < 0 || ::fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK) != 0)
        return failWith(errno);
    return true;
}

bool OutputFile::openReplacement(const QByteArray& target, bool exists, unsigned mode)
{
    replaces_ = true;
    const int slash = target.lastIndexOf('/');
    targetName_ = target.mid(slash + 1);
    if (targetName_.isEmpty() || targetName_ == "." || targetName_ == "..")
        return failWith(EISDIR);
    folder_ = ::open(folderOf(target).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder_ < 0)
        return failWith(errno);
    removeStaleTemporaries(folder_);
    // Unnamed until it is complete, so that nothing is left if the process dies.
    fd_ = ::openat(folder_, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    unnamed_ = fd_ >= 0;
    if (fd_ < 0 && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
        return failWith(errno);  // EISDIR, EINVAL: a kernel without O_TMPFILE
    for (int attempt = 0; fd_ < 0 && attempt < 100; ++attempt) {
        temporaryName_ = temporaryName();
        fd_ = ::openat(folder_, temporaryName_.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
        if (fd_ < 0) {
            const int error = errno;
            temporaryName_.clear();
            if (error != EEXIST)
                return failWith(error);
        }
    }
    if (fd_ < 0)
        return failWith(EEXIST);
    // Held until the descriptor closes: a run that cleans up the folder
    // leaves a temporary file alone while its writer lives.
    ::flock(fd_, LOCK_EX | LOCK_NB);
    if (exists && ::fchmod(fd_, mode & 07777) != 0)
        return failWith(errno);
    return true;
}

qint64 OutputFile::readData(char*, qint64)
{
    return -1;
}

qint64 OutputFile::writeData(const char* data, qint64 size)
{
    if (failure_)
        return -1;
    qint64 done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd_, data + done, std::size_t(size - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            failWith(n < 0 ? errno : EIO);  // no progress
            return -1;
        }
        done += n;
    }
    written_ += done;
    startWriteback();
    return done;
}

void OutputFile::startWriteback()
{
    // A replacement's data goes to the disk while the rest is still being
    // made, a step at a time, so that commit() waits only for the last step
    // and the disk works alongside the processors.  Only a hint: its failure
    // changes nothing, as commit() syncs the whole file anyway.
    constexpr qint64 stepBytes = 256 * 1024;
    if (!replaces_ || written_ - writebackStarted_ < stepBytes)
        return;
    ::sync_file_range(fd_, writebackStarted_, written_ - writebackStarted_, SYNC_FILE_RANGE_WRITE);
    writebackStarted_ = written_;
}

bool OutputFile::linkTemporary()
{
    // The unnamed file gets a name through its descriptor's entry in /proc,
    // as linkat(2) describes for O_TMPFILE; then it is renamed as a named one.
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd_);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray name = temporaryName();
        if (::linkat(AT_FDCWD, self.constData(), folder_, name.constData(), AT_SYMLINK_FOLLOW) == 0) {
            temporaryName_ = name;
            unnamed_ = false;
            return true;
        }
        if (errno != EEXIST)
            return failWith(errno);
    }
    return failWith(EEXIST);
}

bool OutputFile::commit()
{
    if (!isOpen() || failure_)
        return false;
    QIODevice::close();
    struct stat st {};
    if (::fstat(fd_, &st) != 0)
        return failWith(errno);
    // From here on the thread waits for the disk: its place goes to other work.
    const DiskWait waiting;
    // Devices, FIFOs and terminals have nothing to sync.
    if (S_ISREG(st.st_mode) && ::fdatasync(fd_) != 0)
        return failWith(errno);
    if (replaces_ && unnamed_ && !linkTemporary())
        return false;
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0)
        return failWith(errno);
    if (!replaces_)
        return true;
    if (::renameat(folder_, temporaryName_.constData(), folder_, targetName_.constData()) != 0)
        return failWith(errno);
    temporaryName_.clear();
    if (FolderSyncs::defer(folder_))  // a run of many files syncs each folder once, at its end
        return true;
    // The rename itself reaches the disk with the folder.  EINVAL: a file
    // system that cannot sync folders.  The target is replaced either way.
    if (::fsync(folder_) != 0 && errno != EINVAL) {
        failWith(errno);
        durable_ = false;
    }
    return true;
}

bool OutputFile::failWith(int error)
{
    if (!failure_) {
        failure_ = error;
        setErrorString(systemErrorText(error));
    }
    return false;  // the destructor removes what was made
}

void OutputFile::discard()
{
    if (!temporaryName_.isEmpty())
        ::unlinkat(folder_, temporaryName_.constData(), 0);
    temporaryName_.clear();
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    if (folder_ >= 0)
        ::close(folder_);
    folder_ = -1;
    if (isOpen())
        QIODevice::close();
}

}  // namespace tarnwick
