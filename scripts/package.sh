#!/usr/bin/env bash
# Builds the Debian package build/release/nockline_<version>_amd64.deb (program only, no tests).
# Install it with: apt install ./build/release/nockline_<version>_amd64.deb
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh release app
cd build/release
cpack -G DEB
