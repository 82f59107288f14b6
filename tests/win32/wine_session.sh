#!/usr/bin/env bash
# Runs a command under Wine with a virtual X display of its own:
#   wine_session.sh PREFIX COMMAND...
# Makes the 32-bit Wine prefix PREFIX on first use (about ten seconds), so that
# no window waits for a window manager, a crash opens no dialog, and the
# Courier and MS Sans Serif fonts are there. Starts Xvfb unless
# QUARNEL_DISPLAY names a display to use, and ends what it started.
set -euo pipefail

prefix=$(realpath -m "$1")
shift

export WINEPREFIX="$prefix" WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

xvfb_pid=
cleanup() {
  wineserver -k 2>/dev/null || true  # only the server of this prefix
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -f "${display_file:-}"
}
trap cleanup EXIT

if [ -n "${QUARNEL_DISPLAY:-}" ]; then
  export DISPLAY="$QUARNEL_DISPLAY"
else
  display_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp ${QUARNEL_XVFB_ARGS:-} 3>"$display_file" >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 1 100); do
    [ -s "$display_file" ] && break
    sleep 0.1
  done
  [ -s "$display_file" ] || { echo "wine_session.sh: Xvfb did not start" >&2; exit 1; }
  export DISPLAY=":$(head -n1 "$display_file")"
fi

if [ ! -f "$prefix/.quarnel-ready" ]; then
  rm -rf "$prefix"
  mkdir -p "$(dirname "$prefix")"
  wineboot -i >/dev/null 2>&1
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
  wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
  fonts="$prefix/drive_c/windows/Fonts"
  mkdir -p "$fonts"
  for font in /usr/share/wine/fonts/*; do ln -sf "$font" "$fonts/"; done
  wineserver -w
  touch "$prefix/.quarnel-ready"
fi

"$@"
