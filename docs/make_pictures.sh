#!/usr/bin/env bash
# Makes the README's quick-start pictures in docs/ from a flight of the
# generator, with the converter of a build (BUILD_DIR, default build/; it
# needs -DTARNWICK_BENCH=ON for bench/generate_flight):
#   docs/make_pictures.sh
# The page and the season page are screenshots of headless Chromium; the KML
# is drawn from its own coordinates with matplotlib (Debian's
# python3-matplotlib), as a stand-in for Google Earth's view of it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
convert=$build/src/cli/tarnwick-convert
generate=$build/bench/generate_flight
chromium=$(command -v chromium-headless-shell || command -v chromium)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

"$root/docs/quick_start_flight.sh" "$generate"
"$convert" -q --format kml --ground-alt 70 S4130519.log
"$convert" -q --format html --ground-alt 70 S4130519.log

shot() {  # shot PNG WIDTH HEIGHT URL
  "$chromium" --no-sandbox --hide-scrollbars --window-size="$2,$3" --screenshot="$1" "$4" >/dev/null 2>&1
}
shot page.png 900 1000 "file://$work/S4130519.html"

# The Skew-T diagram alone: the page's last section, with the page's style.
/usr/bin/python3 - S4130519.html skewt.html <<'EOF'
import re, sys
page = open(sys.argv[1], encoding="utf-8").read()
style = re.search(r"<style>.*?</style>", page, re.S).group(0)
start = page.index("<h2>Skew-T log-p diagram</h2>")
end = page.index("</section>", start)
open(sys.argv[2], "w", encoding="utf-8").write(
    "<!DOCTYPE html><html><head><meta charset='utf-8'>" + style + "</head><body>" + page[start:end] + "</body></html>")
EOF
shot skewt.png 900 900 "file://$work/skewt.html"

# A season: five flights of the generator from two launch sites.
mkdir -p sondes
for seed in 1 2 3 4 5; do
  "$generate" landing "$seed" "sondes/flight$seed.log"
done
"$generate" autorx 6000 sondes/far.log 11
"$convert" -q -r --season-page season.html sondes
shot season.png 1000 1300 "file://$work/season.html"

# The KML's track as Google Earth would lift it: longitude, latitude, height.
/usr/bin/python3 - S4130519.kml kml.png <<'EOF'
import sys, xml.etree.ElementTree as ET
import matplotlib
matplotlib.use("Agg")
import matplotlib.pyplot as plt
K = "{http://www.opengis.net/kml/2.2}"
root = ET.parse(sys.argv[1]).getroot()
fig = plt.figure(figsize=(9, 6), dpi=100)
ax = fig.add_subplot(projection="3d")
named = set()
colours = {"Predicted descent": "#d55e00", "Search area": "#cc79a7"}
for mark in root.iter(K + "Placemark"):
    name = (mark.findtext(K + "name") or "").strip()
    labelled = False
    for line in list(mark.iter(K + "LineString")) + list(mark.iter(K + "LinearRing")):
        pts = [tuple(map(float, p.split(","))) for p in line.findtext(K + "coordinates").split()]
        lon, lat, alt = zip(*[(p[0], p[1], p[2] if len(p) > 2 else 0.0) for p in pts])
        ax.plot(lon, lat, [a / 1000 for a in alt], color=colours.get(name, "#0072b2"),
                linewidth=1.2, label=None if labelled else name)
        labelled = True
    for point in mark.iter(K + "Point"):
        lon, lat, alt = map(float, point.findtext(K + "coordinates").split(","))
        ax.scatter([lon], [lat], [alt / 1000], s=25, color="black")
        if (round(lon, 4), round(lat, 4)) not in named:  # the launch heard is the first fix
            ax.text(lon, lat, alt / 1000, "  " + name, fontsize=8)
            named.add((round(lon, 4), round(lat, 4)))
ax.set_xlabel("Longitude (°)")
ax.set_ylabel("Latitude (°)")
ax.set_zlabel("Height above sea level (km)")
ax.view_init(elev=18, azim=-60)
ax.legend(loc="upper left", fontsize=8)
fig.tight_layout()
fig.savefig(sys.argv[2])
EOF

cp page.png "$root/docs/quick-page.png"
cp skewt.png "$root/docs/quick-skewt.png"
cp season.png "$root/docs/quick-season.png"
cp kml.png "$root/docs/quick-kml.png"
echo "docs/quick-{page,skewt,season,kml}.png written"
