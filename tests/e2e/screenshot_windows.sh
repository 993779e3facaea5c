#!/usr/bin/env bash
# Makes the README's picture of the Windows program: the meter window above its
# tray icon, under Wine, in the same private X server as the end-to-end tests.
#   screenshot_windows.sh tovrel.exe window_probe.exe <build's Wine prefix> \
#     <cmake/wine-run.sh> docs/screenshot-windows.png
source "$(dirname "$0")/wine_harness.sh"
out=$(readlink -f "$5")
wine_setup "$1" "$2" "$3" "$4"

convert -size 1024x768 gradient:'#5b8cc0'-'#1d3557' "$E2E_TMP/desktop.png"
display -window root "$E2E_TMP/desktop.png" || true  # sets the background, then reports 1
printf ' 1.50000000000000E-0001\r\n 2.50000000000000E+0002\r\nEUR\r\n' >"$E2E_PROGRAM_DIR/set.dat"
wine_start_program
e2e_wait_for 60 e2e_tray_has_icon || e2e_fail "no tray icon"
pos=$(e2e_tray_icon_centre)
# shellcheck disable=SC2086
xdotool mousemove 512 300 sleep 0.1 mousemove $pos sleep 0.1 click 1
window_shown() { [ -n "$(wine_window Tovrel)" ]; }
e2e_wait_for 20 window_shown || e2e_fail "the window did not show"
xdotool mousemove 600 200  # no tooltip over the icon
sleep 1.5                  # a few ticks, so that the displays hold readings
import -window root -crop 320x340+704+428 +repage "$out"
e2e_log "wrote $out"
