#!/usr/bin/env bash
# Installs every Debian package the configurator needs to build, run and test.
set -euo pipefail
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update
$SUDO apt-get install -y --no-install-recommends \
  g++ cmake ninja-build pkg-config \
  qt6-base-dev libgl-dev \
  libpugixml-dev libzip-dev zlib1g-dev libcurl4-openssl-dev libssl-dev ca-certificates openssl \
  libgtest-dev libgmock-dev \
  fonts-dejavu-core xvfb xauth \
  python3 libxml2-utils smitools snmp \
  clang-14 libclang-rt-14-dev
# The description-file checkers need Node.js with npm; keep one that is already installed.
if ! command -v node >/dev/null 2>&1 || ! command -v npm >/dev/null 2>&1; then
  $SUDO apt-get install -y --no-install-recommends nodejs npm
fi
