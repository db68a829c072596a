#include "io/program_module.h"

#include <QFile>
#include <QStringList>

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <string>
#include <vector>

// Where modules are looked for, set by src/CMakeLists.txt: the installed
// folder relative to the installed programs' folder, and the modules' folder
// in the build tree, tried only by programs that lie in the build tree.
#ifndef TARNWICK_MODULE_RELATIVE_DIR
#define TARNWICK_MODULE_RELATIVE_DIR "../lib/tarnwick"
#endif

namespace tarnwick {

namespace {

std::string executablePath()
{
    char path[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    return n > 0 ? std::string(path, std::size_t(n)) : std::string();
}

std::string folderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

}  // namespace

ProgramModule openProgramModule(const char* fileName, const char* entrySymbol, const QString& what)
{
    ProgramModule module;
    const std::string exe = executablePath();
    std::vector<std::string> candidates;
    if (!exe.empty())
        candidates.push_back(folderOf(exe) + "/" TARNWICK_MODULE_RELATIVE_DIR "/" + fileName);
#ifdef TARNWICK_BUILD_DIR
    const std::string build = TARNWICK_BUILD_DIR "/";
    if (exe.compare(0, build.size(), build) == 0)
        candidates.push_back(TARNWICK_BUILD_MODULE_DIR "/" + std::string(fileName));
#endif
    QStringList tried;
    for (const std::string& candidate : candidates) {
        if (::access(candidate.c_str(), F_OK) != 0) {
            tried << QFile::decodeName(candidate.c_str());
            continue;
        }
        module.path = QFile::decodeName(candidate.c_str());
        module.handle = ::dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module.handle) {
            module.failure = QStringLiteral("the %1 cannot be loaded: %2").arg(what, QString::fromLocal8Bit(::dlerror()));
            return module;
        }
        module.entry = ::dlsym(module.handle, entrySymbol);
        if (!module.entry)
            module.failure = foreignModule(module, what);
        return module;
    }
    module.failure = QStringLiteral("the %1 is not installed (looked for %2)").arg(what, tried.join(QStringLiteral(", ")));
    return module;
}

QString foreignModule(const ProgramModule& module, const QString& what)
{
    return QStringLiteral("%1 is not this program's %2").arg(module.path, what);
}

}  // namespace tarnwick
