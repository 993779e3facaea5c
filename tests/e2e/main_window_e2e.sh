#!/usr/bin/env bash
# The real program in its own X server with openbox and trayer: only the icon
# after start, the window at the bottom-right corner on a press on the icon,
# see-through white, hiding and showing, minimise, the tray host's restart, one
# error box for a missing picture folder, and the orderly ends by "Koniec" and
# by SIGTERM.
#   main_window_e2e.sh /path/to/tovrel
source "$(dirname "$0")/harness.sh"
e2e_setup "$1"

# The window's layout: 173 x 262 at (1024 - 173, 768 - 262 - 30).
readonly LEFT=851 TOP=476
readonly HIDE_X=$((LEFT + 87)) HIDE_Y=$((TOP + 242))  # "Skryť"
readonly QUIT_X=$((LEFT + 132)) QUIT_Y=$((TOP + 212)) # "Koniec"

main_window() { e2e_find_window '^Tovrel$'; }
main_shown() { [ -n "$(main_window)" ]; }
main_hidden() { ! main_shown; }
error_boxes() { xdotool search --onlyvisible --name '^tovrel$' 2>/dev/null | grep -vx "$(main_window)" | wc -l; }

# A settings file that must come through every run untouched.
e2e_write_settings

e2e_start_program
e2e_check "the icon is in the tray after start" e2e_wait_for 10 e2e_tray_has_icon
sleep 0.5
e2e_check "no window is shown after start" main_hidden

e2e_click_tray_icon 3
sleep 0.5
e2e_check "the right button on the icon shows nothing" main_hidden

e2e_click_tray_icon 1
e2e_check "a left press on the icon shows the window" e2e_wait_for 5 main_shown
win=$(main_window)
sleep 0.5
geometry=$(e2e_window_geometry "$win")
e2e_check "the window is at ($LEFT, $TOP), 173 x 262 (got $geometry)" [ "$geometry" = "$LEFT $TOP 173 262" ]
e2e_check "the window stays out of the taskbar" bash -c "xprop -id $win _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR"
e2e_check "the window stays out of the pager" bash -c "xprop -id $win _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_PAGER"
e2e_screenshot "$E2E_TMP/shown.png"
e2e_check "a white pixel of the window is not drawn (got $(e2e_pixel $((LEFT + 2)) $((TOP + 2))))" \
  [ "$(e2e_pixel $((LEFT + 2)) $((TOP + 2)))" != "255,255,255" ]
below=$(e2e_window_at_pointer $((LEFT + 2)) $((TOP + 2)))
e2e_check "the pointer over a white pixel is over what lies below" e2e_not e2e_holds "$below" "$win"
over=$(e2e_window_at_pointer $((LEFT + 80)) $((TOP + 118)))
e2e_check "the pointer over a display is over the window" e2e_holds "$over" "$win"

xdotool mousemove $HIDE_X $HIDE_Y click 1
e2e_check "Skryť hides the window" e2e_wait_for 5 main_hidden

e2e_click_tray_icon 1
e2e_check "a second press shows the window again" e2e_wait_for 5 main_shown
sleep 0.3
e2e_check "at the same place" [ "$(e2e_window_geometry "$(main_window)")" = "$LEFT $TOP 173 262" ]

xdotool windowminimize "$(main_window)"
e2e_check "a minimise command hides the window" e2e_wait_for 5 main_hidden
e2e_click_tray_icon 1
e2e_check "the icon brings the window back after a minimise" e2e_wait_for 5 main_shown

e2e_stop_tray
e2e_check "the window is still there without the tray host" main_shown
e2e_start_tray
e2e_check "the icon comes back when the tray host returns" e2e_wait_for 10 e2e_tray_has_icon
xdotool mousemove $HIDE_X $HIDE_Y click 1
e2e_check "Skryť hides the window again" e2e_wait_for 5 main_hidden
e2e_click_tray_icon 1
e2e_check "the returned icon shows the window" e2e_wait_for 5 main_shown

sleep 0.3
xdotool mousemove $QUIT_X $QUIT_Y click 1
e2e_wait_program_exit 10 && code=$E2E_EXIT_CODE
e2e_check "Koniec ends the program with exit code 0 (got $code)" [ "$code" = 0 ]
e2e_check "the icon is gone from the tray" e2e_wait_for 5 e2e_tray_empty
e2e_check "set.dat is untouched" e2e_settings_untouched

# SIGTERM takes the same orderly way.
e2e_start_program
e2e_check "the icon is in the tray after a new start" e2e_wait_for 10 e2e_tray_has_icon
kill -TERM "$E2E_PID"
e2e_wait_program_exit 10 && code=$E2E_EXIT_CODE
e2e_check "SIGTERM ends the program with exit code 0 (got $code)" [ "$code" = 0 ]
e2e_check "and takes the icon with it" e2e_wait_for 5 e2e_tray_empty

# Without the picture folder every tick fails: one box, not a pile of them.
rm -rf "$E2E_PROGRAM_DIR/grafika"
e2e_start_program
e2e_check "the icon is in the tray" e2e_wait_for 10 e2e_tray_has_icon
e2e_click_tray_icon 1
e2e_check "an error box appears" e2e_wait_for 5 bash -c "[ \$(xdotool search --onlyvisible --name '^tovrel\$' | wc -l) -ge 1 ]"
sleep 1.5
e2e_screenshot "$E2E_TMP/error.png"
boxes=$(error_boxes)
e2e_check "exactly one error box after 15 failing ticks (got $boxes)" [ "$boxes" = 1 ]
kill -TERM "$E2E_PID"
e2e_wait_program_exit 10 && code=$E2E_EXIT_CODE
e2e_check "SIGTERM with a box open ends with exit code 0 (got $code)" [ "$code" = 0 ]
e2e_check "set.dat is still untouched" e2e_settings_untouched

# A settings file that cannot be read is reported at start-up; the icon is in
# place and the program goes on.
printf 'abc\r\n' >"$E2E_PROGRAM_DIR/set.dat"
e2e_start_program
e2e_check "a box reports the unreadable settings file at start-up" \
  e2e_wait_for 10 bash -c "[ -n \"\$(xdotool search --onlyvisible --name '^tovrel\$')\" ]"
e2e_check "the icon is in the tray meanwhile" e2e_wait_for 10 e2e_tray_has_icon
for box in $(xdotool search --onlyvisible --name '^tovrel$'); do e2e_close_box "$box"; done
e2e_check "the box closes" e2e_wait_for 5 bash -c "[ -z \"\$(xdotool search --onlyvisible --name '^tovrel\$')\" ]"
e2e_check "the program runs on" kill -0 "$E2E_PID"
e2e_click_tray_icon 1
e2e_check "and its window can be shown" e2e_wait_for 5 main_shown
kill -TERM "$E2E_PID"
e2e_wait_program_exit 10 && code=$E2E_EXIT_CODE
e2e_check "SIGTERM ends it with exit code 0 (got $code)" [ "$code" = 0 ]

# A signal while that box is open, before the event loop has run, ends the program too.
e2e_start_program
e2e_check "the start-up box is there again" \
  e2e_wait_for 10 bash -c "[ -n \"\$(xdotool search --onlyvisible --name '^tovrel\$')\" ]"
kill -TERM "$E2E_PID"
e2e_wait_program_exit 10 && code=$E2E_EXIT_CODE
e2e_check "SIGTERM during the start-up box ends with exit code 0 (got $code)" [ "$code" = 0 ]
e2e_check "and takes the icon with it" e2e_wait_for 5 e2e_tray_empty
e2e_log "all passed"
