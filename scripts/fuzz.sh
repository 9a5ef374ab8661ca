#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (build-fuzz/) and runs each for a short, bounded time.
#   scripts/fuzz.sh [seconds per target]
# Without the argument the targets share FUZZ_TOTAL_SECONDS (150 unless set), at least 5 each.
# Without clang the fuzzing is skipped (and said so); with CI=true a missing clang fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_PER_TARGET=${1:-}
CXX_CLANG=$(command -v clang++ || command -v clang++-14 || true)
if [ -z "$CXX_CLANG" ]; then
  if [ "${CI:-}" = "true" ]; then echo "clang++ not found: the fuzz targets cannot run (CI=true)" >&2; exit 1; fi
  echo "clang++ not found: fuzzing skipped"
  exit 0
fi
cmake -S . -B build-fuzz -G Ninja -DTVK_FUZZ=ON -DCMAKE_CXX_COMPILER="$CXX_CLANG" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j"$(nproc)"
mkdir -p build-fuzz/corpus
targets=()
for t in build-fuzz/fuzz_*; do if [ -x "$t" ]; then targets+=("$t"); fi; done
count=${#targets[@]}
if [ "$count" -eq 0 ]; then echo "no fuzz target was built" >&2; exit 1; fi
if [ -z "$SECONDS_PER_TARGET" ]; then
  SECONDS_PER_TARGET=$(( ${FUZZ_TOTAL_SECONDS:-150} / count ))
  [ "$SECONDS_PER_TARGET" -ge 5 ] || SECONDS_PER_TARGET=5
fi
for t in "${targets[@]}"; do
  name=$(basename "$t")
  mkdir -p "build-fuzz/corpus/$name"
  [ -d "fuzz/seeds/$name" ] && cp -n fuzz/seeds/"$name"/* "build-fuzz/corpus/$name/" 2>/dev/null || true
  echo "== fuzz: $name for ${SECONDS_PER_TARGET}s"
  (cd build-fuzz && "./$name" -max_total_time="$SECONDS_PER_TARGET" -timeout=5 -rss_limit_mb=1024 -max_len=65536 \
       -dict=../fuzz/xml.dict -print_final_stats=0 "corpus/$name" 2>&1 | tail -n 3)
done
