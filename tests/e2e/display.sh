# Starts an Xvfb display on the first free number and points DISPLAY at it; XVFB_PID is its process.
# Sourced by the window tests and by the benchmark that measures the game under X.
XVFB_PID=""

start_display() {
  for n in $(seq 90 140); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then
      Xvfb ":$n" -screen 0 640x480x24 -nolisten tcp >/dev/null 2>&1 &
      XVFB_PID=$!
      export DISPLAY=":$n"
      for _ in $(seq 50); do
        xdpyinfo >/dev/null 2>&1 && return 0
        sleep 0.1
      done
      kill "$XVFB_PID" 2>/dev/null || true
    fi
  done
  echo "no Xvfb display could be started" >&2
  exit 1
}
