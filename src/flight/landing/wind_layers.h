#pragma once
// The winds a flight measured: the sonde drifts with the air, so each pair of
// fixes (flight/landing/fix_pairs.h) gives the wind at its height.  They are
// averaged per layer of layerThicknessM, apart for the way up and the way
// down, and a profile for the fall is made of them.
//
// Layers of 250 m: thin enough to follow the shear of a sounding (the wind
// turns and strengthens over a few hundred metres near the ground and the
// jet), thick enough that each holds 50 s of a 5 m/s ascent, some 5 pairs a
// 10 s span apart, to average the noise of the positions.
//
// Weights.  Within a leg a sample weighs exp(-age / windAgeS) *
// exp(-distance / windDistanceM), its age and distance taken from the last fix
// (recent and near air counts more; it matters where a leg crosses a layer
// twice).  Below the last fix only the ascent measured the air, hours before
// and kilometres away; the descent measured it above, now and here.  Where
// both measured a layer, their difference is what changed since; weighed by
// nearness to the last fix (exp(-height above it / changeNearM)) it is added
// to the ascent's winds all the way down.  Below the lowest layer measured,
// the lowest layer's wind; between two measured layers, the straight line.
//
// These were tuned with --landing-replay on generated flights (README, "How
// good is the landing estimate"): the change carried down whole beat one
// fading over 5 km below the last fix (median error 14 % of the drift against
// 32 %); weighing the layers within 500 m most beat 2 km (17 %), 1 km (15 %)
// and a single layer (14 %, but 112 m against 74 m on short falls).  The
// samples are pairs of fixes end to end (flight/landing/fix_pairs.h): the
// same drift as overlapping pairs, a tenth of the work.
//
// Measured again on real flights (11 flights, 61 cuts 1-15 km above their
// end; error / drift over the cuts that drifted 1 km or more, median and
// 90th percentile; with the fall speed's line in height, at the time taking
// a slope of -0.12 m/s per km over spans too short to fit, since dropped:
// the kept row gives 0.27 and 0.77 without it):
//   the ascent's winds alone                        0.28  1.29
//   ascent + the change, fading over 1 km below     0.31  1.25
//   ... fading over 3 km                            0.26  1.20
//   ... fading over 8 km                            0.22  1.15
//   ... carried down whole                          0.26  1.09
//   ... and beyond the heights the ascent measured,
//       the descent's own lowest winds (kept)       0.27  0.80
// Fading helps the median of the real cuts a little at 8 km but costs the
// generated flights (0.10 to 0.21): no fading wins on both, so the change is
// carried whole.  What won clearly is the last row: a flight first heard high
// up (at 7, 13 or 29 km in three of the real flights) has no ascent wind
// below, and its nearest ascent layer, kilometres above, is a worse guess for
// the air under the last fix than the wind the descent measured at the last
// fix (persistence).  So below (or above) the heights the ascent measured,
// by more than a layer, the wind is the nearer of the ascent's nearest layer
// (with the change) and the descent's nearest layer.

#include "flight/flight.h"
#include "flight/landing/local_offset.h"

#include <vector>

namespace tarnwick::flight {

constexpr double layerThicknessM = 250.0;
constexpr double windAgeS = 3 * 3600.0;
constexpr double windDistanceM = 100'000.0;
constexpr double changeNearM = 500.0;

struct WindLayer {
    double eastMps = 0.0;
    double northMps = 0.0;
    double weight = 0.0;  // 0: nothing measured in this layer
};

// Winds per layer: layers[k] spans [baseM + k * layerThicknessM, + layerThicknessM).
struct WindLayers {
    double baseM = 0.0;
    std::vector<WindLayer> layers;
};

// The winds of the way up (fixes [0, burst]) and of the way down (fixes
// [burst, last]); `last` is the fix the weights are taken from.  Without a
// burst (burst < 0) all is way up.
struct FlightWinds {
    WindLayers ascent;
    WindLayers descent;
};
FlightWinds measureWinds(const std::vector<Fix>& fixes, int burst, int last);

// Which measurements a wind profile uses.
enum class WindChoice {
    Blended,      // the ascent's winds, mended by what the descent found changed
    AscentOnly,   // the way up alone
    DescentOnly,  // the way down alone: the change it found in its lowest layer, the latest it measured
};

// Both legs in one, each layer the weighed mean of both: for carrying the
// first fix down to the launch by the lowest layers measured either way.
WindLayers mergedLegs(const FlightWinds& winds);

// The wind a sonde falling from `fromAltitudeM` meets on its way down.
class WindProfile {
public:
    WindProfile(const FlightWinds& winds, WindChoice choice, double fromAltitudeM);
    // m/s at `altitudeM`; a calm when nothing was measured.
    OffsetM at(double altitudeM) const;

private:
    const WindLayers* main_ = nullptr;
    const WindLayers* descent_ = nullptr;
    OffsetM change_;
};

// The wind of `layers` at `altitudeM` (see above); false when none was measured.
bool layerWindMps(const WindLayers& layers, double altitudeM, OffsetM& wind);
// The same; `outsideM` the height from `altitudeM` to the nearest layer
// measured when it lies beyond all of them, else 0.
bool layerWindMps(const WindLayers& layers, double altitudeM, OffsetM& wind, double* outsideM);

}  // namespace tarnwick::flight
