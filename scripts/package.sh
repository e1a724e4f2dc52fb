#!/usr/bin/env bash
# Installs what is missing, builds Orvella and makes its Debian package in build/package/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
build=${ORVELLA_BUILD_DIR:-build}
cpack --config "$build/CPackConfig.cmake" -B "$build/package"
rm -rf "$build/package/_CPack_Packages"
ls "$build"/package/orvella_*.deb
