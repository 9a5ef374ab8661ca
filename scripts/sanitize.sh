#!/usr/bin/env bash
# Builds the program and its tests with AddressSanitizer and UndefinedBehaviorSanitizer
# (build-asan/) and runs every test under them.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build build-asan -j"$(nproc)"
# Qt keeps some allocations until exit: leaks are looked for in the toolkit-free tests only.
export QT_QPA_PLATFORM=offscreen UBSAN_OPTIONS=print_stacktrace=1
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 ./tvk_tests --gtest_brief=1)
(cd build-asan && ASAN_OPTIONS=detect_leaks=0 ./tvk_gui_tests --gtest_brief=1)
