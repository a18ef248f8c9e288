#!/usr/bin/env bash
# The running application reached over D-Bus, as whole processes, side by side in one run:
#  - `moorvane current` against `gdbus call` making the same call to the same application;
#  - `moorvane use NAME` against `gdbus call` of UseDockNamed, the one call it makes, for the
#    dock already on the Dock, so that the Dock's restart is left out;
#  - a switch between two 40-tile docks (`gdbus call … NextDock`, which ends with the real
#    `killall Dock`) against `killall Dock` alone and against the `gdbus call` of a query, so
#    that what Moorvane adds around the Dock's restart can be read off.
# Everything runs in a folder and on a session bus of its own.
# Usage: bench/automation_vs_gdbus.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
repo=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
for tool in hyperfine gdbus dbus-daemon python3; do
    command -v "$tool" >/dev/null || { echo "needs $tool" >&2; exit 1; }
done

bus_pid=
app_pid=
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null && wait "$app_pid" 2>/dev/null
    [ -n "$bus_pid" ] && kill "$bus_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

eval "$(dbus-daemon --session --fork --print-address=1 --print-pid=1 |
    { read -r address; read -r pid; echo "export DBUS_SESSION_BUS_ADDRESS='$address'; bus_pid=$pid"; })"
export MOORVANE_DOCK_PLIST="$work/com.apple.dock.plist" XDG_DATA_HOME="$work/data" \
    XDG_CONFIG_HOME="$work/config" MOORVANE_DISPLAYS_FILE="$work/displays.json" \
    MOORVANE_APPLICATION_DIRS="$work/apps" QT_QPA_PLATFORM=offscreen
unset DISPLAY WAYLAND_DISPLAY
mkdir -p "$work/apps"
echo '[]' >"$MOORVANE_DISPLAYS_FILE"
python3 "$repo/bench/make_dock_plist.py" 40 "$MOORVANE_DOCK_PLIST"
"$build/moorvane" capture "Forty A" >/dev/null
"$build/moorvane" capture "Forty B" >/dev/null

"$build/moorvane" &
app_pid=$!
call=(gdbus call --session --dest app.moorvane.Moorvane --object-path /app/moorvane/Moorvane
      --method)
for _ in $(seq 100); do
    "${call[@]}" app.moorvane.Moorvane.Automation.CurrentDock >/dev/null 2>&1 && break
    sleep 0.1
done
echo "current dock: $("$build/moorvane" current)"

hyperfine --warmup 10 --runs 100 -N --export-json "$work/query.json" \
    -n "moorvane current" "$build/moorvane current" \
    -n "gdbus call CurrentDock" "${call[*]} app.moorvane.Moorvane.Automation.CurrentDock"
"$build/moorvane" use "Forty A" >/dev/null
hyperfine --warmup 10 --runs 100 -N --export-json "$work/use.json" \
    -n "moorvane use" "$build/moorvane use 'Forty A'" \
    -n "gdbus call UseDockNamed" \
    "${call[*]} app.moorvane.Moorvane.Automation.UseDockNamed 'Forty A'"
hyperfine --warmup 5 --runs 60 -N --export-json "$work/switch.json" \
    -n "gdbus call NextDock" "${call[*]} app.moorvane.Moorvane.Automation.NextDock" \
    -i -n "killall Dock" "/usr/bin/killall Dock" \
    -n "gdbus call CurrentDock" "${call[*]} app.moorvane.Moorvane.Automation.CurrentDock"

python3 - "$work/query.json" "$work/switch.json" "$work/use.json" <<'PY'
import json, sys
def medians(path):
    return {x["command"]: x["median"] * 1e3 for x in json.load(open(path))["results"]}
q, s, u = medians(sys.argv[1]), medians(sys.argv[2]), medians(sys.argv[3])
m, g = q["moorvane current"], q["gdbus call CurrentDock"]
print(f"moorvane current {m:.2f} ms, gdbus call {g:.2f} ms: ratio {m/g:.3f}")
m, g = u["moorvane use"], u["gdbus call UseDockNamed"]
print(f"moorvane use {m:.2f} ms, gdbus call UseDockNamed {g:.2f} ms: ratio {m/g:.3f}")
switch, killall, query = s["gdbus call NextDock"], s["killall Dock"], s["gdbus call CurrentDock"]
own = switch - query - killall
print(f"switch of a 40-tile dock through D-Bus {switch:.2f} ms; the call itself {query:.2f} ms; "
      f"killall Dock {killall:.2f} ms; Moorvane's own part {own:.2f} ms = {own/killall:.2f} killall")
PY
