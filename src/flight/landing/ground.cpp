#include "flight/landing/ground.h"

#include "flight/landing/local_offset.h"
#include "flight/landing/terrain_model.h"
#include "flight/longitude.h"

#include <algorithm>
#include <cmath>

namespace tarnwick::flight {

const char* groundKindName(GroundKind kind)
{
    switch (kind) {
    case GroundKind::Heard: return "heard";
    case GroundKind::Given: return "given";
    case GroundKind::Dem: return "dem";
    case GroundKind::SeaLevel: break;
    }
    return "sea level";
}

Ground::Ground(const GroundOptions& options) : altitudeM_(options.altitudeM), stopOnly_(options.stopOnly && isKnown(options.altitudeM))
{
    if (isKnown(altitudeM_))
        return;
    if (!options.demPath.isEmpty())
        terrain_ = sharedTerrainModel(options.demPath);
    if (terrain_ && terrain_->failure().isEmpty())
        lookup_ = terrain_->lookup();
}

Ground::~Ground() = default;

QString Ground::failure() const { return terrain_ ? terrain_->failure() : QString(); }

QString Ground::terrainProblem() const { return lookup_ ? lookup_->problem() : QString(); }

QStringList Ground::terrainMessages() const
{
    QStringList messages;
    if (terrain_)
        messages << terrain_->messages();
    if (lookup_)
        messages << lookup_->messages();
    return messages;
}

GroundHeight Ground::at(double lat, double lon) const
{
    if (isKnown(altitudeM_))
        return {altitudeM_, GroundKind::Given};
    const double terrainM = lookup_ ? lookup_->heightM(lat, lon) : unknown;
    if (isKnown(terrainM))
        return {terrainM, GroundKind::Dem};
    return {0.0, GroundKind::SeaLevel};
}

QString srtmTileName(double lat, double lon)
{
    const int south = int(std::floor(lat));
    const int west = int(std::floor(wrappedLongitudeDeg(lon)));
    return QStringLiteral("%1%2%3%4.hgt")
        .arg(south < 0 ? QLatin1Char('S') : QLatin1Char('N'))
        .arg(std::abs(south), 2, 10, QLatin1Char('0'))
        .arg(west < 0 ? QLatin1Char('W') : QLatin1Char('E'))
        .arg(std::abs(west), 3, 10, QLatin1Char('0'));
}

QStringList srtmTileNames(double lat, double lon, double radiusM)
{
    QStringList names;
    const double r = isKnown(radiusM) ? std::max(0.0, radiusM) : 0.0;
    double south = lat, west = lon, north = lat, east = lon;
    moveBy(south, west, {-r, -r});
    moveBy(north, east, {r, r});
    if (east < west)
        east += 360.0;  // across the antimeridian
    for (int y = int(std::floor(north)); y >= int(std::floor(south)); --y)
        for (int x = int(std::floor(west)); x <= int(std::floor(east)); ++x)
            names << srtmTileName(y, x);
    return names;
}

}  // namespace tarnwick::flight
