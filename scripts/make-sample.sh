#!/usr/bin/env bash
# Lays out a sample Dock preference file that points at the sample applications kept in the
# repository, in a folder of its own; an existing sample is left as it is, so that what was
# done to it in an earlier run stays.
set -euo pipefail
out=${1:?usage: make-sample.sh OUTPUT_DIR}
repo=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$out/home/Downloads" "$out/data"
out=$(cd "$out" && pwd)
if [ ! -f "$out/com.apple.dock.plist" ]; then
    apps=$(printf '%s' "$repo/sample/Applications" | sed 's/ /%20/g; s/[&|]/\\&/g')
    home=$(printf '%s' "$out/home" | sed 's/ /%20/g; s/[&|]/\\&/g')
    sed -e "s|@SAMPLE_APPS@|$apps|g" -e "s|@SAMPLE_HOME@|$home|g" \
        "$repo/sample/com.apple.dock.plist.in" >"$out/com.apple.dock.plist"
fi
