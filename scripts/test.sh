#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite headless; the sanitizer run also fuzzes the
# remote control's network front and the settings file for a bounded time (scripts/fuzz.sh,
# NOCKLINE_FUZZ_SECONDS per target, 20 by default).
# Usage: scripts/test.sh [release|sanitize]
set -euo pipefail
cd "$(dirname "$0")/.."
kind=${1:-release}
scripts/setup.sh "$kind"
(cd "build/$kind" && ctest --output-on-failure -j "$(nproc)")
if [ "$kind" = sanitize ]; then
    scripts/fuzz.sh "${NOCKLINE_FUZZ_SECONDS:-20}"
fi
