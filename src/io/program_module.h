#pragma once
// A module of this program (lib/tarnwick/NAME.so), opened at run time so that
// the libraries it brings are loaded only by the runs that need them: looked
// for in the installed folder, relative to the program's own folder, and, by
// a program that lies in the build tree, in the build tree.

#include <QString>

namespace tarnwick {

struct ProgramModule {
    void* handle = nullptr;  // dlopen's; never closed
    void* entry = nullptr;   // the symbol asked for
    QString path;            // where it was found
    QString failure;         // why it cannot be used, empty when it can
};

// `what` names the module in the failures ("terrain module").  RTLD_LOCAL:
// the symbols of the module and of what it brings stay its own.  A module
// without `entrySymbol` is not this program's.
ProgramModule openProgramModule(const char* fileName, const char* entrySymbol, const QString& what);

// The failure of a module found whose entry is not of this program's version.
QString foreignModule(const ProgramModule& module, const QString& what);

}  // namespace tarnwick
