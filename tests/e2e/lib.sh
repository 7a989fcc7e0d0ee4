# Shared steps of the window tests: an Xvfb display, a run folder, the game, keys and screenshots.
# Each test sources this file; $1 of the test is the game executable, $2 the close_window tool.
set -eu
GAME=$1
CLOSE=$2
SOURCE=$(cd "$(dirname "$0")/../.." && pwd)
SHOTS=${VELMARTO_SHOTS:-$PWD/screenshots}
mkdir -p "$SHOTS"
WORK=$(mktemp -d /tmp/velmarto-e2e-XXXXXX)
GAME_PID=""
. "$SOURCE/tests/e2e/display.sh"

cleanup() {
  [ -n "$GAME_PID" ] && kill "$GAME_PID" 2>/dev/null || true
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

# The run folder: the game's files and, unless told otherwise, the shipped levels.
make_run_folder() {
  cp -r "$SOURCE/run/Game" "$WORK/Game"
  for slot in 0 1 2 3 4 5 6 7 8 9; do
    [ -f "$SOURCE/run/$slot" ] && cp "$SOURCE/run/$slot" "$WORK/$slot"
  done
  return 0
}

start_game() {
  # The real window, whatever driver the surrounding test run chose.
  (cd "$WORK" && SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy exec "$GAME") &
  GAME_PID=$!
  WINDOW=$(timeout 30 xdotool search --sync --onlyvisible --name '^Velmarto$' | head -n 1)
  if [ -z "$WINDOW" ]; then
    echo "the game's window did not appear" >&2
    exit 1
  fi
  # Keys go to the window under the pointer.
  xdotool mousemove --window "$WINDOW" 160 120
  sleep 1
}

# Holds a key across several logic steps so the game's poll sees it, then lets go.
press() {
  xdotool keydown "$1"
  sleep "${2:-0.15}"
  xdotool keyup "$1"
  sleep 0.15
}

hold() {
  xdotool keydown "$1"
  sleep "$2"
  xdotool keyup "$1"
  sleep 0.1
}

screenshot() {
  import -window "$WINDOW" "$SHOTS/$1.png"
}

# Waits for the game to end and checks its exit status.
expect_exit_status() {
  status=0
  for _ in $(seq 100); do
    kill -0 "$GAME_PID" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$GAME_PID" 2>/dev/null; then
    echo "the game did not end" >&2
    exit 1
  fi
  wait "$GAME_PID" || status=$?
  GAME_PID=""
  if [ "$status" -ne "$1" ]; then
    echo "exit status $status, expected $1" >&2
    exit 1
  fi
}
