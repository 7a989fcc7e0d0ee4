#!/bin/sh
# The share of a core that the program's loop keeps busy in a real X window (on Xvfb), with the X
# server's share beside it: sh bench/cpu_under_x.sh build/release/velmarto_bench [spin]
set -eu
BENCH=$1
shift
. "$(cd "$(dirname "$0")/.." && pwd)/tests/e2e/display.sh"
trap '[ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true' EXIT
start_display
SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy VELMARTO_X_SERVER_PID=$XVFB_PID "$BENCH" cpu "$@"
