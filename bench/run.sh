#!/usr/bin/env bash
# Runs every benchmark that README.md lists: the in-process ones with repetitions (medians
# reported), then the whole-command comparisons: `moorvane status` and the installed-application
# scan with Python scripts, the running application over D-Bus with `gdbus call` and
# `killall Dock`, and the tray application's start-up and memory against bare Qt programs.
# Ends with the ratios of those comparisons, gathered in one place.
set -euo pipefail
build=${1:-build}
here=$(dirname "$0")

# The switch benchmarks end processes named Dock with the real `killall Dock`: in a PID
# namespace of their own they end only this run's, never a test's or `make run`'s.
if [[ -z ${MOORVANE_BENCH_IN_NAMESPACE:-} ]]; then
    export MOORVANE_BENCH_IN_NAMESPACE=1
    exec "$here/../tests/support/in-own-pid-namespace.sh" "$0" "$@"
fi
ratios=$(mktemp)
trap 'rm -f "$ratios"' EXIT

aggregates=(--benchmark_report_aggregates_only=true --benchmark_min_time=0.2)
"$build/bench/bench_startup" --benchmark_repetitions=7 "${aggregates[@]}"
"$build/bench/bench_apply" --benchmark_repetitions=9 "${aggregates[@]}"
"$build/bench/bench_strip" --benchmark_repetitions=5 "${aggregates[@]}"
"$build/bench/bench_editor" --benchmark_repetitions=5 "${aggregates[@]}"
"$build/bench/bench_dock_tiles" --benchmark_repetitions=3 "${aggregates[@]}"
"$build/bench/bench_application_lookup" --benchmark_repetitions=3 \
    --benchmark_report_aggregates_only=true
"$build/bench/bench_desktop_entries" --benchmark_repetitions=5 "${aggregates[@]}"

# Each comparison's output is shown as it comes and kept for the summary.
compare() {
    echo
    echo "== $1"
    "$here/$1" "$build" | tee -a "$ratios"
}
compare status_vs_python.sh
compare scan_vs_python.sh
compare lookup_commands.sh
compare automation_vs_gdbus.sh
compare startup_vs_bare.sh

echo
echo "== ratios"
grep -Ei 'ratio|peak memory|^(tray|window|tray item|resident)' "$ratios" || true
