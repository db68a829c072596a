#pragma once
// A module of this program (lib/tarnwick/NAME.so), opened at run time so that
// the libraries it brings are loaded only by the runs that need them: looked
// for in the installed folder, relative to the program's own folder, and, by
// a program that lies in the build tree, in the build tree.

#include <QString>

namespace tarnwick {

struct ProgramModule {
    void* handle = nullptr;  // dlopen's; never closed
    QString path;            // where it was found
    QString failure;         // why it is not open, empty when it is
};

// `what` names the module in the failure ("the terrain module").  RTLD_LOCAL:
// the symbols of the module and of what it brings stay its own.
ProgramModule openProgramModule(const char* fileName, const QString& what);

}  // namespace tarnwick
