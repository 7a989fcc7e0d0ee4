#!/bin/sh
# Configures the project in this folder, which adds the game with add_subdirectory, into the build
# folder $1 with the C++ compiler $2, and builds the game's executable there.
set -e
here=$(cd "$(dirname "$0")" && pwd)
cmake -S "$here" -B "$1" -DCMAKE_CXX_COMPILER="$2" -DCMAKE_BUILD_TYPE=Debug -DVELMARTO_WERROR=ON
cmake --build "$1" --target velmarto -j4
test -x "$1/velmarto/velmarto"
