#!/usr/bin/env bash
# Builds every fuzz target with clang's libFuzzer (address and undefined-behaviour
# sanitizers) and runs each one for a bounded time on a copy of its seed corpus.
# Usage: scripts/fuzz.sh [SECONDS_PER_TARGET]   (default 30)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}

targets=()
for src in fuzz/*_fuzz.cpp; do
  [[ -e "$src" ]] || continue
  targets+=("$(basename "$src" .cpp)")
done
if ((${#targets[@]} == 0)); then
  echo "No fuzz targets."
  exit 0
fi

CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DORVELLA_LIBFUZZER=ON -DORVELLA_BUILD_TESTS=OFF -DORVELLA_BUILD_BENCH=OFF >/dev/null
cmake --build build-fuzz -j "$(nproc 2>/dev/null || echo 2)" --target "${targets[@]}"

export QT_QPA_PLATFORM=offscreen
# Qt's own libraries are not instrumented; leaks at exit are not what we look for here.
export ASAN_OPTIONS=detect_leaks=0:allocator_may_return_null=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
for t in "${targets[@]}"; do
  name=${t%_fuzz}
  work=build-fuzz/corpus/$name
  mkdir -p "$work" build-fuzz/artifacts
  cp -n fuzz/corpus/"$name"/* "$work"/ 2>/dev/null || true
  echo "== $t for ${seconds}s"
  log=build-fuzz/$name.log
  if ! build-fuzz/fuzz/"$t" "$work" -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=2048 -max_len=65536 -artifact_prefix=build-fuzz/artifacts/"$name"- \
    >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "Fuzz target $t failed; the input is in build-fuzz/artifacts/."
    exit 1
  fi
  tail -n 2 "$log"
done
