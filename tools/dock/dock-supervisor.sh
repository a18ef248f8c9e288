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
quick_ends=0
while :; do
    started_at=$SECONDS
    "$dock" &
    child=$!
    wait "$child"
    child=
    # A Dock that cannot start (no display, say) would otherwise be started five times a second
    # for ever.
    if [ $((SECONDS - started_at)) -lt 1 ]; then
        quick_ends=$((quick_ends + 1))
        if [ "$quick_ends" -ge 10 ]; then
            echo "The stand-in Dock ends as soon as it starts; not starting it again." >&2
            exit 1
        fi
    else
        quick_ends=0
    fi
    sleep 0.2
done
