#include "terrain/regular_files_only.h"

#include <cpl_error.h>
#include <cpl_vsi_virtual.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace tarnwick::terrain {

namespace {

// True when `path` is a regular file or a folder, or when it cannot be opened
// at all (GDAL's own open then says why); false for a pipe, a socket, a device.
bool openable(const char* path)
{
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return true;
    struct stat st {};
    const bool plain = ::fstat(fd, &st) == 0 && (S_ISREG(st.st_mode) || S_ISDIR(st.st_mode));
    ::close(fd);
    return plain;
}

// GDAL's handler of plain files, with every open checked first.  The rest is
// handed on as it is.
class RegularFilesOnly final : public VSIFilesystemHandler {
public:
    explicit RegularFilesOnly(VSIFilesystemHandler* inner) : inner_(inner) {}

    VSIVirtualHandle* Open(const char* path, const char* access, bool setError, CSLConstList options) override
    {
        if (path && !openable(path)) {
            errno = EINVAL;
            if (setError)
                VSIError(VSIE_FileError, "%s: not a regular file", path);
            CPLError(CE_Failure, CPLE_OpenFailed, "%s: not a regular file", path);
            return nullptr;
        }
        return inner_->Open(path, access, setError, options);
    }
    int Stat(const char* path, VSIStatBufL* buffer, int flags) override { return inner_->Stat(path, buffer, flags); }
    int Unlink(const char* path) override { return inner_->Unlink(path); }
    int Mkdir(const char* path, long mode) override { return inner_->Mkdir(path, mode); }
    int Rmdir(const char* path) override { return inner_->Rmdir(path); }
    char** ReadDir(const char* path) override { return inner_->ReadDir(path); }
    char** ReadDirEx(const char* path, int most) override { return inner_->ReadDirEx(path, most); }
    char** SiblingFiles(const char* path) override { return inner_->SiblingFiles(path); }
    int Rename(const char* from, const char* to) override { return inner_->Rename(from, to); }
    int IsCaseSensitive(const char* path) override { return inner_->IsCaseSensitive(path); }
    GIntBig GetDiskFreeSpace(const char* path) override { return inner_->GetDiskFreeSpace(path); }
    int SupportsSparseFiles(const char* path) override { return inner_->SupportsSparseFiles(path); }
    VSIDIR* OpenDir(const char* path, int depth, const char* const* options) override
    {
        return inner_->OpenDir(path, depth, options);
    }
    bool IsLocal(const char* path) override { return inner_->IsLocal(path); }

private:
    VSIFilesystemHandler* inner_;
};

}  // namespace

void openRegularFilesOnly()
{
    // The empty prefix is the handler of every name no other handler claims:
    // plain paths.  GDAL owns the handlers installed and keeps them to the
    // end of the process.
    VSIFilesystemHandler* plain = VSIFileManager::GetHandler("");
    VSIFileManager::InstallHandler("", new RegularFilesOnly(plain));
}

}  // namespace tarnwick::terrain
