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

limit_in_place() { grep -q 'Max file size *10 *10' "/proc/$E2E_PID/limits"; }
lower_the_limit() {
  prlimit --pid="$E2E_PID" --fsize=10:10 || e2e_fail "prlimit could not set the limit"
  e2e_check "the limit is in place" limit_in_place
}

# Files of the program may grow to 10 bytes; set.dat needs 55.
#   save_under_the_limit lowered|inherited
save_under_the_limit() {
  e2e_write_settings
  if [ "$1" = inherited ]; then
    (cd "$E2E_PROGRAM_DIR" && exec prlimit --fsize=10:10 env QT_QPA_PLATFORM=xcb "$E2E_PROGRAM" \
      >"$E2E_TMP/program.log" 2>&1) &
    E2E_PID=$!
    e2e_check "the limit is in place" e2e_wait_for 10 limit_in_place
    e2e_save_fails_with "I/O error 27." true
  else
    e2e_start_program
    e2e_save_fails_with "I/O error 27." lower_the_limit
  fi
}

e2e_log "the limit lowered while the program runs"
save_under_the_limit lowered
e2e_log "the limit set before the program starts"
save_under_the_limit inherited
e2e_log "all passed"
