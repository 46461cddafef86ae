#!/usr/bin/env bash
# Sets up, builds and starts the shooting clock. Without a screen it runs on a virtual one.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh release app
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No screen found: running on a virtual X screen (xvfb-run)."
    exec xvfb-run -a -s "-screen 0 1920x1080x24" build/release/app/nockline "$@"
fi
exec build/release/app/nockline "$@"
