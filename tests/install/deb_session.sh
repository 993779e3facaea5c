#!/usr/bin/env bash
# The installed program as a user meets it, run by deb_install_test.sh as an
# ordinary user in the root: started by its name under a test desktop (Xvfb,
# openbox, trayer), its icon pressed, the settings changed through the dialog
# and found in ~/.config/tovrel/set.dat, then ended by "Koniec".
source "$(dirname "$0")/../e2e/harness.sh"
export LC_ALL=C.UTF-8
unset XDG_CONFIG_HOME
settings="$HOME/.config/tovrel/set.dat"

e2e_make_run_folder
e2e_start_display
e2e_start_wm
e2e_start_tray
[ ! -e "$HOME/.config/tovrel" ] || e2e_fail "a settings folder is there before the first save"
# As the menu entry starts it: by its name, from the user's home.
(cd "$HOME" && exec tovrel >"$E2E_TMP/program.log" 2>&1) &
E2E_PID=$!

e2e_check "the icon is in the tray" e2e_wait_for 20 e2e_tray_has_icon
e2e_show_by_icon
e2e_check "a press on the icon shows the window" e2e_main_shown
main=$(e2e_main_window)
e2e_wait_still "$main" || e2e_fail "the main window does not stand still"
read -r mx my _ <<<"$(e2e_window_geometry "$main")"
xdotool mousemove $((mx + 5 + 38)) $((my + 200 + 12)) click 1 # "Nastavenia"
dialog=$(e2e_wait_window '^Nastavenia$') || e2e_fail "the settings dialog did not open"
e2e_wait_focus "$dialog" 5 || e2e_fail "the dialog did not get the keyboard focus"
e2e_wait_still "$dialog" || e2e_fail "the dialog does not stand still"
# The price field has the focus; Tab moves to the watts, then the currency.
xdotool key --delay 40 ctrl+a
e2e_type '0.2'
xdotool key --delay 40 Tab ctrl+a
e2e_type '1500'
xdotool key --delay 40 Tab ctrl+a
e2e_type 'EUR'
read -r dx dy _ <<<"$(e2e_window_geometry "$dialog")"
xdotool mousemove $((dx + 160 + 37)) $((dy + 65 + 12)) click 1 # OK
e2e_check "OK closes the dialog" e2e_wait_window_gone '^Nastavenia$'

expected="$E2E_TMP/expected"
printf ' 2.00000000000000E-0001\r\n 1.50000000000000E+0003\r\nEUR\r\n' >"$expected"
e2e_wait_for 5 cmp -s "$expected" "$settings" ||
  e2e_fail "$settings is $(od -c "$settings" 2>/dev/null | head -n5)"
e2e_log "ok: the settings are in $settings"
e2e_check "the folder is the user's alone" [ "$(stat -c %a "$HOME/.config/tovrel")" = 700 ]
e2e_check "no error box" e2e_no_box_open

xdotool mousemove $((mx + 95 + 37)) $((my + 200 + 12)) click 1 # "Koniec"
e2e_wait_program_exit 10
e2e_check "Koniec ends it with exit code 0 (got $E2E_EXIT_CODE)" [ "$E2E_EXIT_CODE" = 0 ]
e2e_log "all passed"
