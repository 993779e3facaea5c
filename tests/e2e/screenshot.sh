#!/usr/bin/env bash
# Makes the README's picture: the meter window beside its tray icon, over a
# plain desktop, in the same private X server as the end-to-end tests.
#   screenshot.sh /path/to/tovrel docs/screenshot.png
source "$(dirname "$0")/harness.sh"
out=$(readlink -f "$2")
e2e_setup "$1"

convert -size 1024x768 gradient:'#5b8cc0'-'#1d3557' "$E2E_TMP/desktop.png"
display -window root "$E2E_TMP/desktop.png" || true  # sets the background, then reports 1
# A panel along the bottom, where the meter window sits above its icon.
e2e_stop_tray
e2e_run_tray trayer --edge bottom --align right --widthtype request --height 28 --SetDockType true \
  --transparent false --tint 0x303030
printf ' 1.50000000000000E-0001\r\n 2.50000000000000E+0002\r\nEUR\r\n' >"$E2E_PROGRAM_DIR/set.dat"
LC_ALL=C.UTF-8 e2e_start_program
e2e_wait_for 10 e2e_tray_has_icon || e2e_fail "no tray icon"
e2e_click_tray_icon
e2e_wait_window '^Tovrel$' || e2e_fail "the window did not show"
sleep 1.5  # a few ticks, so that the displays hold readings
import -window root -crop 320x340+704+428 +repage "$out"
e2e_log "wrote $out"
