#pragma once
// Files for tests: writing fixtures, reading results, listing what a folder holds.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// `name` in the folder `dir`.  QDir::filePath would keep a name that Qt takes
// for a resource (":f.log") as it stands.
inline QString pathIn(const QString& dir, const QString& name)
{
    return dir + QLatin1Char('/') + name;
}

// The bytes of `path`, or "<unreadable>" when it cannot be read.
inline QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<unreadable>");
    return file.readAll();
}

// Writes `bytes` to `path`; returns `path`.
inline QString writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// The names in `dir`, so that a test can see that nothing was left behind.
inline QStringList entries(const QString& dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}
