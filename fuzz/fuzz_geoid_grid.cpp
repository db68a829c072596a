// The geoid grid reader (PROJ's .gtx layout) on any bytes: a header that
// declares more cells than there are is refused before a cell is read, and
// a look-up anywhere reads only inside the bytes (AddressSanitizer checks).

#include "flight/landing/gtx_grid.h"
#include "fuzz_support.h"

#include <cmath>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A copy of exactly `size` bytes, so that a read past them is caught.
    std::vector<unsigned char> bytes(data, data + size);
    const tarnwick::flight::GtxGrid grid = tarnwick::flight::GtxGrid::view(bytes.data(), bytes.size());
    if (grid.empty())
        return 0;
    FUZZ_CHECK(size >= 40);
    for (double lat = -90.0; lat <= 90.0; lat += 7.3)
        for (double lon = -400.0; lon <= 400.0; lon += 11.9) {
            const double v = grid.bilinear(lat, lon);
            FUZZ_CHECK(std::isnan(v) || std::isfinite(v));
        }
    grid.bilinear(NAN, 0.0);
    grid.bilinear(0.0, INFINITY);
    return 0;
}
