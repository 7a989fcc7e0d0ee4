#!/bin/sh
# The real game in a real window: it reaches the menu, and closing the window ends it with status 0.
. "$(dirname "$0")/lib.sh"
start_display
make_run_folder
start_game
screenshot menu
"$CLOSE" Velmarto
expect_exit_status 0
echo "window test passed"
