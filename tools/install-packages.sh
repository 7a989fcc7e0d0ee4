#!/bin/sh
# Installs the Debian packages that building, testing and running the game need.
# Does nothing when they are all there. With --tools, also what the media generators need.
set -e
packages="cmake g++ make pkg-config libsdl1.2-dev libsdl-image1.2-dev libsdl-ttf2.0-dev
libsdl-mixer1.2-dev libvorbis-dev libgtest-dev xvfb xdotool x11-utils imagemagick clang libclang-rt-14-dev"
if [ "$1" = "--tools" ]; then
  packages="$packages python3-pil python3-numpy python3-fonttools vorbis-tools sox"
fi
missing=""
for p in $packages; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
echo "Installing:$missing"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
