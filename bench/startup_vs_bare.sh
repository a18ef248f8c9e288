#!/usr/bin/env bash
# The tray application against the least Qt Widgets programs that show the same thing, on an
# X server (Xvfb) with a tray (trayer, which takes tray items in over XEmbed) and a session bus
# of its own:
#  - start-up, side by side with hyperfine: `moorvane-app` until its tray item is in the tray
#    against `bare_tray`, and until its editor window is on screen against `bare_window`.
#    Each timed command is `x11_shown launch`, which starts the program, waits for the X server
#    to map the item or window, then ends the program with SIGTERM and waits for it to exit;
#    it also notes the milliseconds from the start to the map, the start-up without the
#    exit, and those medians are given too. The tray maps a tray item as soon as the program
#    asks, and moorvane-app asks before it builds its editor window, so its tray item can be
#    on screen while it is still starting;
#  - the CPU time of those runs, and the instructions of one run of each under callgrind: on a
#    busy machine the waits for a processor swell both programs' times alike, and hide how
#    much more work one does;
#  - resident memory (VmRSS once it stops moving) of `moorvane-app` showing only its tray item
#    against `bare_tray`. Nothing starts moorvane-app as a login start yet, so it starts
#    normally and its editor window is then closed as its close button would close it
#    (WM_DELETE_WINDOW); the window is hidden, not destroyed, as when a person closes it, so
#    the figure includes the editor that a start at login would not build.
# Every start of moorvane-app gets a fresh copy of a sample library, Dock and settings in a
# folder of its own, so nothing of the user's is read or written.
# Usage: bench/startup_vs_bare.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
for tool in hyperfine xvfb-run dbus-run-session trayer xdotool valgrind python3; do
    command -v "$tool" >/dev/null || { echo "needs $tool" >&2; exit 1; }
done
for program in moorvane moorvane-app bench/bare_tray bench/bare_window bench/x11_shown; do
    [ -x "$build/$program" ] || { echo "needs $build/$program: build it first" >&2; exit 1; }
done

# Once more inside a private X server and session bus: the user's desktop and bus stay out of
# it, and no other tray (a StatusNotifier host on the user's bus) can take the items instead.
if [ -z "${MOORVANE_BENCH_PRIVATE_DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" dbus-run-session -- \
        env MOORVANE_BENCH_PRIVATE_DISPLAY=1 "$0" "$build"
fi
unset WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb

work=$(mktemp -d)
# A runtime folder of the run's own, as a desktop session gives one, so that Qt does not
# complain of having none before every start.
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"
tray_pid=
app_pid=
cleanup() {
    if [ -n "$app_pid" ]; then
        kill "$app_pid" 2>/dev/null || true
        wait "$app_pid" 2>/dev/null || true
    fi
    if [ -n "$tray_pid" ]; then
        kill "$tray_pid" 2>/dev/null || true
        wait "$tray_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

# The sample Mac of `make run` (its applications, Dock and a library of three docks), copied
# afresh for every start.
template="$work/template"
run="$work/run"
"$here/../scripts/make-sample.sh" "$build" "$template" >/dev/null
# As for someone who has closed the window before: the one-time hint that Moorvane stays in
# the tray would otherwise be a second window beside the tray item in the memory figure.
mkdir -p "$template/config/Moorvane"
printf '[General]\ndidShowCloseHint=true\n' >>"$template/config/Moorvane/Moorvane.ini"
export MOORVANE_DOCK_PLIST="$run/com.apple.dock.plist" XDG_DATA_HOME="$run/data" \
    XDG_CONFIG_HOME="$run/config" MOORVANE_APPLICATION_DIRS="$run/Applications"
cat >"$work/prepare.sh" <<EOF
#!/usr/bin/env bash
set -euo pipefail
rm -rf '$run'
cp -R '$template' '$run'
EOF
chmod +x "$work/prepare.sh"

trayer --edge top --align left --widthtype request &
tray_pid=$!
timeout 30 xdotool search --sync --onlyvisible --class trayer >/dev/null ||
    { echo "the tray (trayer) did not come up" >&2; exit 1; }

shown="$build/bench/x11_shown"
# Rounds of a few runs each, the two programs taking turns, so that a change in the machine's
# load between the first and the last run weighs on both alike; the runs of all rounds are
# pooled for the medians.
for round in $(seq 4); do
    hyperfine -N --style basic --warmup 2 --runs 10 --prepare "$work/prepare.sh" \
        --export-json "$work/tray-$round.json" \
        -n "moorvane-app to its tray item" \
        "$shown launch --tray --record $work/app-tray.ms -- $build/moorvane-app" \
        -n "bare_tray" \
        "$shown launch --tray --record $work/bare-tray.ms -- $build/bench/bare_tray"
    hyperfine -N --style basic --warmup 2 --runs 10 --prepare "$work/prepare.sh" \
        --export-json "$work/window-$round.json" \
        -n "moorvane-app to its editor window" \
        "$shown launch --window Moorvane --record $work/app-window.ms -- $build/moorvane-app" \
        -n "bare_window" \
        "$shown launch --window 'Bare window' --record $work/bare-window.ms -- $build/bench/bare_window"
done

# VmRSS in kB once two readings half a second apart agree (or after ten seconds).
settled_rss() {
    local previous=-1 current
    for _ in $(seq 20); do
        sleep 0.5
        current=$(awk '/^VmRSS:/ { print $2 }' "/proc/$1/status")
        [ "$current" = "$previous" ] && break
        previous=$current
    done
    echo "$current"
}

# Only the tray item may be left on screen: a hint or an alert would be counted too.
only_tray_item_shows() {
    local windows
    windows=$({ xdotool search --onlyvisible --pid "$1" 2>/dev/null || true; } | wc -l)
    if [ "$windows" -ne 1 ]; then
        echo "expected only the tray item of $1 on screen, found $windows windows" >&2
        exit 1
    fi
}

end_cleanly() {
    local status=0
    kill -TERM "$app_pid"
    wait "$app_pid" || status=$?
    app_pid=
    if [ "$status" -ne 0 ] && [ "$1" = "moorvane-app" ]; then
        echo "moorvane-app exited with $status on SIGTERM" >&2
        exit 1
    fi
}

for _ in $(seq 7); do
    "$work/prepare.sh"
    "$build/moorvane-app" &
    app_pid=$!
    "$shown" wait --tray --pid "$app_pid"
    "$shown" wait --window Moorvane --pid "$app_pid"
    settled_rss "$app_pid" >>"$work/app-window.rss"
    "$shown" close --window Moorvane --pid "$app_pid"
    settled_rss "$app_pid" >>"$work/app-tray.rss"
    only_tray_item_shows "$app_pid"
    end_cleanly moorvane-app

    "$build/bench/bare_tray" &
    app_pid=$!
    "$shown" wait --tray --pid "$app_pid"
    settled_rss "$app_pid" >>"$work/bare-tray.rss"
    only_tray_item_shows "$app_pid"
    end_cleanly bare_tray
done

# Instructions from the start until shown (and moorvane-app's own exit after it), which do not
# move with the machine's load as times do: one run of each under callgrind.
count_instructions() {
    local name=$1 program=$2 out="$work/callgrind.out"
    shift 2
    "$work/prepare.sh"
    rm -f "$out"
    "$shown" launch "$@" -- valgrind --tool=callgrind --callgrind-out-file="$out" "$program" \
        2>/dev/null
    awk -v name="$name" '/^totals:/ { print name "\t" $2 }' "$out" >>"$work/instructions.tsv"
}
count_instructions "moorvane-app to its tray item" "$build/moorvane-app" --tray
count_instructions bare_tray "$build/bench/bare_tray" --tray
count_instructions "moorvane-app to its editor window" "$build/moorvane-app" --window Moorvane
count_instructions bare_window "$build/bench/bare_window" --window "Bare window"

python3 - "$work" <<'PY'
import glob, json, statistics, sys
work = sys.argv[1]
def pooled(kind):
    times, cpu = {}, {}
    for path in sorted(glob.glob(f"{work}/{kind}-*.json")):
        for r in json.load(open(path))["results"]:
            times.setdefault(r["command"], []).extend(r["times"])
            cpu.setdefault(r["command"], []).append(r["user"] + r["system"])
    return ({c: statistics.median(t) * 1e3 for c, t in times.items()},
            {c: statistics.mean(t) * 1e3 for c, t in cpu.items()})
def median(name):
    return statistics.median(float(line) for line in open(f"{work}/{name}"))
tray, tray_cpu = pooled("tray")
window, window_cpu = pooled("window")
app_tray, app_window = "moorvane-app to its tray item", "moorvane-app to its editor window"
print()
print("start-up, in ms                      moorvane-app    bare   ratio  (target: at most 2)")
rows = [
    ("tray item, start to shown (median)", median("app-tray.ms"), median("bare-tray.ms")),
    ("tray item, start to exit (median)", tray[app_tray], tray["bare_tray"]),
    ("tray item, CPU user+sys (mean)", tray_cpu[app_tray], tray_cpu["bare_tray"]),
    ("window, start to shown (median)", median("app-window.ms"), median("bare-window.ms")),
    ("window, start to exit (median)", window[app_window], window["bare_window"]),
    ("window, CPU user+sys (mean)", window_cpu[app_window], window_cpu["bare_window"]),
]
for label, app, bare in rows:
    print(f"{label:<37}{app:>12.1f}{bare:>8.1f}{app / bare:>8.2f}")
print()
app, bare, open_window = median("app-tray.rss"), median("bare-tray.rss"), median("app-window.rss")
print("resident memory (VmRSS), medians     moorvane-app    bare   ratio  (target: at most 1.5)")
print(f"{'tray item only, MiB':<37}{app / 1024:>12.1f}{bare / 1024:>8.1f}{app / bare:>8.2f}")
print(f"{'editor window open, MiB':<37}{open_window / 1024:>12.1f}")
counts = dict(line.rstrip("\n").split("\t") for line in open(f"{work}/instructions.tsv"))
print()
print("instructions (callgrind), millions   moorvane-app    bare   ratio")
for label, app, bare in (("tray item", app_tray, "bare_tray"), ("window", app_window, "bare_window")):
    a, b = int(counts[app]) / 1e6, int(counts[bare]) / 1e6
    print(f"{label + ', start to shown':<37}{a:>12.1f}{b:>8.1f}{a / b:>8.2f}")
PY
