#!/usr/bin/env bash
# The Windows program under Wine, in its own X server with openbox and a tray
# host along the bottom, driven as a person would with xdotool: only the icon
# after start; the window where the corner placement puts it, see-through where
# it is white and out of the taskbar; hiding, showing and minimising; the
# shell's TaskbarCreated while the icon is there; the settings dialog at its
# place, typed into, its OK writing set.dat byte for byte in code page 1250;
# one error box for a missing picture folder, above another program's window
# in front; the ends by "Koniec" and by the end of the session.
#   win32_e2e.sh tovrel.exe window_probe.exe <build's Wine prefix> <cmake/wine-run.sh>
source "$(dirname "$0")/wine_harness.sh"
wine_setup "$@"

# 173 x 262 at (1024 - 173, 768 - 262 - 30), moved up above the 32-pixel tray host.
readonly LEFT=851 TOP=474
readonly HIDE_X=$((LEFT + 87)) HIDE_Y=$((TOP + 242))     # "Skryť"
readonly QUIT_X=$((LEFT + 132)) QUIT_Y=$((TOP + 212))    # "Koniec"
readonly SETTINGS="$E2E_PROGRAM_DIR/set.dat"

boxes() { wine_windows tovrel | wc -l; }
box_open() { [ "$(boxes)" -ge 1 ]; }
no_box() { [ "$(boxes)" = 0 ]; }
# "x y width height" of the main window.
main_geometry() { e2e_window_geometry "$(wine_main_window)"; }
main_in_place() { [ "$(main_geometry)" = "$LEFT $TOP 173 262" ]; }
see_through_corner() { [ "$(e2e_pixel $((LEFT + 2)) $((TOP + 2)))" != "255,255,255" ]; }
show_window() {
  wine_press_icon 1
  e2e_wait_for 20 wine_main_shown
}

e2e_log "start: the icon and nothing else"
wine_start_program
e2e_check "the icon is in the tray after start" e2e_wait_for 60 e2e_tray_has_icon
sleep 1
e2e_check "no window but the tray host's (got $(wine_client_count))" [ "$(wine_client_count)" = 0 ]

wine_press_icon 3
sleep 1
e2e_check "the right button on the icon shows nothing" wine_main_hidden
e2e_check "a left press on the icon shows the window" show_window
win=$(wine_main_window)
e2e_wait_for 5 main_in_place
e2e_check "the window is at ($LEFT, $TOP), 173 x 262 (got $(main_geometry))" main_in_place
e2e_check "the window stays out of the taskbar" \
  bash -c "xprop -id $win _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR"
e2e_check "the window has an X shape" bash -c "xwininfo -id $win -shape | grep -q 'Window shape extents'"
e2e_wait_for 5 see_through_corner
e2e_check "a white pixel of the window is not drawn (got $(e2e_pixel $((LEFT + 2)) $((TOP + 2))))" \
  see_through_corner
e2e_check "the pointer over a white pixel is over what lies below" \
  e2e_not e2e_holds "$(e2e_window_at_pointer $((LEFT + 2)) $((TOP + 2)))" "$win"
e2e_check "the pointer over a display is over the window" \
  e2e_holds "$(e2e_window_at_pointer $((LEFT + 80)) $((TOP + 118)))" "$win"
e2e_check "the pointer over a button's face is over the window" \
  e2e_holds "$(e2e_window_at_pointer $((QUIT_X - 20)) $((QUIT_Y - 6)))" "$win"

xdotool mousemove $HIDE_X $HIDE_Y click 1
e2e_check "Skryť hides the window" e2e_wait_for 10 wine_main_hidden
e2e_check "a new press shows it again" show_window
e2e_wait_for 5 main_in_place
e2e_check "at the same place (got $(main_geometry))" main_in_place
e2e_log "TaskbarCreated while the icon is there (a scale change, a remote session)"
icons_before=$(e2e_tray_icons | wc -l)
wine_probe taskbar-created
xdotool mousemove $HIDE_X $HIDE_Y click 1
e2e_check "after the broadcast Skryť still hides the window" e2e_wait_for 10 wine_main_hidden
e2e_check "one icon in the tray, as before (got $(e2e_tray_icons | wc -l) windows, $icons_before before)" \
  test "$(e2e_tray_icons | wc -l)" = "$icons_before"
e2e_check "a press on it shows the window" show_window
xdotool windowminimize "$(wine_main_window)"
e2e_check "a minimise command hides the window" e2e_wait_for 10 wine_main_hidden
e2e_check "the icon brings it back" show_window

e2e_log "the settings dialog"
press_ok() { wine_click_in_dialog $((160 + 37)) $((65 + 12)); }
# The file e2e_holds exactly the bytes given (printf format).
settings_are() {
  local expected
  expected=$(mktemp -p "$E2E_TMP")
  # shellcheck disable=SC2059
  printf "$1" >"$expected"
  cmp -s "$expected" "$SETTINGS"
}

# A click on a display hands the focus to "Skryť"; Tab goes on to "Koniec" and
# "Nastavenia", and Enter presses the focused button.
xdotool mousemove $((LEFT + 80)) $((TOP + 118)) click 1
e2e_wait_for 10 wine_main_focused || e2e_fail "the window did not get the keyboard focus"
sleep 0.3
xdotool key --delay 100 Tab Tab Return
e2e_check "Tab twice from a clicked display and Enter open the dialog" e2e_wait_for 10 wine_dialog_shown
wine_check_dialog_placement 240 98 30 60 8
e2e_check "no window of the program in the taskbar while the dialog is open" wine_no_taskbar_window

e2e_log "typing: refused characters change nothing"
e2e_wait_for 10 wine_dialog_focused || e2e_fail "the dialog did not get the keyboard focus"
xdotool type --delay 60 '0x,1'
press_ok
sleep 0.5
e2e_check "a disabled OK leaves the dialog open" wine_dialog_shown
wine_click_in_dialog 228 20  # the price field, right of its text: the caret at its end
xdotool type --delay 60 ' 5-+E.'
xdotool key --delay 60 Escape Return
xdotool key --delay 60 Tab Tab
# The currency field takes anything, its shortcuts too: "9" goes to the clipboard.
xdotool type --delay 60 '9'
xdotool key --delay 60 shift+Home ctrl+c
xdotool type --delay 60 'Kč'
xdotool key --delay 60 Escape Return
# Back in the price field: Ctrl+V arrives as a character and pastes nothing.
xdotool key --delay 60 shift+Tab shift+Tab End ctrl+v
xdotool key --delay 60 Tab
# In the watts field: Shift+Insert is no character, and pastes.
xdotool type --delay 60 '2a50,'
xdotool key --delay 60 BackSpace shift+Insert Return
# The fields' final texts show that Wine has taken the keys up to the paste.
e2e_wait_for 5 wine_fields_are "0,15|2509|Kč" || true
sleep 0.5
e2e_check "Escape and Enter leave the dialog open" wine_dialog_shown
e2e_check "the fields hold what the filter let through (got $(wine_dialog_fields))" \
  test "$(wine_dialog_fields)" = "0,15|2509|Kč"
e2e_check "nothing is stored before OK" test ! -e "$SETTINGS"
press_ok
e2e_check "OK closes the dialog" e2e_wait_for 10 wine_dialog_gone
e2e_check "set.dat holds the values, the currency in code page 1250 (got $(od -c "$SETTINGS" | head -3))" \
  e2e_wait_for 5 settings_are ' 1.50000000000000E-0001\r\n 2.50900000000000E+0003\r\nK\xe8\r\n'
# The picture, the three buttons, then each display after its (hidden) name.
cost_display() { wine_probe control-texts Tovrel | sed -n 10p; }
cost_in_kc() { cost_display | grep -q ' ,-Kč$'; }
e2e_check "the cost display shows the currency (got $(cost_display))" e2e_wait_for 5 cost_in_kc

e2e_log "reopening: the stored values; the close button stores nothing"
stored_sum=$(md5sum <"$SETTINGS")
# "Nastavenia" kept the focus: Enter presses it.
e2e_wait_for 10 wine_main_focused || e2e_fail "the window did not get the keyboard focus back"
xdotool key Return
e2e_check "Enter on the focused button opens the dialog again" e2e_wait_for 10 wine_dialog_shown
dialog=$(wine_window Nastavenia)
e2e_wait_for 5 wine_fields_are "0,15|2509|Kč" || true
e2e_check "it shows the stored values (got $(wine_dialog_fields))" test "$(wine_dialog_fields)" = "0,15|2509|Kč"
wine_click_in_dialog 228 20
xdotool key --delay 60 BackSpace BackSpace
xdotool type --delay 60 '7'
# The close button at the right end of the title bar that the window manager draws.
read -r cx cy cw _ <<<"$(e2e_window_geometry "$dialog")"
read -r _ right top _ <<<"$(xprop -id "$dialog" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')"
xdotool mousemove $((cx + cw + right - 10)) $((cy - top / 2)) click 1
e2e_check "the close button closes the dialog" e2e_wait_for 10 wine_dialog_gone
sleep 0.5
e2e_check "and stores nothing" test "$(md5sum <"$SETTINGS")" = "$stored_sum"
e2e_check "the program runs on, its window shown" wine_main_shown

e2e_log "the picture folder goes while another program is in front: one error box, above it"
# Whether X window $1 has the focus, it or a window inside it.
focused() { e2e_holds "$1" "$(xdotool getwindowfocus)"; }
front_window() { wine_window Other; }
front_focused() { [ -n "$(front_window)" ] && focused "$(front_window)"; }
(exec "${WINE_ENV[@]}" wine "$WINE_PROBE" front Other >/dev/null 2>&1) &
front_pid=$!
e2e_check "another program's window is in front, with the focus" e2e_wait_for 30 front_focused
mv "$E2E_PROGRAM_DIR/grafika" "$E2E_PROGRAM_DIR/grafika.away"
e2e_check "an error box reports the missing picture" e2e_wait_for 10 box_open
box=$(wine_window tovrel)
# The box stands above the other program's window.
box_on_top() {
  local front
  front=$(e2e_stack_place "$(front_window)")
  [ "$front" -ge 0 ] && [ "$(e2e_stack_place "$box")" -gt "$front" ]
}
e2e_check "the box stands above the other program's window" e2e_wait_for 10 box_on_top
xdotool windowactivate "$(front_window)" 2>/dev/null || true
e2e_check "the other program takes the focus again" e2e_wait_for 10 front_focused
e2e_check "the box still stands above it" box_on_top
# The meter window, disabled while the box is open, stays behind the other
# program's window: a press on the icon is for the box.
main_behind_front() {
  local main
  main=$(e2e_stack_place "$(wine_main_window)")
  [ "$main" -ge 0 ] && [ "$main" -lt "$(e2e_stack_place "$(front_window)")" ]
}
e2e_check "the meter window is behind the other program's window" main_behind_front
wine_press_icon 1
sleep 1
e2e_check "after a press on the icon the box still stands above it" box_on_top
e2e_check "and the disabled meter window was not brought forward instead" main_behind_front
kill "$front_pid" 2>/dev/null || true
wait "$front_pid" 2>/dev/null || true
sleep 1.5
e2e_check "one error box after 15 failing ticks (got $(boxes))" test "$(boxes)" = 1
e2e_check "no window of the program in the taskbar while the box is open" wine_no_taskbar_window
box_text=$(wine_probe box-texts tovrel)
# The folder's name in code page 1250 comes back whole, the full stop after it.
names_the_picture() { [[ $box_text == "Cannot open file $(wine_program_folder)grafika\\cajg"[234]".bmp." ]]; }
e2e_check "the box names the picture's full path (got $box_text)" names_the_picture
xdotool windowactivate --sync "$(wine_window tovrel)" key Return 2>/dev/null || true
e2e_check "the box closes" e2e_wait_for 10 no_box
sleep 1.5
e2e_check "the same error is not reported again while it lasts" no_box
mv "$E2E_PROGRAM_DIR/grafika.away" "$E2E_PROGRAM_DIR/grafika"

e2e_log "Koniec ends the program"
xdotool mousemove $QUIT_X $QUIT_Y click 1
wine_wait_program_exit 20 && code=$E2E_EXIT_CODE
e2e_check "Koniec ends the program with exit code 0 (got $code)" test "$code" = 0
e2e_check "the icon is gone from the tray" e2e_wait_for 10 e2e_tray_empty
e2e_check "set.dat is untouched" test "$(md5sum <"$SETTINGS")" = "$stored_sum"

e2e_log "the end of the session ends it the same way"
wine_start_program
e2e_check "the icon is in the tray after a new start" e2e_wait_for 60 e2e_tray_has_icon
e2e_check "the window shows" show_window
wine_env wineboot --end-session >/dev/null 2>&1 &
wine_wait_program_exit 30 && code=$E2E_EXIT_CODE
e2e_check "the session's end ends the program with exit code 0 (got $code)" test "$code" = 0
e2e_check "and takes the icon with it" e2e_wait_for 10 e2e_tray_empty
e2e_check "set.dat is still untouched" test "$(md5sum <"$SETTINGS")" = "$stored_sum"
e2e_log "PASS"
