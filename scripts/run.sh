#!/usr/bin/env bash
# Installs what is needed, builds and starts the configurator. Without a display it runs
# under a virtual one (xvfb-run), so the program can still be started and closed.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh build
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec ./build/Tarvolin
else
  echo "No display found: starting under xvfb-run (use a desktop session to see the window)."
  exec xvfb-run -a ./build/Tarvolin
fi
