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
// twice).
//
// The profile a falling sonde meets (WindProfile):
//  - below the last fix only the ascent measured the air, hours before and
//    kilometres away; the descent measured it above, now and here.  Where
//    both measured a layer, their difference is what changed since; weighed
//    by nearness to the last fix (exp(-height above it / changeNearM)) it is
//    added to the ascent's winds below, fading with the depth under the last
//    fix (exp(-depth / changeFadeM));
//  - between two measured layers, the straight line;
//  - below (or above) the heights the ascent measured, by more than a layer,
//    the nearer of the ascent's nearest layer (with the change) and the
//    descent's nearest layer;
//  - below the lowest height either leg measured, the wind weakens towards
//    the ground (windBelowMeasured, further down; the search radius also
//    tries it held as measured, flight/landing/landing_estimate.h).
//
// How that was chosen.  The figures are --landing-replay's (cuts 1-15 km
// above each flight's last fix; error / drift over the cuts that drifted
// 1 km or more, median and 90th percentile; README, "How good is the landing
// estimate") and the wind study's (TARNWICK_WIND_STUDY=1 --landing-replay,
// bench/wind_study.py: each candidate wind below a cut against the winds the
// descent after the cut met).  Each row was measured on the code of its day;
// rows of one table differ in the one thing they name.
//
// 1. On generated flights, first.  The change carried down whole beat one
//    fading over 5 km below the last fix (median error 14 % of the drift
//    against 32 %); weighing the layers within 500 m most beat 2 km (17 %),
//    1 km (15 %) and a single layer (14 %, but 112 m against 74 m on short
//    falls).  The samples are pairs of fixes end to end
//    (flight/landing/fix_pairs.h): the same drift as overlapping pairs, a
//    tenth of the work.
//
// 2. On 11 European flights (61 cuts), the fall speed at the time taking a
//    slope of -0.12 m/s per km over spans too short to fit:
//      the ascent's winds alone                        0.28  1.29
//      ascent + the change, fading over 1 km below     0.31  1.25
//      ... fading over 3 km                            0.26  1.20
//      ... fading over 8 km                            0.22  1.15
//      ... carried down whole                          0.26  1.09
//      ... and beyond the heights the ascent measured,
//          the descent's own lowest winds (kept)       0.27  0.80
//    The last row won clearly: a flight first heard high up (at 7, 13 or
//    29 km in three of them) has no ascent wind below, and its nearest
//    ascent layer, kilometres above, is a worse guess for the air under the
//    last fix than the wind the descent measured at the last fix
//    (persistence).  Fading helped the median a little at 8 km but cost the
//    generated flights (0.10 to 0.21), so the change was still carried
//    whole.
//    Per height band, the wind study's median vector error in m/s, weighted
//    by the seconds spent, by depth below the cut, and each candidate's own
//    miss over the true fall (the real fall time, so the wind's part alone)
//    as a part of the drift:
//                                0-1 km  1-3  3-6  6-15  h<0.5 km  miss: median  p90
//      real (11 flights, 61 cuts)
//      ascent alone               2.90  3.47  3.07  2.88   4.63        0.21  0.64
//      + change whole (then kept) 2.41  3.78  3.56  3.34   4.53        0.24  0.67
//      + change fading, 1 km      2.43  3.47  3.07  2.88   4.45        0.23  0.56
//      ... 2 km                   2.44  3.48  3.10  2.89   4.47        0.23  0.54
//      ... 4 km                   2.43  3.52  3.15  2.96   4.37        0.20  0.57
//      descent's wind persisted   2.87  6.66 13.12 12.04   8.03        0.56  1.29
//      blend with persisted, 2 km 2.60  3.89  3.31  3.29   4.58        0.26  0.64
//      ascent turned and scaled   2.80  3.46  3.18  3.27   4.26        0.22  0.57
//        (complex ratio descent/ascent over the layers both crossed)
//      change scaled by the time  2.39  3.84  3.71  3.65   4.57        0.24  0.68
//        since the ascent passed each height over that at the cut
//      + change whole, weakening  2.28  3.43  3.40  3.21   5.17        0.19  0.45
//        below the lowest height measured (windBelowMeasured, towards sea
//        level as in the replay; the short cuts' 90th percentile miss 475 m)
//      the same, the change fading over 1, 2 or 4 km: 0.18/0.46, 0.18/0.43,
//        0.18/0.46 (short cuts 469-471 m); generated 0.44/0.92, 0.35/0.80,
//        0.26/0.62 against 0.10/0.25 with the change whole
//      generated (100 flights, 600 cuts)
//      + change whole             0.51  0.60  0.87  1.54   0.86        0.10  0.25
//      + change fading, 2 km      0.87  1.89  2.50  3.03   2.61        0.34  0.78
//      ... 4 km                   0.69  1.36  2.09  2.89   2.09        0.26  0.62
//      change scaled by the time  0.50  0.52  0.61  0.87   0.65        0.06  0.17
//    (the generator changes its winds alike at every height at a steady
//    rate, so the time-scaled change suits it; real air does not follow
//    it.)  On real air the change found at the last fix holds for the first
//    km below it and no further: deeper, the ascent's own wind is as good or
//    better.  Yet on these flights the best candidates differed by
//    0.01-0.05 of the drift, within what one flight moves them (leaving
//    each flight out in turn the choice was fading over 2 km in 8 of 11,
//    its held-out cuts 0.23 and 0.64), and in the replay itself (with the
//    fitted fall) fading over 2, 4 and 8 km gave 0.29/0.72, 0.29/0.77 and
//    0.26/0.77 against 0.27/0.77 whole, while it cost the generated flights
//    0.10/0.26 to 0.38/0.83, 0.29/0.65 and 0.20/0.51.  No candidate won
//    overall, and the change stayed whole.  What bounds the real estimate is
//    the wind near the ground: some 4.5 m/s off in the lowest 500 m whatever
//    the candidate.
//
// 3. Fading kept, on flights from another climate.  The public auto_rx logs
//    of RS41s launched from Hanoi in July 2026 (GitHub hieuha/LazyMapHUD,
//    scripts/fixtures; six heard falling, 32 cuts) favour the ascent's own
//    winds far below the last fix: the wind study's miss over the true
//    fall, median / 90th percentile, is 0.03 / 0.14 for the ascent alone,
//    0.04-0.07 / 0.14-0.15 with the change fading over 1-4 km, and 0.12 /
//    0.27 with the change carried whole.  With the whole estimate (the
//    median, the 90th percentile, the short cuts' miss, the median error
//    against dead reckoning's):
//                          European (61 cuts)        Hanoi (32 cuts)          generated
//      change whole          0.23 0.52 0.52 km 0.34    0.13 0.34 1.18 km 0.20   0.10 0.27
//      fading over 1 km      0.25 0.51 0.51 km 0.38    0.07 0.33 0.96 km 0.13   0.46 0.99
//      ... 2 km              0.24 0.49 0.51 km 0.35    0.07 0.32 1.03 km 0.15   0.38 0.84
//      ... 4 km (kept)       0.24 0.47 0.51 km 0.34    0.08 0.30 1.09 km 0.16   0.28 0.66
//      ... 8 km              0.24 0.50 0.52 km 0.32    0.09 0.27 1.13 km 0.18   0.21 0.52
//    Over the 17 real flights together (93 cuts) the medians and 90th
//    percentiles are 0.20 / 0.50 whole and 0.19 / 0.45 fading over 4 km;
//    leaving each flight out in turn and choosing among these on the other
//    16 picks 4 km for 11 of them, 2 km for 5 and 8 km for one, never the
//    whole change, and the cuts of the flights left out give 0.195 / 0.48
//    against 0.20 / 0.50.  Cut below their bursts, the European flights go
//    from 0.32 / 0.95 to 0.28 / 0.90 and the Hanoi ones from 0.34 / 0.64 to
//    0.32 / 0.60.  The generated flights lose: their generator changes the
//    winds alike at every height, which neither real set does.
//
// 4. The layers and the nearness, chosen on generated flights (1.), checked
//    on the real ones with the fading kept: 18 flights, 98 cuts (the 11
//    European, the six from Hanoi and a seventh, hieuha/LazyVlogRecorder
//    scripts/, launched there on 8 July 2026); the median, the 90th
//    percentile and the short cuts' 90th percentile miss, as the replay's
//    summary line gives them over all 18:
//      layers of 125 m                    0.19  0.47  0.63 km
//      layers of 250 m (kept)             0.19  0.46  0.64 km
//      layers of 500 m                    0.19  0.48  0.72 km
//      the change weighed within 250 m    0.17  0.53  0.66 km
//      ... within 500 m (kept)            0.19  0.46  0.64 km
//      ... within 1 km                    0.20  0.49  0.64 km
//      ... within 2 km                    0.19  0.51  0.69 km
//    Leaving each flight out in turn and choosing on the other 17 (by the
//    median plus the 90th percentile), the kept 250 m and 500 m are chosen
//    for 16 of the 18 in either table.

#include "flight/flight.h"
#include "flight/landing/local_offset.h"

#include <vector>

namespace tarnwick::flight {

constexpr double layerThicknessM = 250.0;
constexpr double windAgeS = 3 * 3600.0;
constexpr double windDistanceM = 100'000.0;
constexpr double changeNearM = 500.0;
constexpr double changeFadeM = 4000.0;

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

// Below the lowest height either leg measured a wind (a flight first heard a
// kilometre or more up comes down through air nobody measured), the wind
// weakens towards the ground in proportion to the height over it:
//   u(z) = u(z_r) z / z_r,
// z and z_r above the ground under the sonde, z_r the lowest height measured
// but no higher than unmeasuredWindTopM, z at least unmeasuredWindFloorM;
// the direction is kept.  Mid-latitude winds grow with height through the
// troposphere, from a few m/s near the ground to the jet under the
// tropopause, as the thermal wind has it where the air is colder towards
// the pole (the thermal wind: Holton and Hakim, An Introduction to Dynamic
// Meteorology, 5th ed., 2013); above the tropopause the stratosphere's
// winds are no stronger, so a wind measured there holds down to it.
// The real flights say the same (bench/wind_shape.py): the wind speeds of
// 500 m layers of both legs of the 11 flights over those of the layers above
// them, medians, beside the medians of z / z_r and of the surface layer's
// power law (z / z_r)^(1/7) (neutral air over land, Peterson and Hennessey
// 1978) over the same pairs:
//   measured at      under 1 km below   1-3 km below     3-6 km below     6 km and more
//   under 3 km       0.90 (0.78 0.96)   0.79 (0.43 0.89)
//   3-6 km           0.90 (0.89 0.98)   0.69 (0.65 0.94) 0.48 (0.29 0.84)
//   6-10 km          0.93 (0.94 0.99)   0.79 (0.78 0.97) 0.47 (0.48 0.90) 0.27 (0.21 0.80)
//   10-15 km         1.06 (0.96 0.99)   1.19 (0.86 0.98) 1.06 (0.66 0.94) 0.57 (0.32 0.85)
//   15 km and more   1.00 (0.98 1.00)   1.07 (0.92 0.99) 1.36 (0.82 0.97) 2.10 (0.43 0.89)
// Through the troposphere the speed follows z / z_r closely and falls far
// below the power law, which holds in the lowest hundred metres or so; only
// within the lowest 3 km does it keep more (0.79 where z / z_r gives 0.43),
// and above the tropopause it does not weaken downwards at all.
// Measured with --landing-replay on the real flights (61 cuts of 11
// flights; README, "How good is the landing estimate"), with the change
// carried whole (before 3. above), error / drift over
// the cuts drifting 1 km or more, median and 90th percentile, the short
// cuts' 90th percentile miss, the median error against dead reckoning's and
// the radius holding the end:
//   the wind kept as measured                 0.25  0.72  0.57 km  0.42  83 %
//   the power law (z / z_r)^(1/7)             0.24  0.67  0.54 km  0.42  85 %
//   in proportion to the height (kept)        0.22  0.50  0.52 km  0.34  83 %
//   ... to the height plus 0.25, 0.5 or 1 km  0.23  0.49-0.53  0.48-0.50 km  0.35  85-86 %
//     (u(z_r) (z0 + z) / (z0 + z_r): the lowest 3 km's row above)
//   ... times the power law as well           0.23  0.49  0.50 km  0.34  85 %
//   ... plus 0.5 km, the top at 9, 12, 15 or 40 km: within 0.01 of each other
// The plain proportion is kept: no height to choose, and no worse.
// Each flight left out in turn (kept): 0.20-0.26, 0.48-0.50, 0.47-0.55 km,
// 0.31-0.37, 81-87 % (the power law: 0.23-0.26, 0.60-0.76, 0.42-0.62 km,
// 0.37-0.45, 83-89 %).  The generated flights, heard from the ground, are
// unchanged.  The replay's ground only stops the fall: the end is mostly in
// the air, so the law stands on sea level there (Ground::surfaceM); with it
// on the end, as first measured, the power law gave 0.27/0.63/0.52 km.
// Also tried with it, and not kept (median / 90th percentile / short cuts'
// miss on the real cuts; the generated flights' median):
//   the wind held steady in the lowest 1, 1.5 or 2 km over the ground (a
//   mixed layer) and in proportion above: 0.23/0.56/0.45 km, 0.23/0.56/
//   0.46 km each (the short cuts better, the tail worse; each flight left
//   out 0.45-0.63 at the 90th percentile);
//   the change below the last fix weakening as the wind does, in
//   proportion to the height (or to it plus 2 km): 0.22/0.50/0.51 km
//   (0.22/0.47/0.51 km), generated 0.10 -> 0.34 (0.25);
//   the ascent's winds turned and scaled by the descent's over them (their
//   complex ratio, weighed as the change is), in place of the change or half
//   and half: 0.25/0.53/0.58 km and 0.24/0.50/0.53 km, generated 0.54, 0.32;
//   the descent's wind at the last fix blended in, weighing
//   exp(-depth / 0.25, 0.5, 1 or 2 km): 0.22/0.51/0.59 km, 0.22/0.48/
//   0.64 km, 0.22/0.48/0.72 km, 0.24/0.57/0.73 km, generated 0.11-0.26;
//   the change carried at a half or three quarters of what was found:
//   0.22/0.47/0.55 km and 0.25/0.47/0.50 km, generated 0.36 and 0.22.
// Fading the change below the last fix over 1, 2, 4 or 8 km (with the power
// law) gave 0.26/0.63, 0.27/0.65, 0.26/0.67 and 0.25/0.67 on the real cuts
// and cost the generated flights 0.10 -> 0.46, 0.38, 0.28 and 0.21; before,
// backing the wind 10-30° towards the ground as the Ekman spiral does gained
// nothing that held.
constexpr double unmeasuredWindTopM = 11'000.0;  // the standard atmosphere's tropopause
constexpr double unmeasuredWindFloorM = 10.0;    // the height wind is measured at over land

// `wind` (measured or carried down to `aboveGroundM` over the ground) below
// `lowestAboveGroundM`, the lowest height over the ground a wind was
// measured at; `wind` itself at or above it, or when that height is unknown
// or no higher than unmeasuredWindFloorM.
OffsetM windBelowMeasured(OffsetM wind, double aboveGroundM, double lowestAboveGroundM);

// The bottom of the lowest layer of `layers` with a wind measured (a
// layer's wind holds through it); unknown when none.
double lowestLayerBottomM(const WindLayers& layers);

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
    // The lowest height either leg measured a wind at: the bottom of its
    // lowest layer measured (a layer's wind holds through it); unknown when
    // none.
    double lowestMeasuredM() const;

private:
    const WindLayers* main_ = nullptr;
    const WindLayers* descent_ = nullptr;
    OffsetM change_;
    double fromM_ = 0.0;  // where the fall starts: the change fades below it
};

// The wind of `layers` at `altitudeM` (see above); false when none was measured.
bool layerWindMps(const WindLayers& layers, double altitudeM, OffsetM& wind);
// The same; `outsideM` the height from `altitudeM` to the nearest layer
// measured when it lies beyond all of them, else 0.
bool layerWindMps(const WindLayers& layers, double altitudeM, OffsetM& wind, double* outsideM);

}  // namespace tarnwick::flight
