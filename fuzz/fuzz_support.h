#pragma once
// What the fuzz targets share: checks that abort with a message, the input
// file of the load targets, the well-formedness test of a GPX document.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

// Stops the run, which libFuzzer then reports with the input, unless `cond` holds.
#define FUZZ_CHECK(cond)                                                         \
    do {                                                                         \
        if (!(cond)) {                                                           \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, \
                         #cond);                                                 \
            std::abort();                                                        \
        }                                                                        \
    } while (false)

namespace fuzz {

// The bytes as a QByteArray without copying them.
inline QByteArray bytesOf(const uint8_t* data, size_t size)
{
    return QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<int>(size));
}

// This process's folder for the files of the load targets, removed at exit.
inline const QString& scratchFolder()
{
    // Never destroyed, so that the exit handler can still use it.
    static const QString* const dir = [] {
        auto* d = new QString(QDir::tempPath() + QStringLiteral("/tarnwick-fuzz-%1").arg(::getpid()));
        QDir().mkpath(*d);
        std::atexit([] { QDir(scratchFolder()).removeRecursively(); });
        return d;
    }();
    return *dir;
}

// Writes `bytes` to this process's input file and returns its path.
inline QString inputFile(const QByteArray& bytes)
{
    static const QString path = scratchFolder() + QStringLiteral("/input");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::abort();
    }
    return path;
}

// Whether `lines`, written as export writes them (UTF-8, a line feed after
// each), is a well-formed XML document.
inline bool isWellFormedXml(const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += line.toUtf8();
        bytes += '\n';
    }
    QXmlStreamReader reader(bytes);
    while (!reader.atEnd())
        reader.readNext();
    if (reader.hasError())
        std::fprintf(stderr, "XML error at line %lld: %s\n", static_cast<long long>(reader.lineNumber()),
                     qPrintable(reader.errorString()));
    return !reader.hasError();
}

// Whether every line of `lines` is valid UTF-16 (no lone surrogate).
inline bool isValidUtf16(const QStringList& lines)
{
    for (const QString& line : lines)
        if (!QStringView(line).isValidUtf16())
            return false;
    return true;
}

}  // namespace fuzz
