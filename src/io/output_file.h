#pragma once
// The file an export writes: a regular file (or a new one) is replaced whole,
// anything else that exists is written into.

#include <QByteArray>
#include <QIODevice>
#include <QString>

namespace tarnwick {

// `path` with symbolic links in its last component followed, also to a
// target that does not exist yet: the file an OutputFile for `path` writes,
// so that the file behind a link is replaced and the link kept.
QByteArray followLinks(QByteArray path);

// A write-only device for the output path `path`, open once constructed
// (isOpen(); on failure errorString() gives the reason).
//
// - A regular file, or a name that does not exist yet, is replaced: the bytes
//   go to a temporary file in the same folder (unnamed where the file system
//   allows it, else named ".tarnwick-XXXXXX.tmp", which fits beside any name),
//   which commit() syncs and renames over the target, then syncs the folder
//   (or, while a FolderSyncs lives, leaves that to it: io/folder_syncs.h).
//   A process killed at any moment leaves the old file or the new one whole,
//   and at most that one named temporary file, which the next replacement
//   in that folder removes (a file of that name pattern and this user,
//   unchanged for a minute and locked by no live writer).  An existing file
//   keeps its permission bits; a symbolic link is followed and kept.
// - "/dev/stdin", "/dev/stdout", "/dev/stderr" and "/dev/fd/N" are written to
//   the descriptor this process already has open (a duplicate of it, so that
//   append mode and the file position are shared, and nothing is truncated).
// - Any other existing file that is not a directory (a device, a FIFO with a
//   reader) is opened for writing and written into, never replaced.
// - A directory fails.
//
// Every write is checked; a short write is continued.  Destroying the object
// without a successful commit() removes the temporary file and leaves the
// target as it was (a target written into keeps what it was given).
class OutputFile : public QIODevice {
public:
    explicit OutputFile(const QString& path);
    ~OutputFile() override;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // True when the target is replaced at commit(); false when it is written
    // into, so that whatever is written reaches it at once.
    bool replaces() const { return replaces_; }

    // Makes the written bytes the target's, as described above.  False, with
    // the reason in errorString(), when a sync, the rename or a close failed.
    // True once the target is replaced, also when the folder's sync after the
    // rename failed: then durable() is false and errorString() says why.
    bool commit();

    // False when the target was replaced but the folder holding the new name
    // could not be synced: the new file is in place, but a power cut may
    // still bring the old one back.
    bool durable() const { return durable_; }

    // The system error (errno) of the first failure; 0 when none happened.
    int failure() const { return failure_; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    bool openReplacement(const QByteArray& target, bool exists, unsigned mode);
    bool openWrittenInto(const QByteArray& target);
    bool openDescriptor(int fd);
    bool linkTemporary();
    bool failWith(int error);
    void discard();
    void startWriteback();

    int failure_ = 0;
    int fd_ = -1;
    int folder_ = -1;           // the target's folder, when replacing
    bool replaces_ = false;
    bool durable_ = true;
    bool unnamed_ = false;      // the temporary file has no name yet (O_TMPFILE)
    qint64 written_ = 0;        // bytes written so far
    qint64 writebackStarted_ = 0;  // of which the disk writing was started
    QByteArray temporaryName_;  // in folder_; empty: none made
    QByteArray targetName_;     // last component of the target, in folder_
};

}  // namespace tarnwick
