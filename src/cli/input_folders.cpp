#include "cli/input_folders.h"

#include "cli/command_line.h"
#include "io/file_name.h"
#include "io/plain_path.h"
#include "io/system_error.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

// Folders are read with opendir(3) on the bytes of their names rather than
// QDir, which decodes names as UTF-8 (a name that is not cannot be opened by
// what it gives) and hides why a folder could not be read.

namespace tarnwick::cli {

namespace {

bool flightFileName(const QByteArray& name)
{
    static const char* const endings[] = {".log", ".log.gz", ".csv", ".csv.gz", ".json", ".json.gz", ".ndjson"};
    return std::any_of(std::begin(endings), std::end(endings), [&](const char* e) { return name.endsWith(e); });
}

QString joined(const QString& folder, const QByteArray& name)
{
    const QString child = fileNameFromBytes(name);
    return folder.endsWith(QLatin1Char('/')) ? folder + child : folder + QLatin1Char('/') + child;
}

struct Entry {
    QByteArray name;
    bool folder = false;  // a folder, not reached through a link
    bool file = false;    // anything else that is not a folder
};

// The entries of `folder` in byte order of their names, or the reason it
// cannot be read.
std::vector<Entry> entriesOf(const QString& folder, QString& failure)
{
    std::vector<Entry> entries;
    DIR* dir = ::opendir(fileNameBytes(plainFilePath(folder)).constData());
    if (!dir) {
        failure = systemErrorText(errno);
        return entries;
    }
    const int fd = ::dirfd(dir);
    errno = 0;
    while (const dirent* e = ::readdir(dir)) {
        const QByteArray name(e->d_name);
        if (name == "." || name == "..")
            continue;
        Entry entry{name};
        struct stat st {};
        struct stat link {};
        // Looked at through the folder's descriptor: a path too long for the
        // system as a whole still has entries that can be told apart.
        const bool seen = ::fstatat(fd, e->d_name, &st, 0) == 0;
        const bool isLink = ::fstatat(fd, e->d_name, &link, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(link.st_mode);
        entry.folder = seen && S_ISDIR(st.st_mode) && !isLink;
        entry.file = !seen || !S_ISDIR(st.st_mode);  // a dangling link fails later with its reason
        entries.push_back(entry);
        errno = 0;
    }
    if (errno != 0)
        failure = systemErrorText(errno);
    ::closedir(dir);
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
    return entries;
}

void addFolder(const QString& folder, bool recursive, int index, std::vector<Input>& out)
{
    QString failure;
    const std::vector<Entry> entries = entriesOf(folder, failure);
    if (!failure.isEmpty()) {
        Input unread{folder, false, false, failure, index};
        out.push_back(unread);
        return;
    }
    for (const Entry& e : entries) {
        if (e.folder) {
            if (recursive)
                addFolder(joined(folder, e.name), recursive, index, out);
        } else if (e.file && flightFileName(e.name)) {
            out.push_back({joined(folder, e.name), true, false, QString(), index});
        }
    }
}

}  // namespace

std::vector<Input> expandFolders(const QStringList& files, bool recursive)
{
    std::vector<Input> out;
    for (int i = 0; i < files.size(); ++i) {
        const QString& file = files.at(i);
        struct stat st {};
        if (!isStandardInput(file) && ::stat(fileNameBytes(plainFilePath(file)).constData(), &st) == 0
            && S_ISDIR(st.st_mode)) {
            const std::size_t before = out.size();
            addFolder(file, recursive, i, out);
            if (out.size() == before)
                out.push_back({file, false, true, QString(), i});
        } else {
            out.push_back({file, false, false, QString(), -1});
        }
    }
    return out;
}

int flightFilesBelow(const QString& folder)
{
    QString failure;
    int count = 0;
    for (const Entry& e : entriesOf(folder, failure))
        if (e.folder) {
            const QString sub = joined(folder, e.name);
            QString subFailure;
            for (const Entry& f : entriesOf(sub, subFailure))
                count += f.file && flightFileName(f.name) ? 1 : 0;
            count += flightFilesBelow(sub);
        }
    return count;
}

}  // namespace tarnwick::cli
