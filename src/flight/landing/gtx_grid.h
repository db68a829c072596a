#pragma once
// A grid in PROJ's .gtx layout (NOAA's vertical datum grids), read in place:
// a 40-byte big-endian header (the south-west cell centre's latitude and
// longitude, the cell size in latitude and in longitude, all doubles in
// degrees; the numbers of rows and of columns, int32), then rows × columns
// big-endian float32 values, the southernmost row first, each row west to
// east.  -88.8888 marks a cell without a value.  Nothing is copied: a value
// is read from the bytes when it is asked for.

#include <QString>

#include <cstddef>

namespace tarnwick::flight {

class GtxGrid {
public:
    // The grid held by `bytes` (`size` of them, which must outlive the grid);
    // an empty grid, with `why` set, when the header is not a grid's or
    // declares more cells than the bytes hold.
    static GtxGrid view(const unsigned char* bytes, std::size_t size, QString* why = nullptr);

    bool empty() const { return cells_ == nullptr; }

    // The value at (lat, lon), degrees, interpolated between the four nearest
    // cell centres; NaN outside the grid, beside a cell without a value, or
    // when empty.  A grid that spans the globe wraps in longitude; the half
    // cell beyond an edge takes the edge's value.
    double bilinear(double lat, double lon) const;

private:
    const unsigned char* cells_ = nullptr;
    double southLat_ = 0.0, westLon_ = 0.0, dLat_ = 0.0, dLon_ = 0.0;
    long rows_ = 0, columns_ = 0;
    bool wraps_ = false;
    double at(long column, long row) const;
};

// A .gtx file mapped into memory, read only where looked up.  Opened without
// waiting: anything but a regular file (a named pipe, a device) is refused
// before it is read, and the declared size is checked against the file's
// length before a cell is touched.
class GtxFile {
public:
    explicit GtxFile(const QString& path);
    ~GtxFile();
    GtxFile(const GtxFile&) = delete;
    GtxFile& operator=(const GtxFile&) = delete;

    const GtxGrid& grid() const { return grid_; }
    QString failure() const { return failure_; }  // why the grid is empty

private:
    void* map_ = nullptr;
    std::size_t size_ = 0;
    GtxGrid grid_;
    QString failure_;
};

}  // namespace tarnwick::flight
