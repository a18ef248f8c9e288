#!/usr/bin/env bash
# Makes the sample Mac that `make run` works on, or mends what is missing from it: sample
# applications, a home folder, the Dock's preference file, and a library with three docks.
# What a run did to the sample stays; a library that exists is never replaced.
set -euo pipefail
build=$(cd "${1:?usage: make-sample.sh BUILD_DIR SAMPLE_DIR}" && pwd)
mkdir -p "${2:?usage: make-sample.sh BUILD_DIR SAMPLE_DIR}"
repo=$(cd "$(dirname "$0")/.." && pwd)
. "$repo/scripts/sample-env.sh" "$2"

"$build/tools/moorvane-sample-mac" "$sample_dir"

if [ ! -e "$XDG_DATA_HOME/Moorvane/library.json" ]; then
    # Moorvane's first start keeps the Dock as it is as "Main"; the import adds two more.
    # Never over a session bus: a Moorvane already running there is not the sample's.
    env -u DBUS_SESSION_BUS_ADDRESS "$build/moorvane" import "$sample_dir/sample-docks.json" \
        >/dev/null
    echo "Made the sample library: Main (the sample Dock as it is), Work and Play"
fi
