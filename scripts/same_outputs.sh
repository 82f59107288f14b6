#!/usr/bin/env bash
# Saves, or compares byte for byte, what quarnel-listing writes for a fixed set
# of files, so that a change meant only to make it faster can show that it
# changed no output:
#   every file of samples/, every source of tests/z80/data/corpus assembled by
#   pasmo, and 20 files of 64 KB of fixed pseudo-random bytes,
#   each in --view text --as-code --analyse, --source, --view text --as-code
#   and --view hex (standard output, standard error and the exit status).
# Usage: scripts/same_outputs.sh save DIR [build-dir]      (before the change)
#        scripts/same_outputs.sh compare DIR [build-dir]   (after it; exit 1 on a difference)
set -euo pipefail
cd "$(dirname "$0")/.."
mode=${1:?save or compare}
dir=${2:?folder for the outputs}
build=${3:-build}
listing="$(pwd)/$build/bin/quarnel-listing"
[ -x "$listing" ] || { echo "same_outputs.sh: build $listing first" >&2; exit 1; }
command -v pasmo >/dev/null || { echo "same_outputs.sh: pasmo is missing (scripts/setup.sh)" >&2; exit 1; }

inputs=$(mktemp -d "${TMPDIR:-/tmp}/quarnel-same-XXXXXX")
trap 'rm -rf "$inputs"' EXIT
cp samples/* "$inputs/"
rm -f "$inputs/make_samples.py"
for source in tests/z80/data/corpus/*.asm; do
  stem=$(basename "$source" .asm | tr -d '_' | tr '[:lower:]' '[:upper:]')
  origin=$({ grep -m1 -io '^[[:space:]]*ORG[[:space:]]*[0-9A-F]*h\?' "$source" || true; } | grep -io '[0-9A-F]*h\?$' | tr -d 'hH' || true)
  pasmo --bin "$source" "$inputs/$stem.tmp" >/dev/null
  origin=$(printf '%04X' "0x${origin:-0}")
  size=$(stat -c %s "$inputs/$stem.tmp")
  end=$(printf '%04X' $(((0x$origin + size - 1) & 0xFFFF)))
  mv "$inputs/$stem.tmp" "$inputs/${stem}_${origin}_${end}_${origin}.BIN"
done
python3 - "$inputs" <<'PY'
import random, sys
for n in range(20):
    r = random.Random(5000 + n)
    open(f"{sys.argv[1]}/RANDOM{n:02d}_{(n * 0x0800) & 0xFFFF:04X}_FFFF_{(n * 0x0800) & 0xFFFF:04X}.BIN",
         "wb").write(bytes(r.randrange(256) for _ in range(65536)))
PY

count() { find "$1" -type f | wc -l; }
out=$(mktemp -d "${TMPDIR:-/tmp}/quarnel-same-out-XXXXXX")
trap 'rm -rf "$inputs" "$out"' EXIT
views=("analyse:--view text --as-code --analyse" "source:--source" "code:--view text --as-code" "hex:--view hex")
for file in "$inputs"/*; do
  name=$(basename "$file")
  for view in "${views[@]}"; do
    tag=${view%%:*}
    # shellcheck disable=SC2086  # the options are words
    (cd "$inputs" && "$listing" ${view#*:} "$name" >"$out/$name.$tag.out" 2>"$out/$name.$tag.err"; echo $? >"$out/$name.$tag.rc") || true
  done
done

case $mode in
  save)
    rm -rf "$dir" && mkdir -p "$dir" && cp "$out"/* "$dir/"
    echo "same_outputs.sh: saved $(count "$dir") outputs of $(count "$inputs") files in $dir"
    ;;
  compare)
    if diff -rq "$dir" "$out"; then
      echo "same_outputs.sh: all $(count "$out") outputs of $(count "$inputs") files are the same"
    else
      echo "same_outputs.sh: outputs differ" >&2
      exit 1
    fi
    ;;
  *) echo "same_outputs.sh: save or compare" >&2; exit 2 ;;
esac
