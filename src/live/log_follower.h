#pragma once
// Following a log that a receiver is writing: the lines appended to it as
// they come, also when the file does not exist yet, is cut short (truncated)
// or replaced by another file of the same name (rotated, or rewritten whole
// as it grows).
//
// The file is watched with QFileSystemWatcher (inotify on Linux) and, since
// a watch can miss a file that is created, renamed or on a network file
// system, polled as well every pollMs.  Whole lines only are handed on: the
// bytes after the last line break wait for the rest of their line.  The file
// is read in pieces of at most chunkBytes, one a turn of the event loop, so
// that a log of gigabytes takes no more memory than a piece and the loop
// keeps answering (signals, datagrams) while it is read.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <vector>

class QFileSystemWatcher;

namespace tarnwick::live {

class LogFollower : public QObject {
    Q_OBJECT
public:
    static constexpr int pollMs = 500;
    static constexpr qint64 chunkBytes = 4 << 20;
    // A "line" without a break this long is no log line: it is dropped
    // (counted) instead of held.
    static constexpr int longestLine = 1 << 20;

    explicit LogFollower(const QString& path, QObject* parent = nullptr);
    ~LogFollower() override;

    // Starts watching (the first read happens in the event loop).
    void start();

    QString path() const { return path_; }
    // True while the end of the file has not been reached since it last grew.
    bool catchingUp() const { return catchingUp_; }
    int linesDropped() const { return linesDropped_; }

signals:
    // Whole lines, each with its line break.
    void linesRead(const QByteArray& lines);
    // The file now at the name is not the one read so far (truncated, or
    // another file): what follows comes from the new file's start.
    void restarted(const QString& why);
    // The end of the file was reached; nothing more to read for now.
    void caughtUp();
    // Something worth telling once (the file is missing, cannot be read).
    void notice(const QString& text);

private:
    void readMore();
    bool reopen();
    void close();
    bool samePrefix(int fd) const;

    QString path_;
    QFileSystemWatcher* watcher_ = nullptr;
    QTimer poll_;
    bool readScheduled_ = false;
    int fd_ = -1;
    quint64 device_ = 0, inode_ = 0;
    qint64 offset_ = 0;        // bytes read of the open file
    std::uint64_t prefixHash_; // FNV-1a of those bytes
    QByteArray pending_;       // the start of a line not yet whole
    std::vector<char> piece_;  // what one read takes
    bool droppingLine_ = false;
    bool catchingUp_ = true;
    bool missingSaid_ = false;
    int linesDropped_ = 0;
};

// FNV-1a, 64 bits, continued from `hash` over `bytes`: the cheapest check
// that a replaced file begins with what was read of the old one.
std::uint64_t fnv1a(std::uint64_t hash, const char* bytes, qint64 size);
constexpr std::uint64_t fnvStart = 14695981039346656037ull;

}  // namespace tarnwick::live
