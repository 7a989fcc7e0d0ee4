#!/bin/sh
# A level maker's round trip with real keys: edit slot 5, place a floor, a start and a goal, save,
# see slot 5 bright in the menu, play it to the goal, and quit from the menu.
. "$(dirname "$0")/lib.sh"

# One cursor step: held for a few logic steps, shorter than the cursor's key repeat.
step() {
  for _ in $(seq "${2:-1}"); do
    press "$1" 0.05
    sleep 0.1
  done
}

start_display
make_run_folder
rm -f "$WORK/5"
start_game
press Down; press z                      # Edit
step Down 5; press z                     # slot 5: a new 10 x 10 level with a floor along row 9
sleep 1
screenshot editor_new
# Pick a solid ground tile from the palette: tile 8, first cell of the palette's second row.
press s; step Down; press s           # (B would close it too, but B held on paints)
# Paint the floor on along row 9, three cells past the grid's right edge.
step Down 9; step Right 9
xdotool keydown z; step Right 3; xdotool keyup z
step Left 12; step Up 1                  # back to column 0, row 8
press x                                  # object mode, the start selected
step Right 1; press z                    # start at column 1, row 8
press s; step Right; press s             # the goal from the object palette
step Right 5; press z                    # goal at column 6, row 8
screenshot editor_placed
press Shift_L                            # save
sleep 0.3
screenshot editor_saved
press Return                             # back to the menu
sleep 1
grep -q '^1\.32\.256\.$' "$WORK/5" || { echo "no start saved"; cat "$WORK/5"; exit 1; }
grep -q '^2\.192\.256\.$' "$WORK/5" || { echo "no goal saved"; cat "$WORK/5"; exit 1; }
head -n 1 "$WORK/5" | grep -qx 13 || { echo "the floor did not grow the level"; cat "$WORK/5"; exit 1; }
press z; step Down 5
screenshot menu_slot5
press z                                  # play slot 5
sleep 1
screenshot play_slot5
hold Right 3                             # walk to the goal: the level is done and the menu is back
sleep 0.5
press Up; press z                        # Quit works only from the menu
expect_exit_status 0
echo "editor round trip passed"
