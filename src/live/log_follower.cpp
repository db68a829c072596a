#include "live/log_follower.h"

#include <QFileInfo>
#include <QFileSystemWatcher>

#include <cerrno>
#include <vector>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarnwick::live {

std::uint64_t fnv1a(std::uint64_t hash, const char* bytes, qint64 size)
{
    for (qint64 i = 0; i < size; ++i) {
        hash ^= static_cast<unsigned char>(bytes[i]);
        hash *= 1099511628211ull;
    }
    return hash;
}

LogFollower::LogFollower(const QString& path, QObject* parent)
    : QObject(parent), path_(path), prefixHash_(fnvStart)
{
    poll_.setInterval(pollMs);
    connect(&poll_, &QTimer::timeout, this, [this] {
        if (!readScheduled_) {
            readScheduled_ = true;
            QTimer::singleShot(0, this, &LogFollower::readMore);
        }
    });
}

LogFollower::~LogFollower() { close(); }

void LogFollower::start()
{
    watcher_ = new QFileSystemWatcher(this);
    const auto schedule = [this] {
        if (!readScheduled_) {
            readScheduled_ = true;
            QTimer::singleShot(0, this, &LogFollower::readMore);
        }
    };
    connect(watcher_, &QFileSystemWatcher::fileChanged, this, schedule);
    connect(watcher_, &QFileSystemWatcher::directoryChanged, this, schedule);
    const QString folder = QFileInfo(path_).absolutePath();
    if (QFileInfo(folder).isDir())
        watcher_->addPath(folder);
    poll_.start();
    schedule();
}

void LogFollower::close()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

bool LogFollower::reopen()
{
    const QByteArray name = QFile::encodeName(path_);
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (!missingSaid_)
            emit notice(QStringLiteral("%1: %2; waiting for it").arg(path_, QString::fromLocal8Bit(std::strerror(errno))));
        missingSaid_ = true;
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(fd);
        if (!missingSaid_)
            emit notice(QStringLiteral("%1: not a file that can be followed; waiting").arg(path_));
        missingSaid_ = true;
        return false;
    }
    missingSaid_ = false;
    const bool first = device_ == 0 && inode_ == 0 && offset_ == 0;
    const bool continues = !first && samePrefix(fd);
    close();
    fd_ = fd;
    device_ = st.st_dev;
    inode_ = st.st_ino;
    if (watcher_ && !watcher_->files().contains(path_))
        watcher_->addPath(path_);
    if (!first && !continues) {
        offset_ = 0;
        prefixHash_ = fnvStart;
        pending_.clear();
        droppingLine_ = false;
        emit restarted(QStringLiteral("%1 was replaced by another file: following it from its start").arg(path_));
    }
    return true;
}

bool LogFollower::samePrefix(int fd) const
{
    struct stat st {};
    if (::fstat(fd, &st) != 0 || st.st_size < offset_)
        return false;
    std::uint64_t hash = fnvStart;
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (qint64 at = 0; at < offset_;) {
        const ssize_t n = ::pread(fd, buffer.data(), static_cast<size_t>(std::min<qint64>(buffer.size(), offset_ - at)), at);
        if (n <= 0)
            return false;
        hash = fnv1a(hash, buffer.constData(), n);
        at += n;
    }
    return hash == prefixHash_;
}

void LogFollower::readMore()
{
    readScheduled_ = false;
    if (fd_ < 0 && !reopen()) {
        catchingUp_ = false;
        return;
    }
    // One buffer for the whole run: a new one for every piece would cost
    // its pages' faults again each time.
    piece_.resize(static_cast<std::size_t>(chunkBytes));
    ssize_t n;
    do
        n = ::pread(fd_, piece_.data(), piece_.size(), offset_);
    while (n < 0 && errno == EINTR);
    if (n > 0) {
        const QByteArray buffer = QByteArray::fromRawData(piece_.data(), static_cast<int>(n));
        prefixHash_ = fnv1a(prefixHash_, buffer.constData(), n);
        offset_ += n;
        // Whole lines: up to the last line feed or carriage return.
        int end = static_cast<int>(n);
        while (end > 0 && buffer.at(end - 1) != '\n' && buffer.at(end - 1) != '\r')
            --end;
        QByteArray lines;
        if (end > 0) {
            if (droppingLine_) {
                // The rest of an overlong line: left out up to its end.
                const int lineEnd = [&] {
                    for (int i = 0; i < end; ++i)
                        if (buffer.at(i) == '\n' || buffer.at(i) == '\r')
                            return i + 1;
                    return end;
                }();
                lines = QByteArray(buffer.constData() + lineEnd, end - lineEnd);
                droppingLine_ = false;
            } else {
                lines.reserve(pending_.size() + end);
                lines.append(pending_).append(buffer.constData(), end);
            }
            pending_ = QByteArray(buffer.constData() + end, static_cast<int>(n) - end);
        } else if (!droppingLine_) {
            pending_.append(buffer.constData(), static_cast<int>(n));
        }
        if (pending_.size() > longestLine) {
            pending_.clear();
            droppingLine_ = true;
            ++linesDropped_;
        }
        catchingUp_ = true;
        if (!lines.isEmpty())
            emit linesRead(lines);
        if (!readScheduled_) {
            readScheduled_ = true;
            QTimer::singleShot(0, this, &LogFollower::readMore);
        }
        return;
    }
    // At the end of the open file: is it still the one at the name, and as long?
    struct stat byName {};
    const QByteArray name = QFile::encodeName(path_);
    if (::stat(name.constData(), &byName) == 0 && (byName.st_dev != device_ || byName.st_ino != inode_)) {
        if (reopen()) {
            readScheduled_ = true;
            QTimer::singleShot(0, this, &LogFollower::readMore);
            return;
        }
    } else {
        struct stat open {};
        if (::fstat(fd_, &open) == 0 && open.st_size < offset_) {
            offset_ = 0;
            prefixHash_ = fnvStart;
            pending_.clear();
            droppingLine_ = false;
            emit restarted(QStringLiteral("%1 was cut short: following it from its start").arg(path_));
            readScheduled_ = true;
            QTimer::singleShot(0, this, &LogFollower::readMore);
            return;
        }
    }
    if (watcher_ && !watcher_->files().contains(path_) && QFileInfo::exists(path_))
        watcher_->addPath(path_);
    if (catchingUp_) {
        catchingUp_ = false;
        emit caughtUp();
    }
}

}  // namespace tarnwick::live
