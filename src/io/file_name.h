#pragma once
// File names as the system keeps them: bytes, not always UTF-8.  Qt decodes
// a name as UTF-8 and puts U+FFFD in place of a byte that is not, so that a
// file named "S\xe9ance.log" (Latin-1) cannot be opened by the name Qt gives
// it.  Here such a byte is kept in the QString as a lone surrogate
// U+DC80..U+DCFF (Python's "surrogateescape", PEP 383), which turns back into
// the same byte; every other name is the QString Qt itself would make.
// A name held so must reach the system through fileNameBytes(), never
// through QFile::encodeName, QFileInfo or QDir.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace tarnwick {

// The name whose bytes are `bytes`: valid UTF-8 decoded, each other byte kept.
QString fileNameFromBytes(const QByteArray& bytes);

// The bytes of a name made by fileNameFromBytes (or any QString): the exact
// bytes it was made from.
QByteArray fileNameBytes(const QString& name);

// The absolute path of the file `name` leads to, without symbolic links,
// "." or ".." (realpath(3)); empty when nothing is there or it cannot be told.
QString canonicalFileName(const QString& name);

// The program's arguments, each a name as fileNameFromBytes makes it.
QStringList argumentsAsFileNames(int argc, const char* const* argv);

// `name` for a line of text (UTF-8): a character that would act on a
// terminal or break the line (a control character: line feed, tab, escape,
// delete, C1) and a byte that is not UTF-8 are written as escapes ("\n",
// "\t", "\x1b", "\xe9"), and then its backslashes doubled, so that it
// reads one way only; every other character, and a name without an escape,
// as it is.
QByteArray shownFileName(const QString& name);

}  // namespace tarnwick
