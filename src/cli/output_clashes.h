#pragma once
// Outputs of one run that meet: two inputs writing the same file, or an input
// writing over another input of the run.

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

namespace tarnwick::cli {

// Why the file at each index must not be written, or an empty string.
// `outputs` holds the file each input writes, in the order of the inputs
// (empty: none, such as standard output); `inputs` the files read (empty:
// none, such as standard input).  Files are compared by the absolute path
// a write reaches (symbolic links followed, a dangling one's target too, and
// the folder's links resolved), and, where they exist, by device and inode.  The later of two inputs with one output fails, naming the earlier.
// An input that would be written over by its own output fails too.  An
// input for which `replaceable` (when given) says true may be written over
// by another input's output: a file the converter wrote before, found in a
// folder beside the log it came from.
QStringList outputClashes(const QStringList& inputs, const QStringList& outputs,
                          const std::function<bool(int)>& replaceable = {});

// The index of the first of `files` (empty ones left out) that is the same
// file as `file` by the rules above, or -1.
int sameFileAt(const QString& file, const QStringList& files);

}  // namespace tarnwick::cli
