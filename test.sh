#!/bin/sh
# Builds the game and its tests with the address and undefined-behaviour sanitizers and runs every
# test headless (dummy video and audio drivers; the window tests use their own Xvfb).
set -e
top=$(cd "$(dirname "$0")" && pwd)
"$top/tools/install-packages.sh"
cmake -S "$top" -B "$top/build/asan" -DCMAKE_BUILD_TYPE=Debug -DVELMARTO_SANITIZE=ON >/dev/null
cmake --build "$top/build/asan" -j"$(nproc)"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cd "$top/build/asan"
ctest --output-on-failure -j"$(nproc)" "$@"
