#!/usr/bin/env bash
# The program started before any tray host, as at a login where the panel
# comes up late: the window shows by itself after the grace period; a minimise
# does not leave it minimised, since without an icon it would be out of reach;
# when a tray host then appears, the window goes into it, unless the user has
# clicked it meanwhile, and "Skryť" works again.
#   no_tray_e2e.sh /path/to/tovrel
source "$(dirname "$0")/harness.sh"
e2e_setup_without_tray "$1"

no_tray() { [ -z "$(e2e_tray_window)" ]; }

# Starts the program with no tray host and waits for its window.
start_without_tray() {
  e2e_stop_tray
  e2e_check "no tray host is running" no_tray
  e2e_start_program
  e2e_check "the window shows by itself for lack of a tray" e2e_wait_for 20 e2e_main_shown
  sleep 0.3
}

start_without_tray
main=$(e2e_main_window)
xdotool windowminimize "$main"
e2e_check "a minimise without a tray leaves the window up" e2e_wait_for 5 e2e_window_up "$main"
sleep 0.5
e2e_check "and it stays up" e2e_window_up "$main"

e2e_start_tray
e2e_check "the icon goes into the tray host that appears" e2e_wait_for 10 e2e_tray_has_icon
e2e_check "the untouched window goes into the tray with it" e2e_wait_for 5 e2e_main_hidden
e2e_click_tray_icon 1
e2e_check "the icon shows the window" e2e_wait_for 5 e2e_main_shown
kill -TERM "$E2E_PID"
e2e_wait_program_exit 10
e2e_check "SIGTERM ends the program with exit code 0 (got $E2E_EXIT_CODE)" [ "$E2E_EXIT_CODE" = 0 ]

start_without_tray
read -r x y _ <<<"$(e2e_window_geometry "$(e2e_main_window)")"
xdotool mousemove $((x + 80)) $((y + 118)) click 1  # the counter display
e2e_start_tray
e2e_check "the icon goes into the tray host" e2e_wait_for 10 e2e_tray_has_icon
sleep 1
e2e_check "the window the user clicked stays" e2e_main_shown
xdotool mousemove $((x + 87)) $((y + 242)) click 1
e2e_check "Skryť hides it into the tray now" e2e_wait_for 5 e2e_main_hidden
kill -TERM "$E2E_PID"
e2e_wait_program_exit 10
e2e_check "SIGTERM ends the program with exit code 0 (got $E2E_EXIT_CODE)" [ "$E2E_EXIT_CODE" = 0 ]
e2e_log "all passed"
