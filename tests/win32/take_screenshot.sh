#!/usr/bin/env bash
# Photographs quarnel.exe under Wine on a virtual display, showing the sample
# as a reassembly:  tests/win32/take_screenshot.sh [BUILD [OUT.png]]
# (defaults build-win32 and docs/screenshot-win32.png; run `make win32` first).
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build-win32}
out=${2:-docs/screenshot-win32.png}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/app" "$work/screen"
cp "$build/quarnel.exe" samples/SPIEL_2000_27FF_2000.BIN "$work/app/"
printf '[Prefs]\r\nTXT=0\r\nHG=16777215\r\nUML=1\r\nART=2\r\nMODE=0\r\nTRENN=1\r\nLEER=1\r\n' >"$work/app/quarnel.INI"

# The screen is ready once it shows something and has stopped changing for a second.
photograph() {
  local screen="$work/screen/Xvfb_screen0" last="" now
  wine "$work/app/quarnel.exe" SPIEL_2000_27FF_2000.BIN &
  for _ in $(seq 1 60); do
    sleep 1
    now=$(md5sum "$screen" | cut -d' ' -f1)
    [ "$now" = "$last" ] && python3 tests/win32/xwd_to_png.py "$screen" "$out" && return 0
    last=$now
  done
  echo "take_screenshot.sh: the screen did not settle" >&2
  return 1
}

mkdir -p "$(dirname "$out")"
export -f photograph
export work out
QUARNEL_XVFB_ARGS="-fbdir $work/screen -br -nocursor" tests/win32/wine_session.sh "$build/wineprefix" bash -c photograph
echo "take_screenshot.sh: wrote $out"
