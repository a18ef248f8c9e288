#!/usr/bin/env bash
# `make run DOCK=gnome`: Moorvane at work on a GNOME Shell of its own with Dash to Dock. The
# Shell runs in a window on this display (Xephyr) or, with none, on an Xvfb display, with
# private buses, a private HOME and XDG folders and its settings in a keyfile, all under
# GNOME_DIR; the sample applications are desktop entries there, some of them the dock's
# favourites. Everything it started ends when it ends (Ctrl+C, or `moorvane quit`).
set -euo pipefail
usage="usage: run-gnome.sh BUILD_DIR GNOME_DIR SAMPLE_DIR"
build=$(cd "${1:?$usage}" && pwd)
repo=$(cd "$(dirname "$0")/.." && pwd)
# The sample Mac's applications are the programs the desktop entries start, and its docks
# are the sample docks here too: a desktop entry's ID is the bundle's identifier.
"$repo/scripts/make-sample.sh" "$build" "${3:?$usage}"
sample_dir=$(cd "$3" && pwd)
mkdir -p "${2:?$usage}"
gnome_dir=$(cd "$2" && pwd)

# Nothing of the person's own session is used: not their files, settings or buses.
unset MOORVANE_DOCK_PLIST MOORVANE_APPLICATION_DIRS GSETTINGS_SCHEMA_DIR DBUS_SYSTEM_BUS_ADDRESS
unset DBUS_SESSION_BUS_ADDRESS XDG_STATE_HOME
export HOME="$gnome_dir/home"
export XDG_CONFIG_HOME="$gnome_dir/config" XDG_DATA_HOME="$gnome_dir/data"
export XDG_CACHE_HOME="$gnome_dir/cache"
export XDG_DATA_DIRS=/usr/local/share:/usr/share
export XDG_CURRENT_DESKTOP=GNOME GSETTINGS_BACKEND=keyfile MOORVANE_DOCK=gnome
session="$gnome_dir/session"
rm -rf "$session"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME/applications" "$XDG_CACHE_HOME" "$session"
mkdir -m 700 "$session/runtime"
export XDG_RUNTIME_DIR="$session/runtime"

# A value for an Exec key: quoted by the Desktop Entry rules for arguments, then escaped as
# every string value is.
exec_value() {
    local quoted=$1
    quoted=${quoted//\\/\\\\}
    quoted=${quoted//\"/\\\"}
    quoted=${quoted//\`/\\\`}
    quoted=${quoted//\$/\\\$}
    quoted="\"$quoted\""
    printf '%s' "${quoted//\\/\\\\}"
}

# One desktop entry per sample application, written again on every run.
for bundle in "$sample_dir"/Applications/*.app; do
    name=$(basename "$bundle" .app)
    program=$(find "$bundle/Contents/MacOS" -maxdepth 1 -type f -perm -u+x | head -n 1)
    [ -n "$program" ] || continue
    {
        printf '[Desktop Entry]\nType=Application\nName=%s\n' "$name"
        printf 'Comment=A sample application of Moorvane'"'"'s GNOME run\n'
        printf 'Exec=%s %%u\n' "$(exec_value "$program")"
        printf 'Icon=%s\n' "$bundle/Contents/Resources/AppIcon.png"
        printf 'StartupWMClass=%s\n' "$(basename "$program")"
    } >"$XDG_DATA_HOME/applications/org.moorvane.sample.$name.desktop"
done

# The dock as the sample starts: some favourites, at the bottom, always shown. Moorvane's
# first start keeps it as "Main".
keyfile="$XDG_CONFIG_HOME/glib-2.0/settings/keyfile"
if [ ! -s "$keyfile" ]; then
    gsettings set org.gnome.shell favorite-apps "[$(printf "'org.moorvane.sample.%s.desktop', " \
        Browser Mail Calendar Notes Files Terminal | sed 's/, $//')]"
    gsettings set org.gnome.shell.extensions.dash-to-dock dock-position BOTTOM
    gsettings set org.gnome.shell.extensions.dash-to-dock dash-max-icon-size 48
    gsettings set org.gnome.shell.extensions.dash-to-dock dock-fixed true
    echo "Made the GNOME sample's settings: six favourites on a dock at the bottom"
fi
if [ ! -e "$XDG_DATA_HOME/Moorvane/library.json" ]; then
    "$build/moorvane" import "$sample_dir/sample-docks.json" >/dev/null
    echo "Made the GNOME sample's library: Main (the dock as it is), Work and Play"
fi

started=()
stop_all() {
    trap - EXIT INT TERM HUP
    local i exe pid
    # Applications that Moorvane or the Shell opened would say that their display went away.
    for exe in /proc/[0-9]*/exe; do
        pid=${exe#/proc/}
        pid=${pid%/exe}
        case $(readlink "$exe" 2>/dev/null) in
        "$sample_dir"/Applications/*) kill "$pid" 2>/dev/null || true ;;
        esac
    done
    for ((i = ${#started[@]} - 1; i >= 0; i--)); do
        kill "${started[i]}" 2>/dev/null || true
    done
    wait 2>/dev/null || true
}
trap stop_all EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP

if [ -n "${DISPLAY:-}" ] && ! command -v Xephyr >/dev/null; then
    echo "Xephyr is not installed (Debian: xserver-xephyr), so the Shell runs on an Xvfb display."
fi
on_window=false
if [ -n "${DISPLAY:-}" ] && command -v Xephyr >/dev/null; then
    on_window=true
else
    unset DISPLAY
fi
# In a session of its own, so that Ctrl+C does not end the Shell and the buses under Moorvane.
setsid "$repo/tools/gnome-shell/gnome-shell-session.sh" "$session" </dev/null \
    >"$session/session.log" 2>&1 &
started+=($!)
shell=$!
echo "Starting GNOME Shell with Dash to Dock…"
for _ in $(seq 900); do
    [ -e "$session/environment" ] && break
    kill -0 "$shell" 2>/dev/null || break
    sleep 0.1
done
if [ ! -e "$session/environment" ]; then
    echo "GNOME Shell did not start here. The end of its log ($session/shell.log):" >&2
    tail -n 20 "$session/shell.log" >&2 2>/dev/null || true
    exit 1
fi
while IFS='=' read -r key value; do
    case $key in
    DISPLAY | DBUS_SESSION_BUS_ADDRESS | DBUS_SYSTEM_BUS_ADDRESS) export "$key=$value" ;;
    esac
done <"$session/environment"
unset WAYLAND_DISPLAY

# One file to source, and commands that work from any folder, for a second terminal.
{
    for name in HOME XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_DATA_DIRS XDG_RUNTIME_DIR \
        XDG_CURRENT_DESKTOP GSETTINGS_BACKEND MOORVANE_DOCK DISPLAY DBUS_SESSION_BUS_ADDRESS \
        DBUS_SYSTEM_BUS_ADDRESS; do
        printf 'export %s=%q\n' "$name" "${!name}"
    done
    printf 'unset MOORVANE_DOCK_PLIST MOORVANE_APPLICATION_DIRS WAYLAND_DISPLAY\n'
    printf 'export PATH=%q:"$PATH"\n' "$build"
} >"$gnome_dir/env.sh"
mkdir -p "$gnome_dir/bin"
printf '#!/bin/sh\n. %q\nexec %q "$@"\n' "$gnome_dir/env.sh" "$build/moorvane" \
    >"$gnome_dir/bin/moorvane"
# What the Shell's dock shows, read from its actors.
printf '#!/bin/sh\n. %q\nexec gdbus call --session --dest app.moorvane.Probe --object-path %s --method %s\n' \
    "$gnome_dir/env.sh" /app/moorvane/Probe app.moorvane.Probe.Dock >"$gnome_dir/bin/dock-shows"
chmod +x "$gnome_dir/bin/moorvane" "$gnome_dir/bin/dock-shows"

"$build/moorvane" &
app=$!
started+=("$app")
for _ in $(seq 100); do
    owned=$(dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:app.moorvane.Moorvane 2>/dev/null || true)
    case $owned in *"boolean true"*) break ;; esac
    kill -0 "$app" 2>/dev/null || break
    sleep 0.1
done

echo
if $on_window; then
    echo "GNOME Shell runs in the window \"GNOME Shell for Moorvane\" ($DISPLAY)."
else
    echo "GNOME Shell runs on the Xvfb display $DISPLAY; $gnome_dir/bin/dock-shows says what"
    echo "its dock shows."
fi
echo "Moorvane drives its dock until you press Ctrl+C. From another terminal, try:"
echo "  $gnome_dir/bin/moorvane status"
echo "  $gnome_dir/bin/moorvane use Work      (or Play, Main; or: moorvane next)"
echo "  $gnome_dir/bin/dock-shows"
echo "  $gnome_dir/bin/moorvane quit"
echo "or, for a shell that has it all:  source $gnome_dir/env.sh"
echo "To start over: stop this, then  rm -rf $gnome_dir  and make run DOCK=gnome again."
echo

wait "$app"
