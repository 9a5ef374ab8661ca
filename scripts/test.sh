#!/usr/bin/env bash
# Installs what is needed, builds and runs every test, then the conformance checks of the
# generated description files against the shared checkers beside the project (../shared, or
# TVK_SHARED_DIR). A plain checkout without the checkers or clang passes and says what it
# skipped; with CI=true either one missing fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${SKIP_INSTALL:-0}" != "1" ]; then bash scripts/install-deps.sh; fi
SHARED=${TVK_SHARED_DIR:-$(cd .. && pwd)/shared}
export TVK_SHARED_DIR=$SHARED
if [ "${CI:-}" = "true" ] && [ ! -d "$SHARED/validators" ]; then
  echo "The checkers are not in $SHARED/validators: CI needs them (CI=true)." >&2
  exit 1
fi
bash scripts/build.sh build
export QT_QPA_PLATFORM=offscreen
(cd build && ctest --output-on-failure --no-tests=error -j"$(nproc)" --timeout 300)
# Every test again under the address and undefined-behaviour sanitizers.
bash scripts/sanitize.sh
# The readers of outside files under libFuzzer, all together for a short, bounded time.
bash scripts/fuzz.sh ${FUZZ_SECONDS:+"$FUZZ_SECONDS"}
if [ -d "$SHARED/validators" ]; then
  ran=0
  for s in scripts/conformance/*.sh; do
    [ -e "$s" ] || continue
    ran=$((ran + 1))
    echo "== conformance: $s"
    bash "$s" "$(pwd)/build" "$SHARED"
  done
  if [ "$ran" -eq 0 ]; then echo "no conformance script found" >&2; exit 1; fi
else
  echo "Checkers not found in $SHARED/validators: conformance checks skipped."
fi
