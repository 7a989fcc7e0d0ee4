#!/bin/sh
# Without a video mode the game says why on stderr and exits with status 1, before any scene runs.
set -u
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
(cd "$work" && SDL_VIDEODRIVER=no-such-driver SDL_AUDIODRIVER=dummy "$1") 2>"$work/stderr" || status=$?
if [ "$status" -ne 1 ]; then
  echo "exit status $status, expected 1" >&2
  exit 1
fi
grep -q "could not set the video mode" "$work/stderr" || { echo "no message on stderr" >&2; exit 1; }
echo "no-video test passed"
