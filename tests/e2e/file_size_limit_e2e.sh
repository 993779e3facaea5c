#!/usr/bin/env bash
# The settings saved under a file-size limit (prlimit, as a sandbox or a login
# limit sets one), once lowered from outside while the program runs and once
# set before it starts (its warnings then cannot be written to its log file
# either): OK in the settings dialog reports "I/O error 27." (the file too
# large), the old set.dat stays whole, no temporary file is left, the program
# lives on and "Koniec" ends it with exit code 0.
#   file_size_limit_e2e.sh /path/to/tovrel
source "$(dirname "$0")/harness.sh"
export LC_ALL=C.UTF-8
e2e_setup "$1"

check() {
  local what=$1
  shift
  if "$@"; then e2e_log "ok: $what"; else e2e_fail "$what"; fi
}
alive() { e2e_running "$E2E_PID"; }
no_temp_file() { [ -z "$(find "$E2E_PROGRAM_DIR" -maxdepth 1 -name '.set.dat.*')" ]; }
a_box_open() { [ -n "$(e2e_error_box)" ]; }
no_box_open() { ! a_box_open; }
dead_or_box() { ! alive || a_box_open; }
limit_in_place() { grep -q 'Max file size *10 *10' "/proc/$E2E_PID/limits"; }

settings="$E2E_PROGRAM_DIR/set.dat"
printf ' 2.50000000000000E-0001\r\n 1.20000000000000E+0002\r\nEUR\r\n' >"$settings"
settings_sum=$(md5sum <"$settings")

# Files of the program may grow to 10 bytes; set.dat needs 55.
#   save_under_the_limit lowered|inherited
save_under_the_limit() {
  if [ "$1" = inherited ]; then
    (cd "$E2E_PROGRAM_DIR" && exec prlimit --fsize=10:10 env QT_QPA_PLATFORM=xcb "$E2E_PROGRAM" \
      >"$E2E_TMP/program.log" 2>&1) &
    E2E_PID=$!
  else
    e2e_start_program
  fi
  check "the icon is in the tray" e2e_wait_for 10 e2e_tray_has_icon
  e2e_click_tray_icon 1
  local main dialog box mx my dx dy
  main=$(e2e_wait_window '^Tovrel$') || e2e_fail "the main window did not show"
  e2e_wait_still "$main" || e2e_fail "the main window does not stand still"
  read -r mx my _ <<<"$(e2e_window_geometry "$main")"
  if [ "$1" = lowered ]; then
    prlimit --pid="$E2E_PID" --fsize=10:10 || e2e_fail "prlimit could not set the limit"
  fi
  check "the limit is in place" limit_in_place

  xdotool mousemove $((mx + 5 + 38)) $((my + 200 + 12)) click 1 # "Nastavenia"
  dialog=$(e2e_wait_window '^Nastavenia$') || e2e_fail "the settings dialog did not open"
  e2e_wait_still "$dialog" || e2e_fail "the dialog does not stand still"
  read -r dx dy _ <<<"$(e2e_window_geometry "$dialog")"
  xdotool mousemove $((dx + 160 + 37)) $((dy + 65 + 12)) click 1 # OK

  e2e_wait_for 10 dead_or_box || true
  if ! alive; then
    e2e_wait_program_exit 1
    e2e_fail "the program ended under the limit (exit status $E2E_EXIT_CODE)"
  fi
  check "an error box opens" a_box_open
  box=$(e2e_error_box)
  check "it says \"I/O error 27.\"" e2e_box_says "$box" "I/O error 27."
  check "set.dat is the old one, whole" [ "$(md5sum <"$settings")" = "$settings_sum" ]
  check "no temporary file is left" no_temp_file

  e2e_close_box "$box"
  check "the box closes" e2e_wait_for 5 no_box_open
  check "the dialog stays open" e2e_window_shown '^Nastavenia$'
  xdotool windowactivate --sync "$dialog" >/dev/null 2>&1
  e2e_wait_focus "$dialog" 5 || e2e_fail "the dialog did not get the keyboard focus back"
  xdotool key alt+F4
  check "the dialog closes" e2e_wait_window_gone '^Nastavenia$'
  check "the program is alive" alive

  xdotool mousemove $((mx + 95 + 37)) $((my + 200 + 12)) click 1 # "Koniec"
  e2e_wait_program_exit 10
  check "Koniec ends it with exit code 0 (got $E2E_EXIT_CODE)" [ "$E2E_EXIT_CODE" = 0 ]
  check "set.dat is still the old one" [ "$(md5sum <"$settings")" = "$settings_sum" ]
}

e2e_log "the limit lowered while the program runs"
save_under_the_limit lowered
e2e_log "the limit set before the program starts"
save_under_the_limit inherited
e2e_log "all passed"
