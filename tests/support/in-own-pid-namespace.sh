#!/usr/bin/env bash
# Runs a test in a PID namespace of its own, with its own /proc: `killall Dock` and the scan
# for the Dock's processes then see only the processes this test started, never another run's
# stand-in Dock, `make run`'s or the user's. When the test ends, whatever it left running ends
# with it.
#
# Root may make the namespace directly; another user through a user namespace where the
# system allows one. Where neither works the test runs as it is (CTest then runs the tests
# that start a Dock one at a time, which is all it can do).
#
# `--check` only says whether a namespace can be made.
set -u

namespace_options() {
    local options
    for options in "--pid" "--user --map-root-user --pid"; do
        # shellcheck disable=SC2086
        if unshare $options --fork --mount-proc true 2>/dev/null; then
            echo "$options"
            return 0
        fi
    done
    return 1
}

if [ "${1:-}" = "--check" ]; then
    namespace_options >/dev/null
    exit
fi

# A runtime folder of the test's own, as a login session gives its user one: Qt, GLib and
# D-Bus keep sockets and caches there (and Qt warns at every start when there is none), and
# the user's own is never reached. It goes when the test ends.
runtime=$(mktemp -d "${TMPDIR:-/tmp}/moorvane-test-runtime.XXXXXX") || exit 1
trap 'rm -rf "$runtime"' EXIT
export XDG_RUNTIME_DIR="$runtime"

if options=$(namespace_options); then
    # bash stays as the namespace's first process (two commands, so it does not exec the test)
    # and reaps what the test's own children leave behind, as init would: a detached process
    # that ended must not linger as a zombie that still looks like a running Dock.
    # shellcheck disable=SC2086
    unshare $options --fork --mount-proc --kill-child bash -c '"$@"; exit $?' bash "$@"
else
    "$@"
fi
