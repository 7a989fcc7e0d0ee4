#!/bin/sh
# Play with real keys: from the menu into level 0, walk, jump and shoot, back to the menu with Return,
# then Quit (which ends the game only from the menu).
. "$(dirname "$0")/lib.sh"
start_display
make_run_folder
[ -f "$WORK/0" ] || { echo "level 0 is not shipped" >&2; exit 1; }
start_game
press z                  # Play
press z                  # level 0
sleep 1
screenshot play_start
hold Right 1.2
xdotool keydown Right
press z                  # jump while walking
press s                  # and shoot
sleep 0.3
screenshot play_level0
xdotool keyup Right
press Return             # back to the menu
sleep 1
screenshot play_back_to_menu
press Up; press z        # Quit
expect_exit_status 0
echo "play test passed"
