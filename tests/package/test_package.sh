#!/usr/bin/env bash
# Installs the Debian package as a user would, checks that it works from
# /usr, and removes it again, checking that it leaves none of its files:
#   tests/package/test_package.sh build-package/tarnwick_<version>_amd64.deb
# Needs root (dpkg -i): skipped otherwise, and skipped when a tarnwick
# package is installed already, which it would replace.  Ends with
# "package: N passed, M failed" and fails when any check failed.
set -uo pipefail
deb=$(realpath "$1")
root=$(cd "$(dirname "$0")/../.." && pwd)

if [ "$(id -u)" -ne 0 ]; then
  echo "package: skipped, installing needs root"
  exit 0
fi
# One run at a time on a machine: the package is installed system-wide.
exec 9>/run/lock/tarnwick-package-test.lock
flock 9
if dpkg-query -W -f='${Status}' tarnwick 2>/dev/null | grep -q "install ok installed"; then
  echo "package: skipped, a tarnwick package is installed already"
  exit 0
fi

work=$(mktemp -d)
installed=0
cleanup() {
  [ $installed -eq 0 ] || dpkg -r tarnwick >/dev/null 2>&1
  rm -rf "$work"
}
trap cleanup EXIT

passed=0
failed=0
# check WHAT COMMAND...: runs COMMAND, counts and reports it as WHAT.
check() {
  local what=$1
  shift
  if "$@" >"$work/out" 2>&1; then
    passed=$((passed + 1))
    echo "ok      $what"
  else
    failed=$((failed + 1))
    echo "FAILED  $what"
    sed 's/^/        /' "$work/out"
  fi
}
# The command prints exactly TEXT.
prints() { local text=$1; shift; [ "$("$@" 2>&1)" = "$text" ]; }
silent=$root/tests/package/silent.sh

version=$(dpkg-deb -f "$deb" Version)
check "dpkg -i $(basename "$deb")" dpkg -i "$deb"
installed=1
check "dpkg reports it installed" prints "install ok installed $version" dpkg-query -W -f='${Status} ${Version}' tarnwick

check "tarnwick-convert --version" prints "tarnwick-convert $version" /usr/bin/tarnwick-convert --version
check "tarnwick --version, without a display" prints "tarnwick $version" env -u DISPLAY -u WAYLAND_DISPLAY /usr/bin/tarnwick --version

convert_golden() {
  cp "$root/tests/data/gpx/auto_rx.log" "$work/auto_rx.log" &&
    (cd "$work" && /usr/bin/tarnwick-convert auto_rx.log) &&
    cmp "$work/auto_rx.gpx" "$root/tests/data/gpx/auto_rx.gpx"
}
check "tarnwick-convert converts auto_rx.log to the golden GPX" convert_golden

# --dem loads the terrain module installed beside the programs (lib/tarnwick):
# without it the option is refused ("the terrain module is not installed").
terrain_module() {
  gdal_create -q -of GTiff -outsize 40 40 -bands 1 -ot Float32 -burn 250 -a_srs EPSG:4326 \
    -a_ullr -180 90 180 -90 "$work/flat.tif" &&
    /usr/bin/tarnwick-convert --report --dem "$work/flat.tif" "$root/tests/data/gpx/auto_rx.log" >"$work/report" &&
    ! grep -q "terrain module" "$work/report"
}
check "tarnwick-convert --dem reads a terrain model through the installed module" terrain_module
check "tarnwick-convert links no GDAL" sh -c '! ldd /usr/bin/tarnwick-convert | grep -i gdal'
# --listen loads the UDP module installed beside the programs.
check "tarnwick-convert --listen hears a payload summary through the installed module" \
  /usr/bin/python3 "$root/tests/package/listen_check.py" /usr/bin/tarnwick-convert 55987

entry=/usr/share/applications/tarnwick.desktop
check "desktop-file-validate $entry" "$silent" desktop-file-validate "$entry"
icon_named() {
  local icon
  icon=$(sed -n 's/^Icon=//p' "$entry")
  [ -f "/usr/share/icons/hicolor/scalable/apps/$icon.svg" ] && [ -f "/usr/share/icons/hicolor/48x48/apps/$icon.png" ]
}
check "the entry's icon is in the hicolor theme" icon_named

for page in tarnwick tarnwick-convert; do
  check "man $page renders without a warning" \
    "$silent" sh -c 'MANWIDTH=80 man --warnings -l "$1" >/dev/null' sh "/usr/share/man/man1/$page.1.gz"
  check "man finds $page" prints "/usr/share/man/man1/$page.1.gz" man -w "$page"
done
check "the man pages name the installed files" \
  zgrep -q "/usr/share/applications/tarnwick.desktop" /usr/share/man/man1/tarnwick.1.gz
check "share/doc/tarnwick holds the copyright, licence, README and change log" \
  test -f /usr/share/doc/tarnwick/copyright -a -f /usr/share/doc/tarnwick/LICENSE \
       -a -f /usr/share/doc/tarnwick/README.md -a -f /usr/share/doc/tarnwick/changelog.gz

# The menu entry's command, as a desktop starts it (field codes dropped), on
# Xvfb: it must show the window, with its icon, and keep running.
exec_line=$(sed -n 's/^Exec=//p' "$entry" | sed 's/ %[fFuUdDnNickvm]//g')
starts_from_menu() {
  xvfb-run -a -s "-screen 0 1024x768x24" env PATH=/usr/bin:/bin exec_line="$exec_line" sh -c '
    $exec_line & pid=$!
    sleep 2
    alive=0; kill -0 $pid 2>/dev/null && alive=1
    window=$(xwininfo -root -tree | awk "/\"Tarnwick\"/ {print \$1; exit}")
    icon=""; [ -z "$window" ] || icon=$(xprop -id "$window" _NET_WM_ICON | head -c 200)
    kill $pid 2>/dev/null; wait $pid 2>/dev/null
    [ $alive = 1 ] || { echo "the program ended within 2 s"; exit 1; }
    [ -n "$window" ] || { echo "no window titled Tarnwick"; exit 1; }
    case $icon in *"_NET_WM_ICON(CARDINAL) = "*) ;; *) echo "the window has no icon: $icon"; exit 1;; esac'
}
check "the entry's Exec line ($exec_line) starts the window on Xvfb" starts_from_menu

dpkg-query -L tarnwick >"$work/paths"
check "dpkg -r tarnwick" dpkg -r tarnwick
installed=0
none_left() {
  local path left=0
  while read -r path; do
    if [ -e "$path" ] && [ ! -d "$path" ]; then echo "left behind: $path"; left=1; fi
  done <"$work/paths"
  [ $left -eq 0 ] && ! dpkg-query -W -f='${Status}' tarnwick 2>/dev/null | grep -q "install ok installed"
}
check "removed, no file left behind" none_left

echo "package: $passed passed, $failed failed"
[ $failed -eq 0 ]
