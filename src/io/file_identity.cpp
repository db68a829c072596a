#include "io/file_identity.h"

#include "io/file_name.h"
#include "io/plain_path.h"

#include <sys/stat.h>

namespace tarnwick {

std::optional<FileIdentity> openFileIdentity(int fd, const QString& path)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return std::nullopt;
    return FileIdentity{quint64(st.st_dev), quint64(st.st_ino), canonicalFileName(plainFilePath(path))};
}

bool leadsToFile(const QString& path, const FileIdentity& file)
{
    const QString plain = plainFilePath(path);
    struct stat st {};
    if (::stat(fileNameBytes(plain).constData(), &st) != 0)
        return false;
    if (quint64(st.st_dev) == file.device && quint64(st.st_ino) == file.inode)
        return true;
    // The loaded file may have been replaced by a new one of the same name
    // since: that name still holds what the user loaded from.
    return !file.canonicalPath.isEmpty() && canonicalFileName(plain) == file.canonicalPath;
}

}  // namespace tarnwick
