#include "terrain/terrain_tiles.h"

#include "flight/longitude.h"
#include "terrain/gdal_setup.h"

#include <QFile>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

namespace tarnwick::terrain {

namespace {

constexpr int widestIndexedCells = 4096;

int cellKey(int latCell, int lonCell)
{
    return (latCell + 90) * 360 + (((lonCell % 360) + 360) % 360);
}

bool holds(const DemTile& tile, double lat, double lon)
{
    if (!(lat >= tile.south && lat <= tile.north))
        return false;
    // The extent may reach beyond ±180°: try the place a turn either way.
    for (double turn : {0.0, -360.0, 360.0})
        if (lon + turn >= tile.west && lon + turn <= tile.east)
            return true;
    return false;
}

class TileLookup final : public flight::TerrainLookup {
public:
    explicit TileLookup(const TerrainTiles& model) : model_(model) {}

    double heightM(double lat, double lon) const override
    {
        if (!std::isfinite(lat) || !std::isfinite(lon))
            return std::numeric_limits<double>::quiet_NaN();
        lon = flight::wrappedLongitudeDeg(lon);
        const CaughtGdalMessages caught(messages_);
        for (int index : model_.tilesAt(lat, lon)) {
            auto open = opened_.find(index);
            if (open == opened_.end())
                open = opened_.emplace(index, std::make_unique<OpenTile>(model_.tiles()[std::size_t(index)])).first;
            const DemTile& tile = model_.tiles()[std::size_t(index)];
            for (double turn : {0.0, -360.0, 360.0}) {
                if (!(lon + turn >= tile.west && lon + turn <= tile.east))
                    continue;
                const double h = open->second->heightM(lat, lon + turn, problem_);
                if (std::isfinite(h))
                    return h;
            }
        }
        return std::numeric_limits<double>::quiet_NaN();
    }
    QString problem() const override { return problem_; }
    QStringList messages() const override { return messages_.summary(); }

private:
    const TerrainTiles& model_;
    mutable std::map<int, std::unique_ptr<OpenTile>> opened_;
    mutable QString problem_;
    mutable GdalMessages messages_;
};

}  // namespace

TerrainTiles::TerrainTiles(const QByteArray& path)
{
    registerGdal();
    GdalMessages said;
    const CaughtGdalMessages caught(said);
    const QString name = QFile::decodeName(path);
    struct stat st {};
    if (::stat(path.constData(), &st) != 0) {
        failure_ = QStringLiteral("%1 does not exist").arg(name);
        return;
    }
    QList<QByteArray> files;
    if (S_ISDIR(st.st_mode)) {
        files = demTileNames(path);
        if (files.isEmpty()) {
            failure_ = QStringLiteral("no terrain tiles (.hgt, .tif, ...) in %1").arg(name);
            return;
        }
    } else if (S_ISREG(st.st_mode)) {
        files << path;
    } else {
        failure_ = QStringLiteral("%1 is not a regular file").arg(name);
        return;
    }
    QString firstWhy;
    int skipped = 0;
    for (const QByteArray& file : files) {
        QString why;
        std::optional<DemTile> tile = describeTile(file, &why);
        if (!tile) {
            if (firstWhy.isEmpty())
                firstWhy = why;
            ++skipped;
            continue;
        }
        tiles_.push_back(std::move(*tile));
        index(int(tiles_.size()) - 1);
    }
    if (tiles_.empty()) {
        failure_ = files.size() == 1 ? firstWhy : QStringLiteral("none of the %1 tiles in %2 can be read: %3").arg(files.size()).arg(name, firstWhy);
    } else if (skipped > 0) {
        messages_ << QStringLiteral("%1 of %2 tiles left out: %3").arg(skipped).arg(files.size()).arg(firstWhy);
    }
    messages_ << said.summary();
}

void TerrainTiles::index(int tile)
{
    const DemTile& t = tiles_[std::size_t(tile)];
    const double cells = (std::floor(t.north) - std::floor(t.south) + 1) * (std::floor(t.east) - std::floor(t.west) + 1);
    if (!(cells <= widestIndexedCells)) {
        wide_.push_back(tile);
        return;
    }
    for (int lat = int(std::floor(t.south)); lat <= std::min(89, int(std::floor(t.north))); ++lat)
        for (int lon = int(std::floor(t.west)); lon <= int(std::floor(t.east)); ++lon)
            cells_[cellKey(lat, lon)].push_back(tile);
}

std::vector<int> TerrainTiles::tilesAt(double lat, double lon) const
{
    std::vector<int> found;
    if (!(std::fabs(lat) <= 90.0) || !std::isfinite(lon))
        return found;
    // A tile is listed in every cell its extent touches, edges included.
    const auto cell = cells_.find(cellKey(std::min(89, int(std::floor(lat))), int(std::floor(lon))));
    if (cell != cells_.end())
        found = cell->second;
    found.insert(found.end(), wide_.begin(), wide_.end());
    std::sort(found.begin(), found.end(), std::greater<int>());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    found.erase(std::remove_if(found.begin(), found.end(), [&](int i) { return !holds(tiles_[std::size_t(i)], lat, lon); }),
                found.end());
    return found;
}

std::unique_ptr<flight::TerrainLookup> TerrainTiles::lookup() const { return std::make_unique<TileLookup>(*this); }

}  // namespace tarnwick::terrain
