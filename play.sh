#!/bin/sh
# Builds the game and starts it. The game works in a folder of its own in your home, so levels you
# save survive rebuilds and updates: the shipped levels are copied there only into empty slots.
set -e
top=$(cd "$(dirname "$0")" && pwd)
"$top/tools/install-packages.sh"
cmake -S "$top" -B "$top/build/release" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$top/build/release" --target velmarto -j"$(nproc)"
home="${XDG_DATA_HOME:-$HOME/.local/share}/velmarto"
mkdir -p "$home"
rm -rf "$home/Game"
cp -r "$top/run/Game" "$home/Game"
for slot in 0 1 2 3 4 5 6 7 8 9; do
  if [ -f "$top/run/$slot" ] && [ ! -e "$home/$slot" ] && [ ! -L "$home/$slot" ]; then
    cp "$top/run/$slot" "$home/$slot"
  fi
done
cd "$home"
exec "$top/build/release/velmarto"
