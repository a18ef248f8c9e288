#!/usr/bin/env bash
# Runs fuzz targets built by the sanitizer build, for a time or a number of inputs:
#   fuzz/run.sh TARGET|all [--time SECONDS | --runs N] [-- libFuzzer options...]
#   fuzz/run.sh TARGET|all --merge
# What each run finds grows a work corpus outside the sources (MOORVANE_FUZZ_WORK, by default
# /tmp/moorvane-fuzz/TARGET); crashing inputs land beside it. --merge adds to the target's
# seeds in fuzz/corpus/ the fewest inputs of the work corpus that reach what the seeds do not
# (libFuzzer's -merge=1); the seeds themselves stay as they are. The build folder is
# MOORVANE_FUZZ_BUILD, by default build-sanitize in the checkout.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=${MOORVANE_FUZZ_BUILD:-$here/../build-sanitize}
work_root=${MOORVANE_FUZZ_WORK:-/tmp/moorvane-fuzz}
targets=(library_json import_file dock_tiles info_plist link_address open_target command_line
    display_file icon_file backup_restore bus_arguments)

usage() {
    echo "usage: $0 TARGET|all [--time SECONDS | --runs N | --merge] [-- libFuzzer options...]" >&2
    echo "targets: ${targets[*]}" >&2
    exit 2
}

[ $# -ge 1 ] || usage
which=$1
shift
limit=(-max_total_time=60)
extra=()
merge=0
while [ $# -gt 0 ]; do
    case $1 in
    --merge) merge=1; shift ;;
    --time) limit=(-max_total_time="$2"); shift 2 ;;
    --runs) limit=(-runs="$2"); shift 2 ;;
    --) shift; extra=("$@"); break ;;
    *) usage ;;
    esac
done

max_len() {
    case $1 in
    link_address | open_target | bus_arguments) echo 4096 ;;
    command_line) echo 1024 ;;
    dock_tiles) echo 8192 ;;
    *) echo 65536 ;;
    esac
}

# Allocation stacks are kept only for reports: in a long run every new path through the code
# adds one to the sanitizer's store, and looking them up comes to slow each input tenfold. A
# finding is replayed with the stacks (the target with the crashing input as its argument).
export ASAN_OPTIONS=${ASAN_OPTIONS:-malloc_context_size=0}

run_one() {
    local name=$1
    local program=$build/fuzz/fuzz_$name
    [ -x "$program" ] || { echo "$program is not built: build the sanitizer folder first" >&2; return 1; }
    local work=$work_root/$name
    mkdir -p "$work/corpus" "$work/artifacts"
    local inputs=("$work/corpus")
    # A corpus may be all fixtures, with no folder of its own.
    [ -d "$here/corpus/$name" ] && inputs+=("$here/corpus/$name")
    [ -d "$here/regressions/$name" ] && inputs+=("$here/regressions/$name")
    local target folder
    while read -r target folder; do
        [ "$target" = "$name" ] && inputs+=("$here/../$folder")
    done < <(grep -v '^#' "$here/fixture-seeds.txt")
    if [ "$merge" -eq 1 ]; then
        echo "== $name: merging $work/corpus into $here/corpus/$name"
        "$program" -merge=1 -max_len="$(max_len "$name")" -artifact_prefix="$work/artifacts/" \
            "$here/corpus/$name" "$work/corpus" >"$work/merge.log" 2>&1 ||
            { echo "$name: merge FAILED, see $work/merge.log" >&2; return 1; }
        grep -E '^MERGE-OUTER: [0-9]+ new files' "$work/merge.log" || true
        return 0
    fi
    local options=("${limit[@]}" -max_len="$(max_len "$name")" -print_final_stats=1
        -artifact_prefix="$work/artifacts/")
    [ -f "$here/dictionaries/$name.dict" ] && options+=(-dict="$here/dictionaries/$name.dict")
    local log=$work/run.log
    echo "== $name"
    local status=0
    "$program" "${options[@]}" "${extra[@]}" "${inputs[@]}" >"$log" 2>&1 || status=$?
    # libFuzzer's last coverage line and its final counts.
    grep -E '^#[0-9]+.*(cov|ft):' "$log" | tail -n 1 || true
    grep -E '^(stat::number_of_executed_units|stat::average_exec_per_sec|Done [0-9]+ runs)' "$log" || true
    if [ "$status" -ne 0 ]; then
        echo "$name: FAILED (status $status), see $log and $work/artifacts" >&2
        grep -E '^(==[0-9]+==ERROR|SUMMARY)' "$log" >&2 || true
    fi
    return "$status"
}

if [ "$which" = all ]; then
    failed=0
    for name in "${targets[@]}"; do
        run_one "$name" || failed=1
    done
    exit "$failed"
fi
printf '%s\n' "${targets[@]}" | grep -qx "$which" || usage
run_one "$which"
