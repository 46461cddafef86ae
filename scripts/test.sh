#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite headless.
# Usage: scripts/test.sh [release|sanitize]
set -euo pipefail
cd "$(dirname "$0")/.."
kind=${1:-release}
scripts/setup.sh "$kind"
cd "build/$kind"
ctest --output-on-failure -j "$(nproc)"
