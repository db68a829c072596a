#pragma once
// The ground a falling sonde stops on, in metres above sea level, as the
// flight's heights are (flight/landing/sea_level_heights.h).
//
// - Given (--ground-alt): one height for everywhere, above sea level, as read
//   from a map.
// - A terrain model (--dem): its height, above sea level.  Where the model
//   has no value (outside it, a void), sea level.
// - Sea level otherwise: 0 m.

#include "flight/flight.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace tarnwick::flight {

class TerrainLookup;
class TerrainModel;

enum class GroundKind { Heard, Given, Dem, SeaLevel };

// "heard", "given", "dem", "sea level": as the JSON report names the ground.
const char* groundKindName(GroundKind kind);

// What the user gave: a height (NaN: none) or a terrain model's path (opened
// once for the process and shared by every Ground: sharedTerrainModel).
struct GroundOptions {
    double altitudeM = unknown;
    QString demPath;
    // altitudeM is only where the fall is stopped (a replay stops it at the
    // real end, often high in the air), not the surface the air moves over:
    // the wind below the lowest height measured weakens towards sea level
    // (flight/landing/wind_layers.h), as without a ground.
    bool stopOnly = false;
};

struct GroundHeight {
    double altitudeM = 0.0;
    GroundKind kind = GroundKind::SeaLevel;
};

class Ground {
public:
    explicit Ground(const GroundOptions& options);
    ~Ground();
    Ground(const Ground&) = delete;
    Ground& operator=(const Ground&) = delete;

    // Why the terrain model cannot be used; empty when it can or none is given.
    QString failure() const;
    // A terrain model is read (given, and it could be opened).
    bool hasTerrain() const { return lookup_ != nullptr; }
    // Why the model gave no height at a place it holds: it cannot be read
    // there, or holds an impossible height; empty: none (or no model).
    QString terrainProblem() const;
    // What the raster library said while the model was opened and read, summarised.
    QStringList terrainMessages() const;

    GroundHeight at(double lat, double lon) const;
    // The surface the air moves over under `below` (a height at() gave):
    // that height, but sea level for a ground that only stops the fall.
    double surfaceM(const GroundHeight& below) const { return stopOnly_ ? 0.0 : below.altitudeM; }

private:
    double altitudeM_;
    bool stopOnly_;
    std::shared_ptr<const TerrainModel> terrain_;
    std::unique_ptr<TerrainLookup> lookup_;
};

// The name of the 1° SRTM tile holding (lat, lon): "N20E105.hgt", "S34W071.hgt".
QString srtmTileName(double lat, double lon);

// The tiles covering the circle of `radiusM` around (lat, lon), by name.
QStringList srtmTileNames(double lat, double lon, double radiusM);

}  // namespace tarnwick::flight
