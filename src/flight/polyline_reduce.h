#pragma once
// Polylines reduced to what a chart's pixels can show, so that a page of a
// long flight stays small.  Points are in chart units (one unit one CSS
// pixel at the chart's full width).  Both functions return the indices of
// the points to keep, ascending; the first and the last point and every
// index in `keep` are always among them.

#include <QPointF>

#include <vector>

namespace tarnwick::flight {

// For points whose x never decreases: in each pixel column (x from k to
// k + 1) the first and the last point and those of the lowest and the
// highest y.  What is drawn covers exactly the pixels the whole polyline
// covers; at most four points a column plus `keep` remain.
std::vector<int> columnExtremes(const std::vector<QPointF>& points, const std::vector<int>& keep);

// For any polyline: Douglas–Peucker with `tolerance` (in chart units), run
// on each stretch between two kept points, so that every dropped point lies
// within `tolerance` of the drawn segment that replaces it.
std::vector<int> douglasPeucker(const std::vector<QPointF>& points, double tolerance,
                                const std::vector<int>& keep);

}  // namespace tarnwick::flight
