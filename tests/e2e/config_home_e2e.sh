#!/usr/bin/env bash
# The program built as the Debian package builds it keeps set.dat in the
# user's configuration folder. When that folder is on a read-only file system,
# OK in the settings dialog reports "File access denied.", the old
# $XDG_CONFIG_HOME/tovrel/set.dat stays whole, no temporary file is left, the
# program lives on and "Koniec" ends it with exit code 0.
#   config_home_e2e.sh /path/to/tovrel-built-with-TOVREL_SETTINGS_IN_CONFIG_HOME
#
# The folder is made read-only by a bind mount in a mount namespace of the
# test's own, as full_disk_e2e.sh mounts its tmpfs; skipped (77) without one.
source "$(dirname "$0")/private_mounts.sh"
e2e_in_private_mounts "$0" "$@"

source "$(dirname "$0")/harness.sh"
export LC_ALL=C.UTF-8
e2e_setup "$1"

export HOME="$E2E_TMP/home" XDG_CONFIG_HOME="$E2E_TMP/config"
E2E_SETTINGS_DIR="$XDG_CONFIG_HOME/tovrel"
mkdir -p "$HOME" "$E2E_SETTINGS_DIR"
unmount_then_clean_up() {
  if [ -n "$E2E_PID" ] && kill -0 "$E2E_PID" 2>/dev/null; then
    kill -9 "$E2E_PID" 2>/dev/null || true
    wait "$E2E_PID" 2>/dev/null || true
  fi
  umount -l "$XDG_CONFIG_HOME" 2>/dev/null || true
  e2e_cleanup
}
trap unmount_then_clean_up EXIT

e2e_write_settings
# The configuration folder turns read-only while the dialog is open.
make_read_only() {
  mount --bind "$XDG_CONFIG_HOME" "$XDG_CONFIG_HOME" || e2e_fail "no bind mount here"
  mount -o remount,bind,ro "$XDG_CONFIG_HOME" || e2e_fail "the bind mount cannot be made read-only"
  e2e_check "the configuration folder is read-only" \
    e2e_not touch "$E2E_SETTINGS_DIR/probe"
}
e2e_start_program
e2e_save_fails_with "File access denied." make_read_only
e2e_check "nothing is written beside the program" [ ! -e "$E2E_PROGRAM_DIR/set.dat" ]
e2e_log "all passed"
