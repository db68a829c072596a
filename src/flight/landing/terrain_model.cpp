#include "flight/landing/terrain_model.h"

#include "io/file_name.h"

#include <QFile>
#include <QHash>

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <mutex>
#include <vector>
#include <string>

// Where the module is looked for, set by src/CMakeLists.txt: the installed
// folder relative to the installed programs' folder, and the module's path
// in the build tree, tried only by programs that lie in the build tree.
#ifndef TARNWICK_TERRAIN_MODULE_NAME
#define TARNWICK_TERRAIN_MODULE_NAME "tarnwick-terrain.so"
#endif
#ifndef TARNWICK_TERRAIN_RELATIVE_DIR
#define TARNWICK_TERRAIN_RELATIVE_DIR "../lib/tarnwick"
#endif

namespace tarnwick::flight {

namespace {

// A model that cannot be used, with the reason.
class FailedModel final : public TerrainModel {
public:
    explicit FailedModel(QString why) : why_(std::move(why)) {}
    QString failure() const override { return why_; }
    QStringList messages() const override { return {}; }
    std::unique_ptr<TerrainLookup> lookup() const override { return nullptr; }

private:
    QString why_;
};

struct Module {
    TerrainModuleOpenFunction open = nullptr;
    QString failure;
};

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

Module loadModule()
{
    Module module;
    const std::string exe = executablePath();
    std::vector<std::string> candidates;
    if (!exe.empty())
        candidates.push_back(folderOf(exe) + "/" TARNWICK_TERRAIN_RELATIVE_DIR "/" TARNWICK_TERRAIN_MODULE_NAME);
#ifdef TARNWICK_BUILD_DIR
    const std::string build = TARNWICK_BUILD_DIR "/";
    if (exe.compare(0, build.size(), build) == 0)
        candidates.push_back(TARNWICK_TERRAIN_BUILD_MODULE);
#endif
    QStringList tried;
    for (const std::string& candidate : candidates) {
        if (::access(candidate.c_str(), F_OK) != 0) {
            tried << QFile::decodeName(candidate.c_str());
            continue;
        }
        // RTLD_LOCAL: GDAL's symbols stay the module's.  Never closed: the
        // models it makes live until the process ends.
        void* handle = ::dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            module.failure = QStringLiteral("the terrain module cannot be loaded: %1").arg(QString::fromLocal8Bit(::dlerror()));
            return module;
        }
        const auto version = reinterpret_cast<TerrainModuleVersionFunction>(::dlsym(handle, terrainModuleVersionSymbol));
        const auto open = reinterpret_cast<TerrainModuleOpenFunction>(::dlsym(handle, terrainModuleOpenSymbol));
        if (!version || !open || version() != terrainModuleVersion) {
            module.failure = QStringLiteral("%1 is not this program's terrain module").arg(QFile::decodeName(candidate.c_str()));
            return module;
        }
        module.open = open;
        return module;
    }
    module.failure = QStringLiteral("the terrain module is not installed (looked for %1)").arg(tried.join(QStringLiteral(", ")));
    return module;
}

const Module& terrainModule()
{
    static const Module module = loadModule();
    return module;
}

}  // namespace

std::shared_ptr<const TerrainModel> openTerrainModel(const QString& path)
{
    const Module& module = terrainModule();
    if (!module.open)
        return std::make_shared<FailedModel>(module.failure);
    // The name as the user gave its bytes (io/file_name.h), not as Qt would encode it.
    TerrainModel* model = module.open(fileNameBytes(path).constData());
    if (!model)
        return std::make_shared<FailedModel>(QStringLiteral("the terrain module gave no model"));
    return std::shared_ptr<const TerrainModel>(model);
}

}  // namespace tarnwick::flight

namespace tarnwick::flight {

std::shared_ptr<const TerrainModel> sharedTerrainModel(const QString& path)
{
    static std::mutex mutex;
    static QHash<QString, std::shared_ptr<const TerrainModel>> opened;
    const std::lock_guard<std::mutex> lock(mutex);
    std::shared_ptr<const TerrainModel>& model = opened[path];
    if (!model)
        model = openTerrainModel(path);
    return model;
}

}  // namespace tarnwick::flight
