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

check() {
  local what=$1
  shift
  if "$@"; then e2e_log "ok: $what"; else e2e_fail "$what"; fi
}
not() { ! "$@"; }
tray_empty() { ! e2e_tray_has_icon; }
main_window() { e2e_find_window '^Tovrel$'; }
main_shown() { [ -n "$(main_window)" ]; }
main_hidden() { ! main_shown; }
window_at_pointer() { xdotool mousemove "$1" "$2" sleep 0.2 getmouselocation --shell | sed -n 's/^WINDOW=//p'; }
# Whether window $1 is window $2 or one of its ancestors (the manager's frame).
holds() {
  local id=$2
  while [ -n "$id" ] && [ "$id" != 0 ]; do
    [ "$((id))" = "$(($1))" ] && return 0
    id=$(xwininfo -id "$id" -tree 2>/dev/null | sed -n 's/.*Parent window id: \(0x[0-9a-f]*\).*/\1/p')
    [ "$id" = "$(xwininfo -root | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')" ] && return 1
  done
  return 1
}
error_boxes() { xdotool search --onlyvisible --name '^tovrel$' 2>/dev/null | grep -vx "$(main_window)" | wc -l; }

# A settings file that must come through every run untouched.
printf ' 2.50000000000000E-0001\r\n 1.20000000000000E+0002\r\nEUR\r\n' >"$E2E_PROGRAM_DIR/set.dat"
settings_sum=$(md5sum <"$E2E_PROGRAM_DIR/set.dat")

e2e_start_program
check "the icon is in the tray after start" e2e_wait_for 10 e2e_tray_has_icon
sleep 0.5
check "no window is shown after start" main_hidden

e2e_click_tray_icon 3
sleep 0.5
check "the right button on the icon shows nothing" main_hidden

e2e_click_tray_icon 1
check "a left press on the icon shows the window" e2e_wait_for 5 main_shown
win=$(main_window)
sleep 0.5
geometry=$(e2e_window_geometry "$win")
check "the window is at ($LEFT, $TOP), 173 x 262 (got $geometry)" [ "$geometry" = "$LEFT $TOP 173 262" ]
check "the window stays out of the taskbar" bash -c "xprop -id $win _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR"
check "the window stays out of the pager" bash -c "xprop -id $win _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_PAGER"
e2e_screenshot "$E2E_TMP/shown.png"
check "a white pixel of the window is not drawn (got $(e2e_pixel $((LEFT + 2)) $((TOP + 2))))" \
  [ "$(e2e_pixel $((LEFT + 2)) $((TOP + 2)))" != "255,255,255" ]
below=$(window_at_pointer $((LEFT + 2)) $((TOP + 2)))
check "the pointer over a white pixel is over what lies below" not holds "$below" "$win"
over=$(window_at_pointer $((LEFT + 80)) $((TOP + 118)))
check "the pointer over a display is over the window" holds "$over" "$win"

xdotool mousemove $HIDE_X $HIDE_Y click 1
check "Skryť hides the window" e2e_wait_for 5 main_hidden

e2e_click_tray_icon 1
check "a second press shows the window again" e2e_wait_for 5 main_shown
sleep 0.3
check "at the same place" [ "$(e2e_window_geometry "$(main_window)")" = "$LEFT $TOP 173 262" ]

xdotool windowminimize "$(main_window)"
check "a minimise command hides the window" e2e_wait_for 5 main_hidden
e2e_click_tray_icon 1
check "the icon brings the window back after a minimise" e2e_wait_for 5 main_shown

e2e_stop_tray
check "the window is still there without the tray host" main_shown
e2e_start_tray
check "the icon comes back when the tray host returns" e2e_wait_for 10 e2e_tray_has_icon
xdotool mousemove $HIDE_X $HIDE_Y click 1
check "Skryť hides the window again" e2e_wait_for 5 main_hidden
e2e_click_tray_icon 1
check "the returned icon shows the window" e2e_wait_for 5 main_shown

sleep 0.3
xdotool mousemove $QUIT_X $QUIT_Y click 1
e2e_wait_program_exit 10 && code=$E2E_EXIT_CODE
check "Koniec ends the program with exit code 0 (got $code)" [ "$code" = 0 ]
check "the icon is gone from the tray" e2e_wait_for 5 tray_empty
check "set.dat is untouched" [ "$(md5sum <"$E2E_PROGRAM_DIR/set.dat")" = "$settings_sum" ]

# SIGTERM takes the same orderly way.
e2e_start_program
check "the icon is in the tray after a new start" e2e_wait_for 10 e2e_tray_has_icon
kill -TERM "$E2E_PID"
e2e_wait_program_exit 10 && code=$E2E_EXIT_CODE
check "SIGTERM ends the program with exit code 0 (got $code)" [ "$code" = 0 ]
check "and takes the icon with it" e2e_wait_for 5 tray_empty

# Without the picture folder every tick fails: one box, not a pile of them.
rm -rf "$E2E_PROGRAM_DIR/grafika"
e2e_start_program
check "the icon is in the tray" e2e_wait_for 10 e2e_tray_has_icon
e2e_click_tray_icon 1
check "an error box appears" e2e_wait_for 5 bash -c "[ \$(xdotool search --onlyvisible --name '^tovrel\$' | wc -l) -ge 1 ]"
sleep 1.5
e2e_screenshot "$E2E_TMP/error.png"
boxes=$(error_boxes)
check "exactly one error box after 15 failing ticks (got $boxes)" [ "$boxes" = 1 ]
kill -TERM "$E2E_PID"
e2e_wait_program_exit 10 && code=$E2E_EXIT_CODE
check "SIGTERM with a box open ends with exit code 0 (got $code)" [ "$code" = 0 ]
check "set.dat is still untouched" [ "$(md5sum <"$E2E_PROGRAM_DIR/set.dat")" = "$settings_sum" ]

# A settings file that cannot be read is reported at start-up; the icon is in
# place and the program goes on.
printf 'abc\r\n' >"$E2E_PROGRAM_DIR/set.dat"
e2e_start_program
check "a box reports the unreadable settings file at start-up" \
  e2e_wait_for 10 bash -c "[ -n \"\$(xdotool search --onlyvisible --name '^tovrel\$')\" ]"
check "the icon is in the tray meanwhile" e2e_wait_for 10 e2e_tray_has_icon
for box in $(xdotool search --onlyvisible --name '^tovrel$'); do e2e_close_box "$box"; done
check "the box closes" e2e_wait_for 5 bash -c "[ -z \"\$(xdotool search --onlyvisible --name '^tovrel\$')\" ]"
check "the program runs on" kill -0 "$E2E_PID"
e2e_click_tray_icon 1
check "and its window can be shown" e2e_wait_for 5 main_shown
kill -TERM "$E2E_PID"
e2e_wait_program_exit 10 && code=$E2E_EXIT_CODE
check "SIGTERM ends it with exit code 0 (got $code)" [ "$code" = 0 ]

# A signal while that box is open, before the event loop has run, ends the program too.
e2e_start_program
check "the start-up box is there again" \
  e2e_wait_for 10 bash -c "[ -n \"\$(xdotool search --onlyvisible --name '^tovrel\$')\" ]"
kill -TERM "$E2E_PID"
e2e_wait_program_exit 10 && code=$E2E_EXIT_CODE
check "SIGTERM during the start-up box ends with exit code 0 (got $code)" [ "$code" = 0 ]
check "and takes the icon with it" e2e_wait_for 5 tray_empty
e2e_log "all passed"
