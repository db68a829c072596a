#pragma once
// A terrain model of one raster or a folder of tiles, opened once for a run:
// each tile described once (its size, georeference, extent in WGS84 degrees)
// and indexed by the 1° cells its extent touches, so that a look-up reads
// only the tiles that hold the place, however many the folder has.  Where
// tiles overlap, the one later in name order wins, as in a GDAL mosaic.

#include "flight/landing/terrain_model.h"
#include "terrain/dem_raster.h"

#include <unordered_map>
#include <vector>

namespace tarnwick::terrain {

class TerrainTiles final : public flight::TerrainModel {
public:
    // `path`: a raster file or a folder of tiles, as the file system's bytes.
    explicit TerrainTiles(const QByteArray& path);

    QString failure() const override { return failure_; }
    QStringList messages() const override { return messages_; }
    std::unique_ptr<flight::TerrainLookup> lookup() const override;

    const std::vector<DemTile>& tiles() const { return tiles_; }
    // The tiles whose extent holds (lat, lon), last in name order first.
    std::vector<int> tilesAt(double lat, double lon) const;

private:
    std::vector<DemTile> tiles_;
    std::unordered_map<int, std::vector<int>> cells_;  // 1° cell -> tiles touching it, in name order
    std::vector<int> wide_;                             // tiles over too many cells to list, checked everywhere
    QString failure_;
    QStringList messages_;
    void index(int tile);
};

}  // namespace tarnwick::terrain
