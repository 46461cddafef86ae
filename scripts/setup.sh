#!/usr/bin/env bash
# Installs whatever Debian packages are missing (fast when all are there) and builds the
# project into build/<kind>.
# Usage: scripts/setup.sh [release|sanitize] [app]
#   app: build only the program, without the test suite and its extra packages.
set -euo pipefail
cd "$(dirname "$0")/.."

kind=${1:-release}
what=${2:-all}
lists=(scripts/debian-packages.txt)
[ "$what" = app ] || lists+=(scripts/debian-packages-test.txt)

mapfile -t wanted < <(cat "${lists[@]}" | sed -e 's/#.*//' -e '/^[[:space:]]*$/d' -e 's/[[:space:]]//g')
missing=()
for pkg in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q '^install ok installed$'; then
        missing+=("$pkg")
    fi
done
if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    sudo_cmd=()
    [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

case "$kind" in
release)  flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo) ;;
sanitize) flags=(-DCMAKE_BUILD_TYPE=Debug -DNOCKLINE_SANITIZE=ON -DNOCKLINE_BUILD_BENCH=OFF) ;;
*) echo "unknown build kind: $kind" >&2; exit 2 ;;
esac
# A compiler cache, where the machine has one, makes rebuilds after small changes quick.
if command -v ccache >/dev/null; then
    flags+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "build/$kind" "${flags[@]}" >/dev/null
if [ "$what" = app ]; then
    cmake --build "build/$kind" --target nockline -j "$(nproc)"
else
    cmake --build "build/$kind" -j "$(nproc)"
fi
