#!/usr/bin/env bash
# Installs what is missing, builds Orvella and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${QT_QPA_PLATFORM:-}" ]]; then
  echo "No display found: starting Orvella under a virtual X server (xvfb-run)."
  exec xvfb-run -a build/app/orvella "$@"
fi
exec build/app/orvella "$@"
