#!/usr/bin/env bash
# The settings saved onto a full disk: the program folder is a small tmpfs that
# is filled up while the program runs. OK in the settings dialog reports
# "I/O error 28." (no space left on the device), the old set.dat stays whole, no
# temporary file is left, the program lives on and "Koniec" ends it with exit
# code 0.
#   full_disk_e2e.sh /path/to/tovrel
#
# The tmpfs is mounted in a mount namespace of the test's own, so that nothing
# outside sees it: as root directly, otherwise as root of a user namespace.
# Where neither can be had, the test is skipped (exit code 77) and says why.
source "$(dirname "$0")/private_mounts.sh"
e2e_in_private_mounts "$0" "$@"

source "$(dirname "$0")/harness.sh"
export LC_ALL=C.UTF-8
e2e_setup "$1"

# The program folder on a tmpfs just large enough for the program and its pictures.
full="$E2E_TMP/full"
mkdir "$full"
size_kb=$(($(du -sk "$E2E_PROGRAM_DIR" | cut -f1) + 128))
if ! mount -t tmpfs -o "size=${size_kb}k" tovrel-full "$full"; then
  e2e_log "SKIP: no tmpfs can be mounted in this mount namespace"
  exit 77
fi
unmount_then_clean_up() {
  if [ -n "$E2E_PID" ] && kill -0 "$E2E_PID" 2>/dev/null; then
    kill -9 "$E2E_PID" 2>/dev/null || true
    wait "$E2E_PID" 2>/dev/null || true
  fi
  umount -l "$full" 2>/dev/null || true
  e2e_cleanup
}
trap unmount_then_clean_up EXIT
cp -r "$E2E_PROGRAM_DIR/." "$full/"
E2E_PROGRAM_DIR=$full
E2E_PROGRAM="$full/$(basename "$E2E_PROGRAM")"

e2e_write_settings
# The disk fills up while the dialog is open.
fill_the_disk() {
  dd if=/dev/zero of="$full/filler" bs=4k 2>/dev/null || true
  e2e_check "the folder's file system is full" \
    [ "$(df --output=avail -k "$full" | tail -n1 | tr -d ' ')" = 0 ]
}
e2e_start_program
e2e_save_fails_with "I/O error 28." fill_the_disk
e2e_log "all passed"
