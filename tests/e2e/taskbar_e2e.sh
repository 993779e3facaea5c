#!/usr/bin/env bash
# No taskbar or pager entry for any window of the program: the main window, the
# settings dialog and an error box all carry _NET_WM_STATE_SKIP_TASKBAR and
# _NET_WM_STATE_SKIP_PAGER, so no window of the program in the window
# manager's client list lacks them. A minimised dialog or box would have no way
# back: a minimise of either is undone at once, and the dialog still works.
# And Enter presses the focused button: "Skryť", which has the focus at the
# first showing, hides the window, by Enter and by the keypad's Enter.
#   taskbar_e2e.sh /path/to/tovrel
source "$(dirname "$0")/harness.sh"
export LC_ALL=C.UTF-8
e2e_setup "$1"

main_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$(e2e_main_window)" ]; }
# Error boxes carry the title "tovrel"; the name search ignores case, so the main window is left out.
box_window() { xdotool search --all --onlyvisible --pid "$E2E_PID" --name '^tovrel$' 2>/dev/null | grep -vx "$(e2e_main_window)" | sed -n 1p; }
box_shown() { [ -n "$(box_window)" ]; }
states() { xprop -id "$1" _NET_WM_STATE 2>/dev/null; }
out_of_taskbar() { states "$1" | grep -q _NET_WM_STATE_SKIP_TASKBAR && states "$1" | grep -q _NET_WM_STATE_SKIP_PAGER; }
# The program's windows in the window manager's client list that a taskbar would show.
in_taskbar() {
  local id
  for id in $(xprop -root _NET_CLIENT_LIST | sed -n 's/.*# //p' | tr -d ','); do
    xprop -id "$id" _NET_WM_PID | grep -q "= $E2E_PID\$" || continue
    out_of_taskbar "$id" || echo "$id $(xprop -id "$id" WM_NAME)"
  done
}
program_windows() {
  local id
  for id in $(xprop -root _NET_CLIENT_LIST | sed -n 's/.*# //p' | tr -d ','); do
    xprop -id "$id" _NET_WM_PID | grep -q "= $E2E_PID\$" && echo "$id"
  done
}
# Minimises a window as a window manager's button or key would, and waits until
# it is back up, twice in a row half a second apart.
minimise_and_expect_back() {
  local id=$1 what=$2
  xdotool windowminimize "$id"
  e2e_check "the minimised $what is back" e2e_wait_for 5 e2e_window_up "$id"
  sleep 0.5
  e2e_check "and stays up" e2e_window_up "$id"
}

printf '2.5\r\n100\r\nEUR\r\n' >"$E2E_PROGRAM_DIR/set.dat"
e2e_start_program
e2e_check "the icon is in the tray" e2e_wait_for 10 e2e_tray_has_icon
e2e_click_tray_icon 1
e2e_check "a press on the icon shows the window" e2e_wait_for 5 e2e_main_shown
e2e_check "the window is active" e2e_wait_for 5 main_active
xdotool key Return
e2e_check "Enter on Skryť, focused at the first showing, hides the window" e2e_wait_for 5 e2e_main_hidden
e2e_check "the icon shows the window again" e2e_show_by_icon
e2e_check "the window is active again" e2e_wait_for 5 main_active
xdotool key KP_Enter
e2e_check "the keypad's Enter on Skryť hides it" e2e_wait_for 5 e2e_main_hidden
e2e_check "and the icon shows it again" e2e_show_by_icon
main=$(e2e_main_window)
e2e_check "the main window is out of taskbar and pager" out_of_taskbar "$main"
sleep 0.3

read -r x y _ <<<"$(e2e_window_geometry "$main")"
xdotool mousemove $((x + 5 + 38)) $((y + 200 + 12)) click 1
e2e_check "Nastavenia opens the dialog" e2e_wait_for 5 e2e_dialog_shown
dialog=$(e2e_dialog_window)
e2e_log "the dialog's states: $(states "$dialog")"
e2e_check "the dialog is out of taskbar and pager" out_of_taskbar "$dialog"
e2e_check "the program has two windows in the client list (got $(program_windows | wc -l))" \
  [ "$(program_windows | wc -l)" = 2 ]
e2e_check "none of them would show in a taskbar (got $(in_taskbar))" [ -z "$(in_taskbar)" ]
sleep 0.3
minimise_and_expect_back "$dialog" dialog
read -r x y _ <<<"$(e2e_window_geometry "$dialog")"
xdotool mousemove $((x + 160 + 37)) $((y + 65 + 12)) click 1
e2e_check "OK still works: it closes the dialog" e2e_wait_for 5 bash -c "! xdotool search --onlyvisible --name '^Nastavenia\$'"
e2e_check "and stores the settings" e2e_wait_for 5 cmp -s "$E2E_PROGRAM_DIR/set.dat" \
  <(printf ' 2.50000000000000E+0000\r\n 1.00000000000000E+0002\r\nEUR\r\n')

# Without the picture folder the next tick reports the missing picture in a box.
mv "$E2E_PROGRAM_DIR/grafika" "$E2E_PROGRAM_DIR/grafika.away"
e2e_check "an error box opens" e2e_wait_for 5 box_shown
box=$(box_window)
e2e_log "the box's states: $(states "$box")"
e2e_check "the box is out of taskbar and pager" out_of_taskbar "$box"
e2e_check "none of the program's windows would show in a taskbar (got $(in_taskbar))" [ -z "$(in_taskbar)" ]
sleep 0.3
minimise_and_expect_back "$box" box
xdotool windowactivate --sync "$box" key Return
e2e_check "Enter closes the box" e2e_wait_for 5 bash -c "! xwininfo -id $box 2>/dev/null | grep -q IsViewable"

kill -TERM "$E2E_PID"
e2e_wait_program_exit 10
e2e_check "SIGTERM ends the program with exit code 0 (got $E2E_EXIT_CODE)" [ "$E2E_EXIT_CODE" = 0 ]
e2e_log "all passed"
