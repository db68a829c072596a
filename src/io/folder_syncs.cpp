#include "io/folder_syncs.h"

#include "io/file_name.h"
#include "io/system_error.h"

#include <QFile>

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarnwick {

namespace {

std::atomic<FolderSyncs*> current{nullptr};

// The path of an open folder, for messages.
QString folderName(int fd)
{
    char path[4096];
    const QByteArray link = "/proc/self/fd/" + QByteArray::number(fd);
    const ssize_t n = ::readlink(link.constData(), path, sizeof path);
    return n > 0 ? fileNameFromBytes(QByteArray(path, int(n))) : QStringLiteral("folder");
}

}  // namespace

FolderSyncs::FolderSyncs()
{
    current.store(this);
}

FolderSyncs::~FolderSyncs()
{
    syncAll();
    current.store(nullptr);
}

bool FolderSyncs::defer(int folderFd)
{
    FolderSyncs* batch = current.load();
    if (!batch)
        return false;
    struct stat st {};
    if (::fstat(folderFd, &st) != 0)
        return false;
    const std::lock_guard<std::mutex> lock(batch->mutex_);
    for (const Folder& f : batch->folders_)
        if (f.device == st.st_dev && f.inode == st.st_ino)
            return true;
    const int fd = ::fcntl(folderFd, F_DUPFD_CLOEXEC, 3);
    if (fd < 0)
        return false;  // out of descriptors: the caller syncs now
    batch->folders_.push_back({fd, static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino)});
    return true;
}

std::vector<FolderSyncs::Failure> FolderSyncs::syncAll()
{
    std::vector<Folder> folders;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        folders.swap(folders_);
    }
    std::vector<Failure> failures;
    for (const Folder& f : folders) {
        // EINVAL: a file system that cannot sync folders, as in OutputFile::commit.
        if (::fsync(f.fd) != 0 && errno != EINVAL)
            failures.push_back({folderName(f.fd), systemErrorText(errno)});
        ::close(f.fd);
    }
    return failures;
}

}  // namespace tarnwick
