#!/usr/bin/env bash
# Installs what is missing, checks the code format, builds and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

unformatted=$(find src tests tools bench fuzz \( -name '*.cpp' -o -name '*.h' \) -print0 |
  xargs -0 clang-format --dry-run 2>&1 | grep -c 'warning:' || true)
if [[ "$unformatted" != "0" ]]; then
  find src tests tools bench fuzz \( -name '*.cpp' -o -name '*.h' \) -print0 |
    xargs -0 clang-format --dry-run 2>&1 | grep 'warning:' | head -20
  echo "Code is not formatted: run clang-format -i on the files above."
  exit 1
fi

scripts/build.sh
# The print tests print through a real CUPS queue; without it they would fail less clearly.
scripts/cups-pdf-queue.sh >/dev/null || {
  echo "The PDF printer queue for the print tests could not be set up (see above)."
  exit 1
}
cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc 2>/dev/null || echo 2)"
cd ..

# CI also runs every fuzz target under libFuzzer for a bounded time.
if [[ "${CI:-}" == "true" || -n "${ORVELLA_FUZZ_SECONDS:-}" ]]; then
  scripts/fuzz.sh "${ORVELLA_FUZZ_SECONDS:-20}"
fi
