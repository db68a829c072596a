#!/usr/bin/env bash
# Writes the README's quick-start flight, S4130519.log, into the current
# folder: a flight of the generator heard down to 7.5 km on its descent,
# without pressure (an RS41-SG measures none, and the generator's pressure is
# a plain exponential, not the one its temperatures give).  The pictures
# (docs/make_pictures.sh) and the quick start's test (tests/quick_start.sh)
# both use it.
#   docs/quick_start_flight.sh GENERATE_FLIGHT
set -euo pipefail
"$1" autorx 8000 quick-start-full.log 7
head -n 7200 quick-start-full.log | awk -F, 'BEGIN {OFS = ","} NR > 1 {$12 = "-1.0"} {print}' >S4130519.log
rm quick-start-full.log
