#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (build-fuzz/) and runs each for a short, bounded time.
#   scripts/fuzz.sh [seconds per target]
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_PER_TARGET=${1:-20}
CXX_CLANG=$(command -v clang++ || command -v clang++-14 || true)
if [ -z "$CXX_CLANG" ]; then echo "clang++ not found: fuzzing skipped"; exit 0; fi
cmake -S . -B build-fuzz -G Ninja -DTVK_FUZZ=ON -DCMAKE_CXX_COMPILER="$CXX_CLANG" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j"$(nproc)"
mkdir -p build-fuzz/corpus
for t in build-fuzz/fuzz_*; do
  [ -x "$t" ] || continue
  name=$(basename "$t")
  mkdir -p "build-fuzz/corpus/$name"
  [ -d "fuzz/seeds/$name" ] && cp -n fuzz/seeds/"$name"/* "build-fuzz/corpus/$name/" 2>/dev/null || true
  echo "== fuzz: $name for ${SECONDS_PER_TARGET}s"
  "$t" -max_total_time="$SECONDS_PER_TARGET" -timeout=5 -rss_limit_mb=1024 -max_len=65536 \
       -print_final_stats=0 "build-fuzz/corpus/$name" 2>&1 | tail -n 3
done
