#!/usr/bin/env bash
# Configures and builds Orvella into build/ (the build tree's application folder is build/app).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)
# A compiler cache, when the machine has one, makes rebuilds of a second checkout cheap.
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "${ORVELLA_BUILD_DIR:-build}" -G Ninja -DCMAKE_BUILD_TYPE="${ORVELLA_BUILD_TYPE:-RelWithDebInfo}" "${launcher[@]}" >/dev/null
cmake --build "${ORVELLA_BUILD_DIR:-build}" -j "$jobs"
