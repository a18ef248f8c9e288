#!/usr/bin/env bash
# Installs the Debian packages Moorvane needs to build, test and run, and only those missing.
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config make ccache
    clang libclang-rt-dev
    qt6-base-dev qt6-image-formats-plugins libqt6svg6 libplist-dev libxcb1-dev libxcb-randr0-dev libxcb-keysyms1-dev
    libglib2.0-dev libbenchmark-dev psmisc xvfb xdotool dbus dbus-bin libglib2.0-bin
    gnome-shell gnome-shell-common gnome-shell-extension-dashtodock xserver-xephyr plank
    appstream desktop-file-utils
    python3 hyperfine time trayer valgrind xauth binutils
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
run_as_root=()
if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then
        run_as_root=(sudo)
    else
        echo "Missing packages (${missing[*]}) and no way to become root; install them first." >&2
        exit 1
    fi
fi
export DEBIAN_FRONTEND=noninteractive
# apt's thousand lines of progress go to a log, shown only when it fails.
log=$(mktemp "${TMPDIR:-/tmp}/moorvane-apt.XXXXXX")
if ! { "${run_as_root[@]}" apt-get update -q &&
    "${run_as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"; } \
    >"$log" 2>&1; then
    tail -n 40 "$log" >&2
    echo "Installing the packages failed; apt's whole output is in $log" >&2
    exit 1
fi
rm -f "$log"
echo "Installed ${#missing[@]} packages."
