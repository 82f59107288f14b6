#!/usr/bin/env bash
# Times quarnel-listing against xxd as whole processes on the same 64 KB file,
# side by side in one hyperfine run, and prints the ratio and the peak memory.
# Usage: bench/compare_tools.sh [build-dir]   (default: build, a Release build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
listing="$build/bin/quarnel-listing"
[ -x "$listing" ] || { echo "compare_tools.sh: build $listing first (make build)" >&2; exit 1; }
command -v hyperfine >/dev/null && command -v xxd >/dev/null || scripts/setup.sh bench

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# 64 KB of fixed pseudo-random bytes, the same on every run.
python3 -c "import random,sys; r=random.Random(1234); sys.stdout.buffer.write(bytes(r.randrange(256) for _ in range(65536)))" \
  > "$work/random64k.bin"

hyperfine -N --warmup 20 --min-runs 300 --export-json "$work/hex.json" \
  -n quarnel-listing "$listing --view hex $work/random64k.bin" \
  -n xxd "xxd $work/random64k.bin"

python3 - "$work/hex.json" <<'PY'
import json, sys
results = {r["command"]: r for r in json.load(open(sys.argv[1]))["results"]}
ours, theirs = results["quarnel-listing"]["mean"], results["xxd"]["mean"]
print(f"hex dump: quarnel-listing {ours*1e3:.2f} ms, xxd {theirs*1e3:.2f} ms, ratio {ours/theirs:.2f} (below 1 is faster)")
PY
peak=$( { /usr/bin/time -f "%M" "$listing" --view hex "$work/random64k.bin" >/dev/null; } 2>&1 )
echo "peak memory of quarnel-listing --view hex: ${peak} KB"
