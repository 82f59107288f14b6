#!/usr/bin/env bash
# The Debian package as Debian and a user see it (make test-deb):
#   check_package.sh DEB_FOLDER SAMPLES
# lintian finds no error; the package depends on the Qt 6 packages whose libraries the viewer
# needs (found in its ELF header, not copied from the control file) and on the platform plugins;
# it holds every file an installation needs; and, unpacked into a scratch folder, its programs
# run: versions, a listing equal to the hand-written one of tests/cli/data, and a site written
# with the web page the package brings.
set -euo pipefail
folder=$1
samples=$(cd "$2" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
failures=0
passes=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
pass() { echo "ok: $*"; passes=$((passes + 1)); }

shopt -s nullglob
debs=("$folder"/quarnel_*_*.deb)
[ ${#debs[@]} -eq 1 ] || { echo "check_package.sh: expected one quarnel_*.deb in $folder, found ${#debs[@]}" >&2; exit 1; }
deb=${debs[0]}
scratch=$(mktemp -d "$folder/unpacked.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

# --- lintian: no error (warnings and notes are shown, not counted) ---
lintian_out=$(lintian --tag-display-limit 0 --display-info "$deb" 2>&1) || true
echo "$lintian_out" | sed 's/^/  lintian: /'
if echo "$lintian_out" | grep -q '^E: '; then fail "lintian reports errors"; else pass "lintian: no error"; fi

# --- the files an installation needs ---
dpkg-deb -x "$deb" "$scratch"
expected_files=(
  usr/bin/quarnel
  usr/bin/quarnel-listing
  usr/share/applications/quarnel.desktop
  usr/share/metainfo/de.quarnel.quarnel.metainfo.xml
  usr/share/mime/packages/quarnel.xml
  usr/share/icons/hicolor/scalable/apps/quarnel.svg
  usr/share/icons/hicolor/16x16/apps/quarnel.png
  usr/share/icons/hicolor/256x256/apps/quarnel.png
  usr/share/man/man1/quarnel.1.gz
  usr/share/man/man1/quarnel-listing.1.gz
  usr/share/bash-completion/completions/quarnel-listing
  usr/share/quarnel/web/index.html
  usr/share/quarnel/web/quarnel.js
  usr/share/quarnel/web/quarnel-core.js
  usr/share/quarnel/web/quarnel-core.wasm
  usr/share/doc/quarnel/copyright
  usr/share/doc/quarnel/changelog.gz
)
for file in "${expected_files[@]}"; do
  [ -f "$scratch/$file" ] || fail "the package lacks $file"
done
pass "the package holds the ${#expected_files[@]} files checked"
desktop-file-validate "$scratch/usr/share/applications/quarnel.desktop" && pass "desktop-file-validate" ||
  fail "desktop-file-validate"
appstreamcli validate --no-net "$scratch/usr/share/metainfo/de.quarnel.quarnel.metainfo.xml" >/dev/null &&
  pass "appstreamcli validate" || fail "appstreamcli validate"

# --- dependencies: every Qt library the viewer needs, by its package, and the platform plugins ---
depends=$(dpkg-deb -f "$deb" Depends)
echo "  Depends: $depends"
declare -A wanted=([qt6-qpa-plugins]=1)
while read -r library; do
  path=$(ldconfig -p | awk -v lib="$library" '$1 == lib && /x86-64/ { print $NF; exit }')
  [ -n "$path" ] || { fail "$library, needed by quarnel, is not on this machine"; continue; }
  owner=$(dpkg -S "$(readlink -f "$path")" | head -1 | cut -d: -f1)
  wanted[$owner]=1
done < <(readelf -d "$scratch/usr/bin/quarnel" | sed -n 's/.*Shared library: \[\(libQt6[^]]*\)\].*/\1/p')
for package in "${!wanted[@]}"; do
  echo "$depends" | tr ',' '\n' | grep -Eq "^ *$package( \\(>= 6\\.[0-9.]+[^)]*\\))?\$" ||
    fail "Depends lacks $package"
done
named=$(echo "$depends" | tr ',' '\n' | sed -n 's/^ *\(libqt6[a-z0-9-]*\|qt6-[a-z0-9-]*\).*/\1/p' | sort)
[ "$named" = "$(printf '%s\n' "${!wanted[@]}" | sort)" ] &&
  pass "Depends names exactly the Qt packages the viewer needs: $(echo $named)" ||
  fail "Depends names Qt packages $(echo $named), the viewer needs $(printf '%s ' "${!wanted[@]}")"

# --- the unpacked programs run ---
version=$("$scratch/usr/bin/quarnel-listing" --version)
[ "$version" = "quarnel-listing (Quarnel Vers. $(dpkg-deb -f "$deb" Version))" ] && pass "quarnel-listing --version" ||
  fail "quarnel-listing --version says '$version'"
viewer_version=$(QT_QPA_PLATFORM=offscreen "$scratch/usr/bin/quarnel" --version)
[ "$viewer_version" = "quarnel (Quarnel Vers. $(dpkg-deb -f "$deb" Version))" ] && pass "quarnel --version" ||
  fail "quarnel --version says '$viewer_version'"
if "$scratch/usr/bin/quarnel-listing" --view hex --oem "$samples/SPIEL_2000_27FF_2000.BIN" |
   cmp -s - "$here/../cli/data/SPIEL_2000_27FF_2000.BIN.hex-oem.txt"; then
  pass "the unpacked quarnel-listing lists the sample as written by hand"
else
  fail "the unpacked quarnel-listing's hex dump of SPIEL_2000_27FF_2000.BIN differs from tests/cli/data"
fi
# Without --web-page the program takes the page installed beside it.
if "$scratch/usr/bin/quarnel-listing" --site "$scratch/site" "$samples" &&
   [ -f "$scratch/site/katalog.json" ] && [ -f "$scratch/site/quarnel-core.wasm" ] &&
   cmp -s "$samples/PIEP.Z80" "$scratch/site/dateien/$(basename "$samples")/PIEP.Z80"; then
  pass "the unpacked quarnel-listing writes a site with the page it brings"
else
  fail "the unpacked quarnel-listing --site"
fi
LC_ALL=C.UTF-8 man --warnings -E UTF-8 -l "$scratch/usr/share/man/man1/quarnel-listing.1.gz" >/dev/null 2>"$scratch/man.err"
[ ! -s "$scratch/man.err" ] && pass "man reads quarnel-listing(1) without a warning" ||
  fail "man warns on quarnel-listing(1): $(cat "$scratch/man.err")"

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
