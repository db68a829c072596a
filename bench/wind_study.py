#!/usr/bin/env python3
"""The winds below the cut, per height band and candidate: reads the lines
TARNWICK_WIND_STUDY=1 tarnwick-convert --landing-replay -q -r FOLDER writes on
stderr (landing_replay.cpp, windStudy) and prints
 - the median vector error (m/s, weighted by seconds) per band of depth below
   the cut and of height above the end, per candidate;
 - per candidate, the wind's own miss over the true fall (error/drift median
   and 90th percentile over cuts drifting >= 1 km, 90th percentile miss of
   the shorter ones), with leave-one-flight-out: the candidate chosen on the
   other flights, judged on the one left out;
 - the short cuts: the estimate's miss against the wind's own miss and the
   time error.
Usage: TARNWICK_WIND_STUDY=1 tarnwick-convert --landing-replay -q -r DIR 2>&1 >/dev/null | bench/wind_study.py
"""
import sys
from collections import defaultdict


def quantile(values, q):
    v = sorted(values)
    if not v:
        return float("nan")
    at = q * (len(v) - 1)
    lo = int(at)
    hi = min(lo + 1, len(v) - 1)
    return v[lo] + (v[hi] - v[lo]) * (at - lo)


def weighted_median(pairs):
    pairs = sorted(pairs)
    total = sum(w for _, w in pairs)
    run = 0.0
    for value, w in pairs:
        run += w
        if run >= total / 2:
            return value
    return float("nan")


DEPTH = [(0, 1), (1, 3), (3, 6), (6, 15)]
AGL = [(0, 0.5), (0.5, 1), (1, 3), (3, 30)]

bands = defaultdict(list)  # (candidate, kind, band) -> [(error, seconds)]
cuts = defaultdict(dict)  # candidate -> (flight, cut) -> (drift, windMiss, timeError, estimateError)
order = []
for line in sys.stdin:
    f = line.split()
    if not f or f[0] not in "WC":
        continue
    if f[0] == "W":
        _, flight, cut, cand, depth, agl, err, sec = f
        depth, agl, err, sec = float(depth), float(agl), float(err), float(sec)
        for lo, hi in DEPTH:
            if lo <= depth < hi:
                bands[(cand, "depth", (lo, hi))].append((err, sec))
        for lo, hi in AGL:
            if lo <= agl < hi:
                bands[(cand, "agl", (lo, hi))].append((err, sec))
    else:
        _, flight, cut, cand, drift, miss, terr, eerr = f[:8]
        if cand not in order:
            order.append(cand)
        cuts[cand][(flight, cut)] = tuple(float(x) for x in (drift, miss, terr, eerr))

print("median vector error, m/s (seconds-weighted), per band")
head = "%-11s" % "candidate" + "".join("%9s" % ("d%g-%g" % b) for b in DEPTH) + "".join("%9s" % ("h%g-%g" % b) for b in AGL)
print(head)
for cand in order:
    row = "%-11s" % cand
    for kind, bs in (("depth", DEPTH), ("agl", AGL)):
        for b in bs:
            row += "%9.2f" % weighted_median(bands[(cand, kind, b)])
    print(row)


def figures(table, keys):
    long_share = [table[k][1] / table[k][0] for k in keys if table[k][0] >= 1000]
    short_miss = [table[k][1] for k in keys if table[k][0] < 1000]
    return quantile(long_share, 0.5), quantile(long_share, 0.9), quantile(short_miss, 0.9)


keys = sorted(cuts[order[0]])
flights = sorted({k[0] for k in keys})
print("\nthe wind's own miss over the true fall (all %d cuts, %d flights)" % (len(keys), len(flights)))
print("%-11s %8s %8s %12s" % ("candidate", "median", "p90", "short p90 m"))
for cand in order:
    m, p, s = figures(cuts[cand], keys)
    print("%-11s %8.3f %8.3f %12.0f" % (cand, m, p, s))

# Leave one flight out: the candidate with the best median+p90 on the others.
print("\nleave one flight out (chosen on the others by median + p90):")
chosen = defaultdict(int)
held_out = {}
for out in flights:
    rest = [k for k in keys if k[0] != out]
    best = min(order, key=lambda c: sum(figures(cuts[c], rest)[:2]))
    chosen[best] += 1
    for k in keys:
        if k[0] == out:
            held_out[k] = cuts[best][k]
    if len(flights) <= 20:
        print("  without flight %2d: %-10s median %.3f p90 %.3f" % (flights.index(out), best, *figures(cuts[best], rest)[:2]))
m, p, s = figures(held_out, keys)
print("held-out cuts: median %.3f p90 %.3f short p90 %.0f m; chosen %s" % (m, p, s, dict(chosen)))

own = "kept" if "kept" in cuts else "today"
print("\nshort cuts (drift < 1 km): estimate miss vs the wind's own miss (%s) and time error" % own)
for k in keys[:200]:
    d, miss, terr, eerr = cuts[own][k]
    if d < 1000:
        print("  flight %2d cut %3s km: drift %5.0f m  estimate miss %5.0f m  wind's miss %5.0f m  time error %+6.0f s"
              % (flights.index(k[0]), k[1], d, eerr, miss, terr))
