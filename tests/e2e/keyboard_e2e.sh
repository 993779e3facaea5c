#!/usr/bin/env bash
# The program by keys alone under openbox, from the showing to "Koniec": Tab
# reaches "Nastavenia" and Enter opens the settings dialog; there Tab reaches
# OK and Space stores the settings and closes it. The focus must then be back
# on "Nastavenia" (openbox gives it to none of the program's windows by
# itself, and the window has no Alt+Tab entry to come back by): Enter opens
# the dialog again, Alt+F4 closes it, and Shift+Tab and Space press "Koniec".
#   keyboard_e2e.sh /path/to/tovrel
source "$(dirname "$0")/harness.sh"
export LC_ALL=C.UTF-8
e2e_setup "$1"
e2e_write_settings

e2e_start_program
e2e_wait_for 10 e2e_tray_has_icon || e2e_fail "no icon in the tray"
e2e_show_by_icon || e2e_fail "the window did not show"
main=$(e2e_main_window)
e2e_check "the shown window has the keyboard focus" e2e_wait_focus "$main"

# Opens the dialog from the focused "Nastavenia" by Enter and waits until it
# has the keyboard focus: open_dialog_by_enter WHAT
open_dialog_by_enter() {
  xdotool key Return
  e2e_check "$1" e2e_wait_for 10 e2e_dialog_shown
  e2e_check "the dialog has the keyboard focus" e2e_wait_focus "$(e2e_dialog_window)"
}

xdotool key Tab Tab # "Skryť" -> "Koniec" -> "Nastavenia"
open_dialog_by_enter "Tab, Tab and Enter open the settings dialog"
xdotool key Tab Tab Tab space # the price -> the watts -> the currency -> OK
e2e_check "Space on OK closes the dialog" e2e_wait_for 10 e2e_dialog_gone
e2e_check "the settings are stored" [ -n "$(find "$E2E_PROGRAM_DIR" -name set.dat -newer "$E2E_TMP/program.log")" ]
e2e_check "after OK the main window has the keyboard focus" e2e_wait_focus "$main"

open_dialog_by_enter "the focus is on Nastavenia: Enter opens the dialog again"
xdotool key alt+F4
e2e_check "Alt+F4 closes the dialog" e2e_wait_for 10 e2e_dialog_gone
e2e_check "after the close button the main window has the keyboard focus" e2e_wait_focus "$main"

xdotool key shift+Tab space # "Nastavenia" -> "Koniec"
e2e_wait_program_exit 10
e2e_check "Shift+Tab and Space on Koniec end the program with exit code 0 (got $E2E_EXIT_CODE)" \
  [ "$E2E_EXIT_CODE" = 0 ]
e2e_log "all passed"
