#!/bin/sh
# The share of a core that the program's loop keeps busy in a real X window (on Xvfb), with the X
# server's share beside it: sh bench/cpu_under_x.sh build/release/velmarto_bench [spin]
set -eu
BENCH=$1
shift
XVFB_PID=""
trap '[ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true' EXIT
for n in $(seq 90 140); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then
    Xvfb ":$n" -screen 0 640x480x24 -nolisten tcp >/dev/null 2>&1 &
    XVFB_PID=$!
    export DISPLAY=":$n"
    for _ in $(seq 50); do
      xdpyinfo >/dev/null 2>&1 && break
      sleep 0.1
    done
    xdpyinfo >/dev/null 2>&1 && break
    kill "$XVFB_PID" 2>/dev/null || true
    XVFB_PID=""
  fi
done
[ -n "$XVFB_PID" ] || { echo "no Xvfb display could be started" >&2; exit 1; }
SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy VELMARTO_X_SERVER_PID=$XVFB_PID "$BENCH" cpu "$@"
