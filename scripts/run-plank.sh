#!/usr/bin/env bash
# `make run DOCK=plank`: Moorvane at work on a Plank of its own. Plank runs in a window on this
# display (Xephyr) or, with none, on an Xvfb display, with a private session bus, a private HOME
# and XDG folders and its settings in a keyfile, all under PLANK_DIR. Everything it started ends
# when it ends (Ctrl+C, or `moorvane quit`).
set -euo pipefail
usage="usage: run-plank.sh BUILD_DIR PLANK_DIR"
build=$(cd "${1:?$usage}" && pwd)
mkdir -p "${2:?$usage}"
plank_dir=$(cd "$2" && pwd)

# Nothing of the person's own session is used: not their files, settings or bus.
unset MOORVANE_DOCK_PLIST MOORVANE_APPLICATION_DIRS GSETTINGS_SCHEMA_DIR DBUS_SYSTEM_BUS_ADDRESS
unset DBUS_SESSION_BUS_ADDRESS XDG_STATE_HOME XDG_CURRENT_DESKTOP WAYLAND_DISPLAY
export HOME="$plank_dir/home"
export XDG_CONFIG_HOME="$plank_dir/config" XDG_DATA_HOME="$plank_dir/data"
export XDG_CACHE_HOME="$plank_dir/cache"
export XDG_DATA_DIRS=/usr/local/share:/usr/share
export GSETTINGS_BACKEND=keyfile MOORVANE_DOCK=plank
session="$plank_dir/session"
rm -rf "$session"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$session"
mkdir -m 700 "$session/runtime"
export XDG_RUNTIME_DIR="$session/runtime"

started=()
stop_all() {
    trap - EXIT INT TERM HUP
    # Plank was started again, detached, by every switch: it is asked to quit over the bus.
    if [ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
        gdbus call --session --dest net.launchpad.plank --object-path /net/launchpad/plank \
            --method org.gtk.Actions.Activate quit '[]' '{}' >/dev/null 2>&1 || true
    fi
    local i
    for ((i = ${#started[@]} - 1; i >= 0; i--)); do
        kill "${started[i]}" 2>/dev/null || true
        wait "${started[i]}" 2>/dev/null || true
    done
}
trap stop_all EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP

on_window=false
if [ -n "${DISPLAY:-}" ] && command -v Xephyr >/dev/null; then
    on_window=true
    Xephyr -title "Plank for Moorvane" -screen 1280x800 -nolisten tcp -displayfd 3 \
        3>"$session/display" >"$session/display.log" 2>&1 &
else
    Xvfb -screen 0 1280x800x24 -nolisten tcp -displayfd 3 \
        3>"$session/display" >"$session/display.log" 2>&1 &
fi
started+=($!)
dbus-daemon --session --nofork --print-address=3 3>"$session/bus" >/dev/null 2>&1 &
started+=($!)
for _ in $(seq 100); do
    [ -s "$session/display" ] && [ -s "$session/bus" ] && break
    sleep 0.1
done
DISPLAY=":$(head -n 1 "$session/display")"
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$session/bus")
export DISPLAY DBUS_SESSION_BUS_ADDRESS

# Plank as a session starts it: on its first start it fills its dock with applications of its
# own choosing, which Moorvane's first start keeps as "Main".
plank >"$session/plank.log" 2>&1 &
for _ in $(seq 100); do
    gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
        --method org.freedesktop.DBus.NameHasOwner net.launchpad.plank 2>/dev/null |
        grep -q true && break
    sleep 0.1
done

# One file to source, and a command that works from any folder, for a second terminal.
{
    for name in HOME XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_DATA_DIRS XDG_RUNTIME_DIR \
        GSETTINGS_BACKEND MOORVANE_DOCK DISPLAY DBUS_SESSION_BUS_ADDRESS; do
        printf 'export %s=%q\n' "$name" "${!name}"
    done
    printf 'unset MOORVANE_DOCK_PLIST MOORVANE_APPLICATION_DIRS WAYLAND_DISPLAY XDG_CURRENT_DESKTOP\n'
    printf 'export PATH=%q:"$PATH"\n' "$build"
} >"$plank_dir/env.sh"
mkdir -p "$plank_dir/bin"
printf '#!/bin/sh\n. %q\nexec %q "$@"\n' "$plank_dir/env.sh" "$build/moorvane" \
    >"$plank_dir/bin/moorvane"
chmod +x "$plank_dir/bin/moorvane"

"$build/moorvane" &
app=$!
started+=("$app")

echo
if $on_window; then
    echo "Plank runs in the window \"Plank for Moorvane\" ($DISPLAY)."
else
    echo "Plank runs on the Xvfb display $DISPLAY."
fi
echo "Moorvane drives it until you press Ctrl+C. From another terminal, try:"
echo "  $plank_dir/bin/moorvane status"
echo "  $plank_dir/bin/moorvane capture Home     (then edit a second dock in Moorvane's editor)"
echo "  $plank_dir/bin/moorvane use Main"
echo "  $plank_dir/bin/moorvane quit"
echo "or, for a shell that has it all:  source $plank_dir/env.sh"
echo "To start over: stop this, then  rm -rf $plank_dir  and make run DOCK=plank again."
echo

wait "$app"
