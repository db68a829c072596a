#pragma once
// Bilinear interpolation on a grid of posts, the one sampler of the geoid
// grid (landing/gtx_grid.h) and the terrain tiles (terrain/dem_raster.cpp).
// Inline, so that the terrain module uses it unlinked.

#include <cmath>

namespace tarnwick::flight {

// The value at (x, y) in post units (post (c, r) at x = c, y = r) from the
// four posts around it: post(c, r) for whole c and r gives a post's value,
// and decides what lies beyond the grid's edges (clamped, wrapped, NaN).
template <class Post>
double bilinearSample(double x, double y, const Post& post)
{
    const double cx = std::floor(x), ry = std::floor(y);
    const long c = long(cx), r = long(ry);
    const double fx = x - cx, fy = y - ry;
    const double first = post(c, r) * (1 - fx) + post(c + 1, r) * fx;
    const double second = post(c, r + 1) * (1 - fx) + post(c + 1, r + 1) * fx;
    return first * (1 - fy) + second * fy;
}

}  // namespace tarnwick::flight
