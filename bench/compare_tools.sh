#!/usr/bin/env bash
# Times quarnel-listing against xxd and z80dasm as whole processes, each pair
# side by side in one hyperfine run on the same 64 KB file, and prints the
# ratios and the peak memory of every command:
#   quarnel-listing --view hex              against  xxd
#   quarnel-listing --view text --as-code   against  z80dasm -a -t -u   (two files of code)
#   the same with --analyse (the program-flow analysis) against the same z80dasm
#   and against dz80 -t (Debian's d52 package), a disassembler that traces too
# Usage: bench/compare_tools.sh [build-dir]   (default: build, a Release build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
listing="$build/bin/quarnel-listing"
[ -x "$listing" ] || { echo "compare_tools.sh: build $listing first (make build)" >&2; exit 1; }
for tool in hyperfine xxd z80dasm dz80 /usr/bin/time; do
  command -v "$tool" >/dev/null || { scripts/setup.sh bench; break; }
done

# No dot in the folder's name: dz80 takes everything from a path's first dot on for the extension.
work=$(mktemp -d "${TMPDIR:-/tmp}/quarnel-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT
# The files, the same on every run: 64 KB of fixed pseudo-random bytes, and the
# sample game's code repeated to 64 KB (start frame, text blocks, calls, jumps).
# Both names carry the start address 0000h, which z80dasm is given as -g: at any
# higher origin 64 KB would run past FFFFh, which z80dasm refuses.
python3 - "$work" <<'PY'
import random, sys
work = sys.argv[1]
r = random.Random(1234)
open(f"{work}/RANDOM_0000_FFFF_0000.BIN", "wb").write(bytes(r.randrange(256) for _ in range(65536)))
sample = open("samples/SPIEL_2000_27FF_2000.BIN", "rb").read()
open(f"{work}/SPIEL64K_0000_FFFF_0000.BIN", "wb").write((sample * (65536 // len(sample) + 1))[:65536])
PY
random_file="$work/RANDOM_0000_FFFF_0000.BIN"
code_file="$work/SPIEL64K_0000_FFFF_0000.BIN"

# compare NAME OURS THEIRS OURS-COMMAND THEIRS-COMMAND: one hyperfine run of the pair, then the ratio.
compare() {
  local name=$1 ours=$2 theirs=$3
  hyperfine -N --warmup 20 --min-runs 200 --export-json "$work/$name.json" \
    -n "$ours" "$4" -n "$theirs" "$5"
  python3 - "$work/$name.json" "$name" "$ours" "$theirs" <<'PY'
import json, sys
path, name, ours, theirs = sys.argv[1:]
results = {r["command"]: r for r in json.load(open(path))["results"]}
a, b = results[ours]["mean"], results[theirs]["mean"]
print(f"RESULT {name}: {ours} {a*1e3:.2f} ms, {theirs} {b*1e3:.2f} ms, ratio {a/b:.2f} (below 1 is faster)")
PY
}

# peak NAME COMMAND...: the largest resident set of the command, in KB.
peak() {
  local name=$1
  shift
  local kb
  kb=$( { /usr/bin/time -f "%M" "$@" >/dev/null; } 2>&1 | tail -1)
  echo "PEAK $name: $kb KB"
}

compare hex quarnel-listing xxd "$listing --view hex $random_file" "xxd $random_file"
compare code-random quarnel-listing z80dasm "$listing --view text --as-code $random_file" \
  "z80dasm -a -t -u -g 0 $random_file"
compare code-sample quarnel-listing z80dasm "$listing --view text --as-code $code_file" \
  "z80dasm -a -t -u -g 0 $code_file"
compare analyse-random quarnel-listing z80dasm "$listing --view text --as-code --analyse $random_file" \
  "z80dasm -a -t -u -g 0 $random_file"
compare analyse-sample quarnel-listing z80dasm "$listing --view text --as-code --analyse $code_file" \
  "z80dasm -a -t -u -g 0 $code_file"
# dz80 writes its listing beside the file (NAME.z80) and, with -t, its
# control file (NAME.ctl), anew at every run; -b reads the file as binary. It
# takes an argument that begins with "/" for an option, so it gets the files
# by relative paths.
dz80_random=$(realpath --relative-to=. "$random_file")
dz80_code=$(realpath --relative-to=. "$code_file")
compare analyse-random-dz80 quarnel-listing "dz80 -t" "$listing --view text --as-code --analyse $random_file" \
  "dz80 -t -b $dz80_random"
compare analyse-sample-dz80 quarnel-listing "dz80 -t" "$listing --view text --as-code --analyse $code_file" \
  "dz80 -t -b $dz80_code"

peak "quarnel-listing --view hex" "$listing" --view hex "$random_file"
peak "quarnel-listing --view text --as-code (random)" "$listing" --view text --as-code "$random_file"
peak "quarnel-listing --view text --as-code (sample)" "$listing" --view text --as-code "$code_file"
peak "quarnel-listing --analyse (random)" "$listing" --view text --as-code --analyse "$random_file"
peak "xxd" xxd "$random_file"
peak "z80dasm (random)" z80dasm -a -t -u -g 0 "$random_file"
peak "z80dasm (sample)" z80dasm -a -t -u -g 0 "$code_file"
peak "dz80 -t (random)" dz80 -t -b "$dz80_random"
peak "dz80 -t (sample)" dz80 -t -b "$dz80_code"
