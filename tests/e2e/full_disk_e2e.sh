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
if [ -z "${E2E_PRIVATE_MOUNTS:-}" ]; then
  export E2E_PRIVATE_MOUNTS=1
  if [ "$(id -u)" = 0 ] && unshare --mount true 2>/dev/null; then
    exec unshare --mount --propagation private bash "$0" "$@"
  elif unshare --map-root-user --mount true 2>/dev/null; then
    exec unshare --map-root-user --mount --propagation private bash "$0" "$@"
  fi
  echo "[e2e] SKIP: no mount namespace here (unshare --mount and unshare --map-root-user --mount fail)" >&2
  exit 77
fi

source "$(dirname "$0")/harness.sh"
export LC_ALL=C.UTF-8
e2e_setup "$1"

check() {
  local what=$1
  shift
  if "$@"; then e2e_log "ok: $what"; else e2e_fail "$what"; fi
}
alive() { kill -0 "$E2E_PID" 2>/dev/null; }
no_temp_file() { [ -z "$(find "$E2E_PROGRAM_DIR" -maxdepth 1 -name '.set.dat.*')" ]; }
a_box_open() { [ -n "$(e2e_error_box)" ]; }
no_box_open() { ! a_box_open; }
dead_or_box() { ! alive || a_box_open; }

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

settings="$E2E_PROGRAM_DIR/set.dat"
printf ' 2.50000000000000E-0001\r\n 1.20000000000000E+0002\r\nEUR\r\n' >"$settings"
settings_sum=$(md5sum <"$settings")

e2e_start_program
check "the icon is in the tray" e2e_wait_for 10 e2e_tray_has_icon
e2e_click_tray_icon 1
main=$(e2e_wait_window '^Tovrel$') || e2e_fail "the main window did not show"
e2e_wait_still "$main" || e2e_fail "the main window does not stand still"
read -r mx my _ <<<"$(e2e_window_geometry "$main")"
xdotool mousemove $((mx + 5 + 38)) $((my + 200 + 12)) click 1 # "Nastavenia"
dialog=$(e2e_wait_window '^Nastavenia$') || e2e_fail "the settings dialog did not open"
e2e_wait_still "$dialog" || e2e_fail "the dialog does not stand still"

# The disk fills up while the dialog is open.
dd if=/dev/zero of="$full/filler" bs=4k 2>/dev/null || true
check "the folder's file system is full" [ "$(df --output=avail -k "$full" | tail -n1 | tr -d ' ')" = 0 ]

read -r dx dy _ <<<"$(e2e_window_geometry "$dialog")"
xdotool mousemove $((dx + 160 + 37)) $((dy + 65 + 12)) click 1 # OK
e2e_wait_for 10 dead_or_box || true
if ! alive; then
  e2e_wait_program_exit 1
  e2e_fail "the program ended on the full disk (exit status $E2E_EXIT_CODE)"
fi
check "an error box opens" a_box_open
box=$(e2e_error_box)
check "it says \"I/O error 28.\"" e2e_box_says "$box" "I/O error 28."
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
e2e_log "all passed"
