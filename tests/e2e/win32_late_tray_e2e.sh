#!/usr/bin/env bash
# The Windows program under Wine when its icon cannot get in at start, as at
# log-on while Explorer is still starting: a taskbar that refuses every icon
# (window_probe's stand-in, found first by Shell_NotifyIcon) and no tray host.
# The window comes up after a grace, "Skryť" disabled with a tip saying why;
# once the taskbar is ready and the tray host has started, a few seconds after
# the program, the icon gets in and the window goes back into the tray by
# itself; a window the user has taken up meanwhile stays.
#   win32_late_tray_e2e.sh tovrel.exe window_probe.exe <build's Wine prefix> <cmake/wine-run.sh>
WINE_TRAY_LATER=1
source "$(dirname "$0")/wine_harness.sh"
wine_setup "$@"

readonly HIDE_DX=87 HIDE_DY=242   # "Skryť" within the window
readonly QUIT_DX=132 QUIT_DY=212  # "Koniec"

no_tray_host() { [ -z "$(e2e_tray_window)" ]; }
tips() { wine_probe tip-texts; }
no_tray_tip_shown() { [ "$(tips)" = "Bez oblasti oznámení sa okno nedá skryť" ]; }
# The pointer onto "Skryť", from elsewhere in the window so that it arrives.
point_at_hide() {
  local x y
  read -r x y _ <<<"$(e2e_window_geometry "$(wine_main_window)")"
  xdotool mousemove $((x + 80)) $((y + 118)) sleep 0.3 mousemove $((x + HIDE_DX)) $((y + HIDE_DY))
}
click_hide() {
  point_at_hide
  xdotool sleep 0.2 click 1
}
TASKBAR_PID=""
# Its window exists once it has said "ready". A Wine server still winding down
# after the last program ended would take the stand-in down with it: it is let
# go first.
start_refusing_taskbar() {
  wine_env wineserver -w >/dev/null 2>&1 || true
  (exec "${WINE_ENV[@]}" wine "$WINE_PROBE" refusing-taskbar >"$E2E_TMP/taskbar.out" 2>/dev/null) &
  TASKBAR_PID=$!
  e2e_wait_for 60 grep -q ready "$E2E_TMP/taskbar.out" || e2e_fail "the stand-in taskbar did not start"
}
# The taskbar is ready: the stand-in goes, Wine's own takes the icons again.
end_refusing_taskbar() {
  kill "$TASKBAR_PID" 2>/dev/null || true
  wait "$TASKBAR_PID" 2>/dev/null || true
  TASKBAR_PID=""
}
trap 'end_refusing_taskbar; wine_cleanup' EXIT
# The program starts while the stand-in runs, which keeps Wine's server up:
# there is no server winding down to wait for, as wine_start_program does.
start_program() {
  (cd "$E2E_PROGRAM_DIR" && exec "${WINE_ENV[@]}" wine "$(basename "$E2E_PROGRAM")" \
    >>"$E2E_TMP/program.log" 2>&1) &
  E2E_PID=$!
}

start_refusing_taskbar

e2e_log "no icon at start: the window comes up after a grace"
start_program
e2e_check "the window comes up for lack of the icon" e2e_wait_for 60 wine_main_shown
e2e_check "no tray host, no icon" no_tray_host
point_at_hide
e2e_check "the pointer on Skryť shows the tip saying why" e2e_wait_for 10 no_tray_tip_shown

e2e_log "the taskbar gets ready: the window goes back into the tray"
xdotool mousemove 100 100
end_refusing_taskbar
e2e_check "the window shown only for lack of the icon goes back into the tray" \
  e2e_wait_for 30 wine_main_hidden
e2e_log "the tray host starts late"
wine_start_tray
e2e_check "the icon gets into the tray host" e2e_wait_for 30 e2e_tray_has_icon
wine_press_icon
e2e_check "a press on the icon shows the window" e2e_wait_for 20 wine_main_shown
click_hide
e2e_check "Skryť hides it now" e2e_wait_for 10 wine_main_hidden

e2e_log "Koniec, and a new start with the taskbar refusing again"
wine_press_icon
e2e_wait_for 20 wine_main_shown
read -r x y _ <<<"$(e2e_window_geometry "$(wine_main_window)")"
xdotool mousemove $((x + QUIT_DX)) $((y + QUIT_DY)) sleep 0.2 click 1
wine_wait_program_exit 20 && code=$E2E_EXIT_CODE
e2e_check "Koniec ends the program (exit code $code)" test "$code" = 0
start_refusing_taskbar
start_program
e2e_check "the window comes up again for lack of the icon" e2e_wait_for 60 wine_main_shown
click_hide
sleep 1
e2e_check "a press on the disabled Skryť leaves the window up" wine_main_shown
end_refusing_taskbar
e2e_check "the icon gets in again" e2e_wait_for 30 e2e_tray_has_icon
sleep 2
e2e_check "the window the user pressed stays up" wine_main_shown
click_hide
e2e_check "and Skryť hides it now" e2e_wait_for 10 wine_main_hidden
e2e_log "PASS"
