#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite headless; the sanitizer run also fuzzes the
# settings file and the remote control's network front for a bounded time (scripts/fuzz.sh,
# NOCKLINE_FUZZ_SECONDS per target, 20 by default).
# Usage: scripts/test.sh [release|sanitize]
set -euo pipefail
cd "$(dirname "$0")/.."
kind=${1:-release}
scripts/setup.sh "$kind"
(cd "build/$kind" && ctest --output-on-failure -j "$(nproc)")
if [ "$kind" = sanitize ]; then
    scripts/fuzz.sh "${NOCKLINE_FUZZ_SECONDS:-20}" fuzz_settingsfile fuzz_httphead fuzz_websocketframes \
        fuzz_remoteprotocol fuzz_displayfeed
fi
