#!/usr/bin/env python3
"""How the wind's speed changes below a height it was measured at, on real
flights: each flight is written as GPX 1.1 by tarnwick-convert (heights above
sea level), each leg (up to the highest fix, down from it) is cut into 500 m
layers, each layer's wind is the mean of the velocities of fixes five apart
(no more than 60 s apart, under 100 m/s), and every layer with a wind of
2 m/s or more is compared with each layer below it on the same leg.  Prints
the median ratio of the lower layer's speed to the upper one's, by the upper
layer's height and the depth between them, beside the median of z / z_r and
of the surface layer's power law (z / z_r)^(1/7) over the same pairs
(flight/landing/wind_layers.h, windBelowMeasured).
Usage: bench/wind_shape.py build/src/cli/tarnwick-convert FILE_OR_FOLDER...
"""
import math
import os
import re
import statistics
import subprocess
import sys
import tempfile
from collections import defaultdict
from datetime import datetime

EARTH_RADIUS_M = 6371008.8
LAYER_M = 500.0
POINT = re.compile(r'<trkpt lat="([-\d.]+)" lon="([-\d.]+)">\s*<ele>([-\d.]+)</ele>\s*<time>([^<]+)</time>')


def flight_files(arguments):
    for a in arguments:
        if os.path.isdir(a):
            for root, _, names in sorted(os.walk(a)):
                for n in sorted(names):
                    if n.endswith((".log", ".csv", ".json", ".json.gz", ".ndjson")):
                        yield os.path.join(root, n)
        else:
            yield a


def track(converter, path, folder):
    out = os.path.join(folder, "flight.gpx")
    done = subprocess.run([converter, "-q", "--format", "gpx11", "-o", out, path], capture_output=True)
    if done.returncode != 0:
        return []
    with open(out, encoding="utf-8") as f:
        text = f.read()
    points = []
    for m in POINT.finditer(text):
        t = datetime.fromisoformat(m.group(4).replace("Z", "+00:00")).timestamp()
        points.append((t, float(m.group(1)), float(m.group(2)), float(m.group(3))))
    return points


def layer_winds(leg):
    samples = defaultdict(list)
    for a, b in zip(leg[::5], leg[5::5]):
        seconds = b[0] - a[0]
        if not 0 < seconds <= 60:
            continue
        east = math.radians(b[2] - a[2]) * math.cos(math.radians(a[1])) * EARTH_RADIUS_M / seconds
        north = math.radians(b[1] - a[1]) * EARTH_RADIUS_M / seconds
        if math.hypot(east, north) > 100:
            continue
        samples[int(((a[3] + b[3]) / 2) // LAYER_M)].append((east, north))
    return {k: (sum(e for e, _ in v) / len(v), sum(n for _, n in v) / len(v)) for k, v in samples.items() if len(v) >= 2}


def band(value_m, edges, names):
    for edge, name in zip(edges, names):
        if value_m < edge:
            return name
    return names[-1]


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    converter = sys.argv[1]
    ratios = defaultdict(list)
    flights = 0
    with tempfile.TemporaryDirectory() as folder:
        for path in flight_files(sys.argv[2:]):
            points = track(converter, path, folder)
            if len(points) < 100:
                continue
            flights += 1
            top = max(range(len(points)), key=lambda i: points[i][3])
            for leg in (points[:top], points[top:]):
                winds = layer_winds(leg)
                for upper, (ue, un) in winds.items():
                    speed = math.hypot(ue, un)
                    if speed < 2:
                        continue
                    z_r = (upper + 0.5) * LAYER_M
                    for lower, (le, ln) in winds.items():
                        if lower >= upper:
                            continue
                        z = (lower + 0.5) * LAYER_M
                        key = (band(z_r, (3000, 6000, 10000, 15000), ("under 3 km", "3-6 km", "6-10 km", "10-15 km", "15 km and more")),
                               band(z_r - z, (1000, 3000, 6000), ("under 1 km", "1-3 km", "3-6 km", "6 km and more")))
                        ratios[key].append((math.hypot(le, ln) / speed, z / z_r, (z / z_r) ** (1 / 7)))
    print(f"{flights} flights; median speed below / speed at the layer above (pairs; z / z_r; (z / z_r)^(1/7))")
    heights = ("under 3 km", "3-6 km", "6-10 km", "10-15 km", "15 km and more")
    depths = ("under 1 km", "1-3 km", "3-6 km", "6 km and more")
    for key in sorted(ratios, key=lambda k: (heights.index(k[0]), depths.index(k[1]))):
        v = ratios[key]
        print(f"measured at {key[0]:>15}, {key[1]:>13} below: {statistics.median(r for r, _, _ in v):.2f} "
              f"({len(v)}; {statistics.median(x for _, x, _ in v):.2f}; {statistics.median(p for _, _, p in v):.2f})")


if __name__ == "__main__":
    main()
