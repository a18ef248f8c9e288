#!/usr/bin/env bash
# The installed-application scan (`build/bench/scan_installed_apps`, the scan the add-application
# sheet runs on a worker thread) as a whole process against a Python script that lists the
# same folders and reads each Info.plist with plistlib, side by side with hyperfine, on COUNT
# generated bundles (2,000 unless given). Usage: bench/scan_vs_python.sh BUILD_DIR [COUNT]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
count=${2:-2000}
repo=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The system interpreter, as a user would run it (a version manager's shim adds its own start-up).
python=$(command -v /usr/bin/python3 || command -v python3)
for tool in hyperfine "$python"; do
    command -v "$tool" >/dev/null || { echo "needs $tool (apt-get install hyperfine python3)" >&2; exit 1; }
done

MOORVANE_APPLICATION_DIRS=$("$python" "$repo/bench/make_app_bundles.py" "$count" "$work")
export MOORVANE_APPLICATION_DIRS
scanned=$("$build/bench/scan_installed_apps")
listed=$("$python" "$repo/bench/list_installed_apps.py")
[ "$scanned" = "$count" ] && [ "$listed" = "$count" ] ||
    { echo "the two found $scanned and $listed applications, not $count" >&2; exit 1; }

hyperfine --warmup 3 --runs 30 -N --export-json "$work/times.json" \
    -n "moorvane scan" "$build/bench/scan_installed_apps" \
    -n "python3 plistlib" "$python $repo/bench/list_installed_apps.py"
"$python" - "$work/times.json" "$count" <<'PY'
import json, sys
r = {x["command"]: x for x in json.load(open(sys.argv[1]))["results"]}
m, p = r["moorvane scan"]["median"], r["python3 plistlib"]["median"]
print(f"median wall time for {sys.argv[2]} bundles: moorvane scan {m*1e3:.1f} ms, "
      f"python3 plistlib {p*1e3:.1f} ms, ratio {m/p:.3f}")
PY
