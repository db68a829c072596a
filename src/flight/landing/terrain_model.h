#pragma once
// A terrain model (--dem): heights above sea level read from rasters.  GDAL
// reads them, in a module of its own (src/terrain/, tarnwick-terrain.so)
// that is loaded only when a model is asked for, so that a run without one
// never loads GDAL and the hundred libraries it brings.
//
// One TerrainModel serves a whole run: the files it is made of, opened once
// and indexed by their extents.  Its const functions may be called from any
// thread; each flight looks heights up through a TerrainLookup of its own.

#include <QString>
#include <QStringList>

#include <memory>

namespace tarnwick::flight {

// Heights a terrain model may hold: from the shore of the Dead Sea (-430 m)
// to above Everest; beyond them a model is taken as broken there.
constexpr double lowestTerrainM = -500.0;
constexpr double highestTerrainM = 9000.0;

class TerrainLookup {
public:
    virtual ~TerrainLookup() = default;
    // The height above sea level in metres at (lat, lon), degrees,
    // interpolated between the four nearest posts; NaN outside the model, on
    // a void, where it cannot be read or holds a height beyond
    // lowestTerrainM...highestTerrainM (problem() then says so).
    virtual double heightM(double lat, double lon) const = 0;
    // The first reason a height could not be given where the model covers
    // the place ("cannot read N45E006.hgt: ...", "holds a height of
    // 20 000 m"); empty: none.
    virtual QString problem() const = 0;
    // What the raster library said while heights were looked up, summarised
    // (the first few messages and a count of the rest).
    virtual QStringList messages() const = 0;
};

class TerrainModel {
public:
    virtual ~TerrainModel() = default;
    // Why the model cannot be used at all; empty when it can.
    virtual QString failure() const = 0;
    // What the raster library said while the model was opened, summarised.
    virtual QStringList messages() const = 0;
    virtual std::unique_ptr<TerrainLookup> lookup() const = 0;
};

// The model at `path` (a raster file or a folder of tiles), opened through
// the terrain module; a model whose failure() says why when the module
// cannot be loaded or the path cannot be read.
std::shared_ptr<const TerrainModel> openTerrainModel(const QString& path);

// The same, opened on the first call for `path` and shared by every later
// one in the process: a run opens and indexes its model once, however many
// flights look heights up in it.
std::shared_ptr<const TerrainModel> sharedTerrainModel(const QString& path);

// What the module exports, under these C names: its interface version, and
// the function that opens a model (`path` as the file system's bytes; the
// caller owns the result).
constexpr int terrainModuleVersion = 1;
using TerrainModuleVersionFunction = int (*)();
using TerrainModuleOpenFunction = TerrainModel* (*)(const char* path);
constexpr const char* terrainModuleVersionSymbol = "tarnwick_terrain_version";
constexpr const char* terrainModuleOpenSymbol = "tarnwick_terrain_open";

}  // namespace tarnwick::flight
