#!/usr/bin/env bash
# Installs what is needed, builds and runs every test, then the conformance checks of the
# generated description files when the shared checkers are present beside the project.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${SKIP_INSTALL:-0}" != "1" ]; then bash scripts/install-deps.sh; fi
bash scripts/build.sh build
export QT_QPA_PLATFORM=offscreen
(cd build && ctest --output-on-failure -j"$(nproc)" --timeout 300)
# Every test again under the address and undefined-behaviour sanitizers.
bash scripts/sanitize.sh
# The readers of outside files under libFuzzer, each for a short, bounded time.
bash scripts/fuzz.sh "${FUZZ_SECONDS:-15}"
SHARED=$(cd .. && pwd)/shared
if [ -d "$SHARED/validators" ]; then
  for s in scripts/conformance/*.sh; do
    [ -e "$s" ] || continue
    echo "== conformance: $s"
    bash "$s" "$(pwd)/build" "$SHARED"
  done
else
  echo "Checkers not found beside the project: conformance checks skipped."
fi
