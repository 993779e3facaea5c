#!/usr/bin/env bash
# One Tovrel per session, the Windows program under Wine in its own X server
# with openbox and a tray host along the bottom:
# - a second start ends with exit code 0: the first shows its window, one
#   process runs and the tray holds one icon;
# - a second start while the settings dialog is open under another program's
#   window brings the dialog forward, with the keyboard focus;
# - a start after "taskkill /f" ended the first comes up as the first does.
# A wineserver is one session of one user: that other sessions and users get
# mutexes of their own is the mutex's name, tested in common_single_instance_test.
#   win32_single_instance_e2e.sh tovrel.exe window_probe.exe <build's Wine prefix> <cmake/wine-run.sh>
source "$(dirname "$0")/wine_harness.sh"
wine_setup "$@"

# 173 x 262 at (1024 - 173, 768 - 262 - 30), moved up above the 32-pixel tray host.
readonly LEFT=851 TOP=474

AGAIN_PID=""
start_again() {
  (cd "$E2E_PROGRAM_DIR" && exec "${WINE_ENV[@]}" wine "$(basename "$E2E_PROGRAM")" \
    >>"$E2E_TMP/again.log" 2>&1) &
  AGAIN_PID=$!
}
# Waits for that start to end; AGAIN_CODE is its exit code ("" while it runs).
AGAIN_CODE=""
again_ended() {
  AGAIN_CODE=""
  e2e_wait_for 60 e2e_ended "$AGAIN_PID" || return 0
  AGAIN_CODE=0
  wait "$AGAIN_PID" || AGAIN_CODE=$?
  AGAIN_PID=""
}
# The program's processes in this run's prefix.
processes() {
  local pid count=0
  for pid in $(pgrep -f 'tovrel\.exe'); do
    tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$WINE_PREFIX_CLONE" &&
      count=$((count + 1))
  done
  echo "$count"
}
one_process() { [ "$(processes)" = 1 ]; }
one_icon() { [ "$(e2e_tray_icon_count)" = 1 ]; }
show_window() {
  wine_press_icon 1
  e2e_wait_for 20 wine_main_shown
}

e2e_log "a second start while the first runs"
wine_start_program
e2e_check "the icon is in the tray" e2e_wait_for 60 e2e_tray_has_icon
e2e_check "no window after the first start" wine_main_hidden
start_again
again_ended
e2e_check "the second start ends with exit code 0 (got '$AGAIN_CODE')" [ "$AGAIN_CODE" = 0 ]
e2e_check "the first shows its window" e2e_wait_for 20 wine_main_shown
e2e_check "one process runs (got $(processes))" one_process
e2e_check "the tray holds one icon (got $(e2e_tray_icon_count))" one_icon

e2e_log "a second start while the settings dialog is open under another program's window"
xdotool mousemove $((LEFT + 43)) $((TOP + 212)) click 1 # "Nastavenia"
e2e_check "the settings dialog opens" e2e_wait_for 20 wine_dialog_shown
dialog=$(wine_window Nastavenia)
front_window() { wine_window Other; }
front_focused() { [ -n "$(front_window)" ] && e2e_holds "$(front_window)" "$(xdotool getwindowfocus)"; }
(exec "${WINE_ENV[@]}" wine "$WINE_PROBE" front Other >/dev/null 2>&1) &
e2e_check "another program's window is in front, with the focus" e2e_wait_for 30 front_focused
e2e_check "over the dialog" e2e_stacked_above "$(front_window)" "$dialog"
start_again
again_ended
e2e_check "the second start ends with exit code 0 (got '$AGAIN_CODE')" [ "$AGAIN_CODE" = 0 ]
# Windows brings the dialog forward for the program that the user's start
# allowed to (AllowSetForegroundWindow). Wine asks the window manager for it,
# and openbox keeps the window that the user last activated in front of a
# program that has had no input since: here the dialog becomes Windows'
# foreground window and comes above the main window it blocks.
foreground_is() { [ "$(wine_probe foreground)" = "$1" ]; }
e2e_check "the dialog is Windows' foreground window (got '$(wine_probe foreground)')" \
  e2e_wait_for 20 foreground_is Nastavenia
e2e_check "and lies over the main window" e2e_wait_for 10 e2e_stacked_above "$dialog" "$(wine_main_window)"
e2e_check "one process of the program runs (got $(processes))" one_process

e2e_log "a start after taskkill /f ended the first"
wine_env wine taskkill /f /im tovrel.exe >>"$E2E_TMP/taskkill.log" 2>&1 || true
wine_wait_program_exit 30
e2e_check "taskkill ended the program" [ "$(processes)" = 0 ]
# Started at once: the other program keeps this run's wineserver up, which
# wine_start_program would wait to end.
(cd "$E2E_PROGRAM_DIR" && exec "${WINE_ENV[@]}" wine "$(basename "$E2E_PROGRAM")" \
  >>"$E2E_TMP/program.log" 2>&1) &
E2E_PID=$!
e2e_check "the new start's icon is in the tray" e2e_wait_for 60 e2e_tray_has_icon
e2e_check "it runs on, one process (got $(processes))" one_process
e2e_check "a press on its icon shows the window" show_window
start_again
again_ended
e2e_check "a start beside it ends with exit code 0 (got '$AGAIN_CODE')" [ "$AGAIN_CODE" = 0 ]
e2e_check "one process runs (got $(processes))" one_process

xdotool mousemove $((LEFT + 132)) $((TOP + 212)) click 1 # "Koniec"
wine_wait_program_exit 20
e2e_check "Koniec ends the program with exit code 0 (got $E2E_EXIT_CODE)" [ "$E2E_EXIT_CODE" = 0 ]
e2e_log "all passed"
