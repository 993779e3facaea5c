#!/usr/bin/env bash
# Error boxes never pile up, and a lasting tick error does not lock the user
# out: OK over a read-only set.dat opens "File access denied."; the picture
# folder then goes, and no second box opens over the first. Once that box is
# closed, the missing picture is reported once; after that box is closed too,
# the same error is not reported again while the folder stays away: the
# displays keep their texts and the dialog and "Koniec" can be reached. The
# folder comes back: the meter moves again by itself. It goes once more: that
# is news again, one box, and "Koniec" ends the program under the lasting error.
#   error_boxes_e2e.sh /path/to/tovrel
source "$(dirname "$0")/harness.sh"
export LC_ALL=C.UTF-8
e2e_setup "$1"

# Error boxes carry the title "tovrel"; the name search ignores case, so the main window is left out.
box_ids() { xdotool search --all --onlyvisible --pid "$E2E_PID" --name '^tovrel$' 2>/dev/null | grep -vx "$MAIN" || true; }
boxes() { box_ids | wc -l; }
a_box_open() { [ "$(boxes)" -ge 1 ]; }
no_box_open() { [ "$(boxes)" = 0 ]; }
close_boxes() {
  local box
  for box in $(box_ids); do xdotool windowactivate --sync "$box" key Return 2>/dev/null || true; done
  e2e_wait_for 5 no_box_open
}
# What the counter display shows: its pixels on the screen.
counter_pixels() { import -window root -crop "166x26+$((LEFT + 5))+$((TOP + 105))" -depth 8 rgb:- | md5sum; }
window_pixels() { import -window root -crop "173x262+$LEFT+$TOP" -depth 8 rgb:- | md5sum; }
counter_moved() { [ "$(counter_pixels)" != "$1" ]; }

e2e_write_settings
chmod 444 "$E2E_PROGRAM_DIR/set.dat"

e2e_start_program
e2e_check "the icon is in the tray" e2e_wait_for 10 e2e_tray_has_icon
e2e_click_tray_icon 1
e2e_check "a press on the icon shows the window" e2e_wait_for 5 e2e_main_shown
MAIN=$(e2e_main_window)
read -r LEFT TOP _ <<<"$(e2e_window_geometry "$MAIN")"
sleep 0.3

xdotool mousemove $((LEFT + 5 + 38)) $((TOP + 200 + 12)) click 1
e2e_check "Nastavenia opens the dialog" e2e_wait_for 5 e2e_dialog_shown
dialog=$(e2e_dialog_window)
sleep 0.5
read -r x y _ <<<"$(e2e_window_geometry "$dialog")"
xdotool mousemove $((x + 160 + 37)) $((y + 65 + 12)) click 1
e2e_check "OK over the read-only set.dat opens a box" e2e_wait_for 5 a_box_open
first_box=$(box_ids)

mv "$E2E_PROGRAM_DIR/grafika" "$E2E_PROGRAM_DIR/grafika.away"
sleep 1.5
e2e_check "no second box over the first while every tick fails (got $(boxes))" [ "$(boxes)" = 1 ]
e2e_check "the open box is the first one" [ "$(box_ids)" = "$first_box" ]
xdotool windowactivate --sync "$first_box" key Return
e2e_check "the missing picture is reported once that box is closed" \
  e2e_wait_for 5 bash -c "xdotool search --all --onlyvisible --pid $E2E_PID --name '^tovrel\$' | grep -vx '$MAIN' | grep -vqx '$first_box'"
e2e_check "in one box (got $(boxes))" [ "$(boxes)" = 1 ]
e2e_check "which closes" close_boxes
sleep 2
e2e_check "the same error is not reported again while the folder stays away" no_box_open
xdotool windowactivate --sync "$dialog" key alt+F4
e2e_check "the dialog can be reached and closed" e2e_wait_for 5 e2e_dialog_gone
frozen=$(window_pixels)
sleep 1
e2e_check "the window keeps its last texts and picture" [ "$(window_pixels)" = "$frozen" ]
e2e_check "still no box" no_box_open
counter=$(counter_pixels)

mv "$E2E_PROGRAM_DIR/grafika.away" "$E2E_PROGRAM_DIR/grafika"
e2e_check "the counter moves again by itself once the folder is back" e2e_wait_for 5 counter_moved "$counter"
e2e_check "with no box" no_box_open

mv "$E2E_PROGRAM_DIR/grafika" "$E2E_PROGRAM_DIR/grafika.away"
e2e_check "the folder gone again after good ticks is news: a box" e2e_wait_for 5 a_box_open
sleep 1
e2e_check "one box (got $(boxes))" [ "$(boxes)" = 1 ]
e2e_check "which closes" close_boxes
sleep 1
e2e_check "and does not come back" no_box_open
xdotool mousemove $((LEFT + 132)) $((TOP + 212)) click 1
e2e_wait_program_exit 10
e2e_check "Koniec ends the program under the lasting error, exit code 0 (got $E2E_EXIT_CODE)" \
  [ "$E2E_EXIT_CODE" = 0 ]
e2e_check "set.dat is untouched" e2e_settings_untouched
e2e_log "all passed"
