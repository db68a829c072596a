#include "flight/landing/gtx_grid.h"

#include "flight/bilinear_sample.h"
#include "io/system_error.h"

#include <QFile>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace tarnwick::flight {

namespace {

constexpr std::size_t headerBytes = 40;
constexpr float noValue = -88.8888f;

std::uint64_t bigEndian(const unsigned char* p, int bytes)
{
    std::uint64_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v = (v << 8) | p[i];
    return v;
}

double doubleAt(const unsigned char* p)
{
    const std::uint64_t bits = bigEndian(p, 8);
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

float floatAt(const unsigned char* p)
{
    const auto bits = std::uint32_t(bigEndian(p, 4));
    float v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

std::int32_t intAt(const unsigned char* p) { return std::int32_t(std::uint32_t(bigEndian(p, 4))); }

}  // namespace

GtxGrid GtxGrid::view(const unsigned char* bytes, std::size_t size, QString* why)
{
    const auto refuse = [why](const QString& reason) {
        if (why)
            *why = reason;
        return GtxGrid();
    };
    if (!bytes || size < headerBytes)
        return refuse(QStringLiteral("shorter than a grid's header"));
    GtxGrid g;
    g.southLat_ = doubleAt(bytes);
    g.westLon_ = doubleAt(bytes + 8);
    g.dLat_ = doubleAt(bytes + 16);
    g.dLon_ = doubleAt(bytes + 24);
    g.rows_ = intAt(bytes + 32);
    g.columns_ = intAt(bytes + 36);
    if (!(std::fabs(g.southLat_) <= 90.0 && std::fabs(g.westLon_) <= 360.0 && g.dLat_ > 0.0 && g.dLat_ <= 180.0
          && g.dLon_ > 0.0 && g.dLon_ <= 360.0))
        return refuse(QStringLiteral("its header holds no grid of degrees"));
    if (g.rows_ < 1 || g.columns_ < 1)
        return refuse(QStringLiteral("its header declares %1 \u00d7 %2 cells").arg(g.rows_).arg(g.columns_));
    // Both counts are below 2^31, so the product fits in 64 bits.
    const std::uint64_t cellBytes = std::uint64_t(g.rows_) * std::uint64_t(g.columns_) * 4u;
    if (cellBytes > size - headerBytes)
        return refuse(QStringLiteral("its header declares %1 \u00d7 %2 cells, more than its %3 bytes hold")
                          .arg(g.rows_)
                          .arg(g.columns_)
                          .arg(qulonglong(size)));
    g.cells_ = bytes + headerBytes;
    g.wraps_ = std::fabs(g.dLon_ * double(g.columns_) - 360.0) < 1e-6;
    return g;
}

double GtxGrid::at(long column, long row) const
{
    if (wraps_)
        column = ((column % columns_) + columns_) % columns_;
    if (column < 0 || row < 0 || column >= columns_ || row >= rows_)
        return std::numeric_limits<double>::quiet_NaN();
    const float v = floatAt(cells_ + 4 * (std::size_t(row) * std::size_t(columns_) + std::size_t(column)));
    return v == noValue || !std::isfinite(v) ? std::numeric_limits<double>::quiet_NaN() : double(v);
}

double GtxGrid::bilinear(double lat, double lon) const
{
    if (empty() || !std::isfinite(lat) || !std::isfinite(lon))
        return std::numeric_limits<double>::quiet_NaN();
    // Longitude taken from the grid's west edge, within one turn.
    double east = std::fmod(lon - westLon_, 360.0);
    if (east < -0.5 * dLon_)
        east += 360.0;
    // Cell-centre coordinates: (0, 0) is the centre of the south-west cell.
    const double x = east / dLon_;
    const double y = (lat - southLat_) / dLat_;
    if (y < -0.5 || y > double(rows_) - 0.5 || (!wraps_ && x > double(columns_) - 0.5))
        return std::numeric_limits<double>::quiet_NaN();
    // Beyond the first and last rows (and columns, unless they wrap) the edge's posts.
    return bilinearSample(x, y, [&](long column, long row) {
        return at(wraps_ ? column : std::clamp(column, 0L, columns_ - 1), std::clamp(row, 0L, rows_ - 1));
    });
}

GtxFile::GtxFile(const QString& path)
{
    if (path.isEmpty()) {
        failure_ = QStringLiteral("no grid named");
        return;
    }
    // O_NONBLOCK: opening a named pipe must not wait for a writer.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        failure_ = systemErrorText(errno);
        return;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        failure_ = systemErrorText(errno);
    } else if (!S_ISREG(st.st_mode)) {
        failure_ = QStringLiteral("not a regular file");
    } else if (std::uint64_t(st.st_size) < headerBytes) {
        failure_ = QStringLiteral("shorter than a grid's header");
    } else {
        size_ = std::size_t(st.st_size);
        void* map = ::mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, fd, 0);
        if (map == MAP_FAILED)
            failure_ = systemErrorText(errno);
        else
            map_ = map;
    }
    ::close(fd);
    if (map_) {
        grid_ = GtxGrid::view(static_cast<const unsigned char*>(map_), size_, &failure_);
        if (grid_.empty()) {
            ::munmap(map_, size_);
            map_ = nullptr;
        }
    }
}

GtxFile::~GtxFile()
{
    if (map_)
        ::munmap(map_, size_);
}

}  // namespace tarnwick::flight
