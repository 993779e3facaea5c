#!/usr/bin/env bash
# The program started before any tray host, as at a login where the panel
# comes up late: the window shows by itself after the grace period; a minimise
# does not leave it minimised, since without an icon it would be out of reach;
# when a tray host then appears, the window goes into it, unless the user has
# clicked it meanwhile, and "Skryť" works again.
#   no_tray_e2e.sh /path/to/tovrel
source "$(dirname "$0")/harness.sh"
e2e_setup_without_tray "$1"

check() {
  local what=$1
  shift
  if "$@"; then e2e_log "ok: $what"; else e2e_fail "$what"; fi
}
main_window() { xdotool search --all --onlyvisible --pid "$E2E_PID" --name '^Tovrel$' 2>/dev/null | head -n1; }
main_shown() { [ -n "$(main_window)" ]; }
main_hidden() { ! main_shown; }
# Viewable and not minimised (openbox marks a minimised window hidden).
up() { xwininfo -id "$1" 2>/dev/null | grep -q IsViewable && ! xprop -id "$1" _NET_WM_STATE | grep -q _NET_WM_STATE_HIDDEN; }
no_tray() { [ -z "$(e2e_tray_window)" ]; }

# Starts the program with no tray host and waits for its window.
start_without_tray() {
  e2e_stop_tray
  check "no tray host is running" no_tray
  e2e_start_program
  check "the window shows by itself for lack of a tray" e2e_wait_for 20 main_shown
  sleep 0.3
}

start_without_tray
main=$(main_window)
xdotool windowminimize "$main"
check "a minimise without a tray leaves the window up" e2e_wait_for 5 up "$main"
sleep 0.5
check "and it stays up" up "$main"

e2e_start_tray
check "the icon goes into the tray host that appears" e2e_wait_for 10 e2e_tray_has_icon
check "the untouched window goes into the tray with it" e2e_wait_for 5 main_hidden
e2e_click_tray_icon 1
check "the icon shows the window" e2e_wait_for 5 main_shown
kill -TERM "$E2E_PID"
e2e_wait_program_exit 10
check "SIGTERM ends the program with exit code 0 (got $E2E_EXIT_CODE)" [ "$E2E_EXIT_CODE" = 0 ]

start_without_tray
read -r x y _ <<<"$(e2e_window_geometry "$(main_window)")"
xdotool mousemove $((x + 80)) $((y + 118)) click 1  # the counter display
e2e_start_tray
check "the icon goes into the tray host" e2e_wait_for 10 e2e_tray_has_icon
sleep 1
check "the window the user clicked stays" main_shown
xdotool mousemove $((x + 87)) $((y + 242)) click 1
check "Skryť hides it into the tray now" e2e_wait_for 5 main_hidden
kill -TERM "$E2E_PID"
e2e_wait_program_exit 10
check "SIGTERM ends the program with exit code 0 (got $E2E_EXIT_CODE)" [ "$E2E_EXIT_CODE" = 0 ]
e2e_log "all passed"
