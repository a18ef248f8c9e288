#!/usr/bin/env bash
# `moorvane status` and `moorvane list` as whole processes over COUNT (20,000) installed bundles
# (bench/make_app_bundles.py), each once with no reading of the application folders kept (every
# Info.plist read, as every command did before the cache) and once with the reading kept in the
# user's cache folder by an earlier command. Usage: bench/lookup_commands.sh BUILD_DIR [COUNT]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
repo=$(cd "$(dirname "$0")/.." && pwd)
count=${2:-20000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
command -v hyperfine >/dev/null || { echo "needs hyperfine (apt-get install hyperfine)" >&2; exit 1; }

roots=$(python3 "$repo/bench/make_app_bundles.py" "$count" "$work/mac")
# Folders written a moment ago may still change unseen within the file system's clock tick, so
# no reading of them would be kept; put them an hour back.
find "$work/mac" -type d -exec touch -d '1 hour ago' {} +
cp "$repo/tests/fixtures/real-docks/mac-dock-4.plist" "$work/com.apple.dock.plist"
export MOORVANE_APPLICATION_DIRS="$roots" MOORVANE_DOCK_PLIST="$work/com.apple.dock.plist" \
    XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache"
"$build/moorvane" status >/dev/null # first launch: the library exists from here on
kept="$work/cache/moorvane/application-index.json"

hyperfine --warmup 1 --runs 10 -N --export-json "$work/times.json" \
    --prepare "rm -f $kept" -n "status, nothing kept" "$build/moorvane status" \
    --prepare "rm -f $kept" -n "list, nothing kept" "$build/moorvane list" \
    --prepare "true" -n "status, reading kept" "$build/moorvane status" \
    --prepare "true" -n "list, reading kept" "$build/moorvane list"
python3 - "$work/times.json" <<'PY'
import json, sys
for r in json.load(open(sys.argv[1]))["results"]:
    print(f"median wall time: {r['command']}: {r['median']*1e3:.1f} ms")
PY
