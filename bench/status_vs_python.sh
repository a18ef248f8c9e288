#!/usr/bin/env bash
# `moorvane status` as a whole process against a minimal Python script that reads the same
# Dock preference file with plistlib, side by side in one run: wall time (hyperfine) and peak
# memory (GNU time). Usage: bench/status_vs_python.sh BUILD_DIR [DOCK_PLIST]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
repo=$(cd "$(dirname "$0")/.." && pwd)
plist=${2:-$repo/tests/fixtures/real-docks/mac-dock-4.plist}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The system interpreter, as a user would run it (a version manager's shim adds its own start-up).
python=$(command -v /usr/bin/python3 || command -v python3)
for tool in hyperfine /usr/bin/time "$python"; do
    command -v "$tool" >/dev/null || { echo "needs $tool (apt-get install hyperfine time python3)" >&2; exit 1; }
done

cp "$plist" "$work/com.apple.dock.plist"
export MOORVANE_DOCK_PLIST="$work/com.apple.dock.plist" XDG_DATA_HOME="$work/data"
"$build/moorvane" status >/dev/null # first launch: the library exists from here on

hyperfine --warmup 5 --runs 60 -N --export-json "$work/times.json" \
    -n "moorvane status" "$build/moorvane status" \
    -n "python3 plistlib" "$python $repo/bench/plist_tile_count.py $MOORVANE_DOCK_PLIST"
python3 - "$work/times.json" <<'PY'
import json, sys
r = {x["command"]: x for x in json.load(open(sys.argv[1]))["results"]}
m, p = r["moorvane status"]["median"], r["python3 plistlib"]["median"]
print(f"median wall time: moorvane status {m*1e3:.2f} ms, python3 plistlib {p*1e3:.2f} ms, ratio {m/p:.3f}")
PY

peak() { /usr/bin/time -f '%M' "$@" 2>&1 >/dev/null | tail -n 1; }
best() { local lowest=; for _ in 1 2 3 4 5; do v=$(peak "$@"); [ -z "$lowest" ] || [ "$v" -lt "$lowest" ] && lowest=$v; done; echo "$lowest"; }
m=$(best "$build/moorvane" status)
p=$(best "$python" "$repo/bench/plist_tile_count.py" "$MOORVANE_DOCK_PLIST")
echo "peak memory (max RSS, lowest of 5): moorvane status ${m} KiB, python3 plistlib ${p} KiB"
