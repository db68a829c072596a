#pragma once
// One definition of a quantile for every figure of a flight: the value at
// fraction q (0 to 1) of the values in ascending order, linear between
// ranks (Hyndman and Fan 1996, type 7; the default of R and NumPy): rank
// q (n − 1) counted from 0.  The median of an even count is the mean of the
// two middle values.  NaN when there are none.

#include <utility>
#include <vector>

namespace tarnwick::flight {

double quantile(std::vector<double> values, double q);

inline double median(std::vector<double> values) { return quantile(std::move(values), 0.5); }

}  // namespace tarnwick::flight
