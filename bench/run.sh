#!/usr/bin/env bash
# Runs every benchmark: the in-process ones with repetitions (medians reported), then the
# whole-command comparisons: `moorvane status` and the installed-application scan with Python
# scripts, the running application over D-Bus with `gdbus call` and `killall Dock`, and the
# tray application's start-up and memory against bare Qt programs.
set -euo pipefail
build=${1:-build}
here=$(dirname "$0")
"$build/bench/bench_startup" --benchmark_repetitions=7 --benchmark_report_aggregates_only=true \
    --benchmark_min_time=0.2
"$build/bench/bench_apply" --benchmark_repetitions=9 --benchmark_report_aggregates_only=true \
    --benchmark_min_time=0.2
"$here/status_vs_python.sh" "$build"
"$here/scan_vs_python.sh" "$build"
"$here/automation_vs_gdbus.sh" "$build"
"$here/startup_vs_bare.sh" "$build"
