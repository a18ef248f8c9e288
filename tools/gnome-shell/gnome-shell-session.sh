#!/bin/bash
# Starts a GNOME Shell of its own, for the end-to-end test and for `make run DOCK=gnome`: an X
# server (a Xephyr window on $DISPLAY when there is one, else Xvfb; GLX, software rendering),
# a stand-in system bus (the Shell ends in its login manager code without one), a private
# session bus, and `gnome-shell --x11 --replace --sm-disable` with Dash to Dock and the probe
# beside this script enabled. HOME and XDG_* must be the caller's own before it is started, and
# GSETTINGS_BACKEND=keyfile keeps the Shell's settings in XDG_CONFIG_HOME. Writes
# ROOT/environment (the variables a client needs) once the probe answers from inside the Shell,
# and ends everything it started when it is ended.
set -u
root=$1
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$root/run"
pids=()
stop() {
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[i]}" 2>/dev/null
    done
    exit 0
}
trap stop TERM INT HUP

probe="${XDG_DATA_HOME:?}/gnome-shell/extensions/moorvane-probe@moorvane.app"
mkdir -p "$probe"
cp "$here/probe/metadata.json" "$here/probe/extension.js" "$probe/"

bus_config() {
    cat <<CONFIG
<busconfig>
  <type>$1</type>
  <listen>unix:path=$2</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
    <allow user="*"/>
  </policy>
</busconfig>
CONFIG
}
bus_config system "$root/run/system_bus" > "$root/run/system.conf"
bus_config session "$root/run/session_bus" > "$root/run/session.conf"
dbus-daemon --config-file="$root/run/system.conf" --nofork &
pids+=($!)
dbus-daemon --config-file="$root/run/session.conf" --nofork &
pids+=($!)
export DBUS_SYSTEM_BUS_ADDRESS="unix:path=$root/run/system_bus"
export DBUS_SESSION_BUS_ADDRESS="unix:path=$root/run/session_bus"

rm -f "$root/run/display"
exec 3> "$root/run/display"
if [ -n "${DISPLAY:-}" ] && command -v Xephyr > /dev/null; then
    # A window on the caller's display: the caller's own desktop is never replaced.
    Xephyr -displayfd 3 -screen 1280x800 -resizeable -title "GNOME Shell for Moorvane" \
        +extension GLX -nolisten tcp -noreset > "$root/xserver.log" 2>&1 &
else
    Xvfb -displayfd 3 -screen 0 1280x800x24 +extension GLX -nolisten tcp > "$root/xserver.log" \
        2>&1 &
fi
pids+=($!)
exec 3>&-
for _ in $(seq 100); do
    [ -s "$root/run/display" ] && break
    sleep 0.1
done
export DISPLAY=":$(head -n1 "$root/run/display")"
unset WAYLAND_DISPLAY
for _ in $(seq 100); do
    [ -S "$root/run/session_bus" ] && [ -S "$root/run/system_bus" ] && break
    sleep 0.1
done

gsettings set org.gnome.shell disable-user-extensions false
gsettings set org.gnome.shell enabled-extensions \
    "['dash-to-dock@micxgx.gmail.com', 'moorvane-probe@moorvane.app']"
gsettings set org.gnome.shell welcome-dialog-last-shown-version "'999'"
# Only the favourites on the dock, so that what it shows is what was written.
gsettings set org.gnome.shell.extensions.dash-to-dock show-trash false
gsettings set org.gnome.shell.extensions.dash-to-dock show-mounts false

LIBGL_ALWAYS_SOFTWARE=1 gnome-shell --x11 --replace --sm-disable > "$root/shell.log" 2>&1 &
pids+=($!)
echo "${pids[-1]}" > "$root/run/shell.pid"
for _ in $(seq 1200); do
    if gdbus call --session --dest app.moorvane.Probe --object-path /app/moorvane/Probe \
        --method app.moorvane.Probe.Dock > /dev/null 2>&1; then
        printf 'DISPLAY=%s\nDBUS_SESSION_BUS_ADDRESS=%s\nDBUS_SYSTEM_BUS_ADDRESS=%s\n' \
            "$DISPLAY" "$DBUS_SESSION_BUS_ADDRESS" "$DBUS_SYSTEM_BUS_ADDRESS" \
            > "$root/environment.part"
        mv "$root/environment.part" "$root/environment"
        break
    fi
    kill -0 "${pids[-1]}" 2>/dev/null || break
    sleep 0.1
done
wait "${pids[-1]}"
stop
