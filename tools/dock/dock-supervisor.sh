#!/usr/bin/env bash
# Keeps the stand-in Dock running as macOS keeps its Dock: when it ends (`killall Dock`), it
# is started again at once, and it reads the preference file afresh. Ending the supervisor
# ends the Dock with it.
set -u
dock=${1:?usage: dock-supervisor.sh DOCK_PROGRAM}
child=
stop() {
    trap - INT TERM HUP
    [ -n "$child" ] && kill "$child" 2>/dev/null
    wait 2>/dev/null
    exit 0
}
trap stop INT TERM HUP
while :; do
    "$dock" &
    child=$!
    wait "$child"
    child=
    sleep 0.2
done
