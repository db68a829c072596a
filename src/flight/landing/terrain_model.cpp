#include "flight/landing/terrain_model.h"

#include "io/file_name.h"
#include "io/program_module.h"

#include <QHash>

#include <dlfcn.h>

#include <mutex>

// The module's file name, set by src/CMakeLists.txt.
#ifndef TARNWICK_TERRAIN_MODULE_NAME
#define TARNWICK_TERRAIN_MODULE_NAME "tarnwick-terrain.so"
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

Module loadModule()
{
    Module module;
    const QString what = QStringLiteral("terrain module");
    // Never closed: the models it makes live until the process ends.
    const ProgramModule opened = openProgramModule(TARNWICK_TERRAIN_MODULE_NAME, terrainModuleVersionSymbol, what);
    if (!opened.failure.isEmpty()) {
        module.failure = opened.failure;
        return module;
    }
    const auto version = reinterpret_cast<TerrainModuleVersionFunction>(opened.entry);
    const auto open = reinterpret_cast<TerrainModuleOpenFunction>(::dlsym(opened.handle, terrainModuleOpenSymbol));
    if (!open || version() != terrainModuleVersion)
        module.failure = foreignModule(opened, what);
    else
        module.open = open;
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
