#!/bin/sh
# Builds the game and its tests with the address and undefined-behaviour sanitizers and runs every
# test headless (dummy video and audio drivers; the window tests start their own Xvfb). First, the level
# reader gets a minute of fuzzed files (clang's libFuzzer); any finding fails the run. Compiler warnings
# fail these builds (not the player's build in play.sh).
set -e
top=$(cd "$(dirname "$0")" && pwd)
"$top/tools/install-packages.sh"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

cmake -S "$top" -B "$top/build/fuzz" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVELMARTO_SANITIZE=ON -DVELMARTO_FUZZ=ON -DVELMARTO_WERROR=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build "$top/build/fuzz" --target level_fuzzer -j"$(nproc)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$top"/fuzz/corpus/* "$work"/
if ! "$top/build/fuzz/level_fuzzer" -max_total_time="${VELMARTO_FUZZ_SECONDS:-60}" -rss_limit_mb=1024 \
     -artifact_prefix="$top/build/fuzz/" "$work" >"$top/build/fuzz/fuzz.log" 2>&1; then
  tail -n 40 "$top/build/fuzz/fuzz.log"
  echo "the level fuzzer found a fault (input saved in build/fuzz/)" >&2
  exit 1
fi
tail -n 1 "$top/build/fuzz/fuzz.log"

cmake -S "$top" -B "$top/build/asan" -DCMAKE_BUILD_TYPE=Debug -DVELMARTO_SANITIZE=ON -DVELMARTO_WERROR=ON >/dev/null
cmake --build "$top/build/asan" -j"$(nproc)"
cd "$top/build/asan"
ctest --output-on-failure -j"$(nproc)" "$@"
