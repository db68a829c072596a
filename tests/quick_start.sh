#!/usr/bin/env bash
# Runs the README's quick start as written: the commands between its
# quick-start markers, in a fresh folder with HOME of its own, on the flight
# the pictures are made of (docs/make_pictures.sh) and a folder ~/sondes of
# generated flights.  Each command must succeed and write what the README says
# it writes, and the report's lines the README shows must be what the report
# prints.
#   tests/quick_start.sh README CONVERTER GENERATOR
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
readme=$1
convert=$2
generate=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work/home
mkdir -p "$HOME/sondes" "$work/bin" "$work/run"
ln -s "$convert" "$work/bin/tarnwick-convert"
export PATH=$work/bin:$PATH
cd "$work/run"

fail() { echo "quick start: $*" >&2; exit 1; }

"$root/docs/quick_start_flight.sh" "$generate"
"$generate" landing 1 "$HOME/sondes/flight1.log"
mkdir -p "$HOME/sondes/2023"
"$generate" landing 2 "$HOME/sondes/2023/flight2.log"  # in a subfolder: -r finds it

# The commands: the lines of the fenced block after the marker.
commands=$(awk '/<!-- quick-start/ {on = 1; next} /<!-- end of quick-start/ {on = 0}
                on && /^tarnwick-convert / {print}' "$readme")
[ "$(printf '%s\n' "$commands" | grep -c .)" -eq 5 ] || fail "expected five commands in the README, found: $commands"

n=0
while IFS= read -r line; do
  n=$((n + 1))
  out=$work/out.$n
  bash -c "$line" >"$out" 2>"$work/err.$n" || { cat "$work/err.$n" >&2; fail "command $n failed: $line"; }
done <<<"$commands"

for f in S4130519.kml S4130519.html S4130519.sounding.csv season.html; do
  [ -s "$f" ] || fail "$f was not written"
done
grep -q '<kml' S4130519.kml || fail "S4130519.kml is no KML"
grep -q 'Predicted landing' S4130519.html || fail "the page has no predicted landing"
head -1 S4130519.sounding.csv | grep -q '^time,pressure_hpa,height_m' || fail "the sounding has no header"
grep -q 'flight1.log' season.html && grep -q 'flight2.log' season.html || fail "the season page misses a flight"
# Nothing but the page beside the flights of the season (the page alone).
[ -z "$(find "$HOME/sondes" -type f ! -name '*.log' ! -name '*.html')" ] || fail "the season page wrote more than pages"

# The report's lines the README shows (its console block under item 2, up
# to the "..."), as the report prints them.
shown=$(awk '/^   \$ tarnwick-convert --report/ {on = 1; next}
             on && /^   \.\.\./ {exit}
             on && /^   ```/ {exit}
             on {sub(/^   /, ""); print}' "$readme")
[ -n "$shown" ] || fail "the README shows no report lines"
report=$(grep -n . "$work/out.2" | head -n "$(printf '%s\n' "$shown" | wc -l)" | cut -d: -f2-)
[ "$shown" = "$report" ] || { diff <(printf '%s\n' "$shown") <(printf '%s\n' "$report") >&2; fail "the README's report lines differ from the report"; }
echo "quick start: $n commands ran as written"
