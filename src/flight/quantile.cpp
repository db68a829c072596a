#include "flight/quantile.h"

#include <algorithm>
#include <limits>

namespace tarnwick::flight {

double quantile(std::vector<double> values, double q)
{
    if (values.empty())
        return std::numeric_limits<double>::quiet_NaN();
    const double at = q * double(values.size() - 1);
    const std::size_t below = std::size_t(at);
    const auto nth = values.begin() + std::ptrdiff_t(below);
    std::nth_element(values.begin(), nth, values.end());
    const double low = *nth;
    if (below + 1 >= values.size())
        return low;
    const double high = *std::min_element(nth + 1, values.end());  // the next in order
    return low + (high - low) * (at - double(below));
}

}  // namespace tarnwick::flight
