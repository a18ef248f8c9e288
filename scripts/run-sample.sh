#!/usr/bin/env bash
# `make run`: Moorvane at work on the sample Mac. Makes or mends the sample, starts a private
# session bus, the stand-in Dock under its supervisor and Moorvane, on this display or, with
# none, on an Xvfb display of their own, and ends everything it started when it ends (Ctrl+C,
# or `moorvane quit`).
set -euo pipefail
build=$(cd "${1:?usage: run-sample.sh BUILD_DIR SAMPLE_DIR}" && pwd)
repo=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "${2:?usage: run-sample.sh BUILD_DIR SAMPLE_DIR}"
. "$repo/scripts/sample-env.sh" "$2"
run_dir="$sample_dir/run"
rm -rf "$run_dir"
mkdir -p "$run_dir"
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    # No session gave one (ssh, a container): a private one, as a desktop's is, before any
    # program of the sample starts and Qt warns that there is none.
    mkdir -m 700 "$run_dir/runtime"
    export XDG_RUNTIME_DIR="$run_dir/runtime"
fi
"$repo/scripts/make-sample.sh" "$build" "$sample_dir"

started=()
stop_all() {
    trap - EXIT INT TERM HUP
    # One at a time, last started first, each gone before the next is asked: the
    # applications end before the display and the bus they use, so none of them finds its
    # display gone and says so.
    local i
    for ((i = ${#started[@]} - 1; i >= 0; i--)); do
        kill "${started[i]}" 2>/dev/null || true
        wait "${started[i]}" 2>/dev/null || true
    done
    # Applications that Moorvane or the Dock opened from the sample outlive them otherwise.
    local exe pid
    for exe in /proc/[0-9]*/exe; do
        pid=${exe#/proc/}
        pid=${pid%/exe}
        case $(readlink "$exe" 2>/dev/null) in
        "$MOORVANE_APPLICATION_DIRS"/*) kill "$pid" 2>/dev/null || true ;;
        esac
    done
}
trap stop_all EXIT
# Ctrl+C is how a person ends the run: that is no failure, and make is not to report one.
trap 'exit 0' INT
trap 'exit 143' TERM
trap 'exit 129' HUP

# Waits up to five seconds for a program to write a line into a file.
first_line() {
    local file=$1 tries=50
    while [ "$tries" -gt 0 ]; do
        if [ -s "$file" ] && [ "$(wc -l <"$file")" -ge 1 ]; then
            head -n 1 "$file"
            return 0
        fi
        sleep 0.1
        tries=$((tries - 1))
    done
    return 1
}

# A bus of the sample's own, always: on the desktop's bus a Moorvane already running there
# would take the sample's requests for its own library. The bus and the display are ended
# last, and run in sessions of their own so that Ctrl+C does not end them first under what
# runs on them.
setsid dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$run_dir/bus" \
    2>"$run_dir/bus.log" &
started+=($!)
DBUS_SESSION_BUS_ADDRESS=$(first_line "$run_dir/bus") || {
    echo "The private session bus did not start." >&2
    exit 1
}
export DBUS_SESSION_BUS_ADDRESS

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    # Xvfb picks a display number no other server uses.
    setsid Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$run_dir/display" \
        2>/dev/null &
    started+=($!)
    number=$(first_line "$run_dir/display") || {
        echo "Xvfb did not start." >&2
        exit 1
    }
    export DISPLAY=":$number"
    unset WAYLAND_DISPLAY
    # Nobody sees that display: Moorvane runs without one, as it does on a server, so that it
    # neither offers a tray nobody sees nor opens windows there.
    moorvane_platform=offscreen
    echo "No display here: the Dock runs on the Xvfb display $DISPLAY and prints what it shows"
    echo "each time it starts; Moorvane runs without a display, reached by its commands."
fi

# One file to source, and a command that works from any folder, for a second terminal.
{
    printf 'export MOORVANE_DOCK_PLIST=%q\n' "$MOORVANE_DOCK_PLIST"
    printf 'export MOORVANE_APPLICATION_DIRS=%q\n' "$MOORVANE_APPLICATION_DIRS"
    printf 'export XDG_DATA_HOME=%q XDG_CONFIG_HOME=%q\n' "$XDG_DATA_HOME" "$XDG_CONFIG_HOME"
    printf 'export DBUS_SESSION_BUS_ADDRESS=%q\n' "$DBUS_SESSION_BUS_ADDRESS"
    printf 'export DISPLAY=%q XDG_RUNTIME_DIR=%q\n' "$DISPLAY" "$XDG_RUNTIME_DIR"
    printf 'export PATH=%q:"$PATH"\n' "$build"
} >"$sample_dir/env.sh"
mkdir -p "$sample_dir/bin"
printf '#!/bin/sh\n. %q\nexec %q "$@"\n' "$sample_dir/env.sh" "$build/moorvane" \
    >"$sample_dir/bin/moorvane"
chmod +x "$sample_dir/bin/moorvane"

"$repo/tools/dock/dock-supervisor.sh" "$build/tools/Dock" &
started+=($!)

if [ -n "${moorvane_platform:-}" ]; then
    QT_QPA_PLATFORM=$moorvane_platform "$build/moorvane" &
else
    "$build/moorvane" &
fi
app=$!
started+=("$app")
# The hints wait until Moorvane answers on the bus, so that what they say works at once.
for _ in $(seq 100); do
    owned=$(dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:app.moorvane.Moorvane 2>/dev/null || true)
    case $owned in *"boolean true"*) break ;; esac
    kill -0 "$app" 2>/dev/null || break
    sleep 0.1
done

echo
echo "Moorvane runs on the sample Mac until you press Ctrl+C. From another terminal, try:"
echo "  $sample_dir/bin/moorvane list"
echo "  $sample_dir/bin/moorvane use Work      (or Play, Main; or: moorvane next)"
echo "  $sample_dir/bin/moorvane quit"
echo "or, for a shell that has it all:  source $sample_dir/env.sh"
echo "To start the sample over: stop this, then  rm -rf $sample_dir  and make run again."
echo

# Ended by `moorvane quit` or by Ctrl+C alike, the run ends quietly.
wait "$app" || true
