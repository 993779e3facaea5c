#!/usr/bin/env bash
# The see-through white under KWin on Wayland, where the program runs through
# XWayland and the compositor, not the X server, decides what the screen shows
# and which window a press reaches: a window beneath shows through the white
# pixels and is drawn anew when it changes, a press on a white pixel reaches
# it, a press on a button reaches the program.
#   see_through_kwin_wayland_e2e.sh /path/to/tovrel /path/to/e2e_click_target
source "$(dirname "$0")/harness.sh"
source "$(dirname "$0")/kwin_wayland.sh"
e2e_setup_kwin_wayland "$1"
readonly TARGET=$2

# The window's layout: 173 x 262 at the bottom-right corner, 30 px above the
# bottom edge (no panel here); (10, 10) of it is white.
readonly LEFT=851 TOP=476
readonly WHITE_X=$((LEFT + 10)) WHITE_Y=$((TOP + 10))
readonly QUIT_X=$((LEFT + 132)) QUIT_Y=$((TOP + 212)) # "Koniec"
# The click target's two colours (click_target.cpp).
readonly BLUE="30,90,200" RED="200,30,30"

main_window() { e2e_find_window '^Tovrel$'; }
main_shown() { [ -n "$(main_window)" ]; }
presses() { grep -c '^press' "$E2E_TMP/target.log" || true; }
display_drawn() { [ "$(e2e_host_pixel $((LEFT + 80)) $((TOP + 118)))" != "$BLUE" ]; }
presses_are() { [ "$(presses)" = "$1" ]; }

# The window beneath: the lower right part of the screen, under the program's window.
QT_QPA_PLATFORM=xcb "$TARGET" 600 300 424 468 >"$E2E_TMP/target.log" 2>&1 &
E2E_KWIN_HELPER_PIDS+=($!)
e2e_check "the window beneath is shown" e2e_wait_for 30 e2e_host_pixel_is $WHITE_X $WHITE_Y "$BLUE"

# Without a tray the program shows its window after a few seconds.
e2e_start_program
e2e_check "the program's window is shown" e2e_wait_for 60 main_shown
win=$(main_window)
e2e_check "the window stands still" e2e_wait_still "$win" 20
geometry=$(e2e_window_geometry "$win")
e2e_check "the window is at ($LEFT, $TOP), 173 x 262 (got $geometry)" [ "$geometry" = "$LEFT $TOP 173 262" ]
e2e_check "the window is drawn (a display is not the window beneath)" e2e_wait_for 20 display_drawn
e2e_host_screenshot "$E2E_TMP/shown.png"
e2e_check "the window beneath shows through a white pixel (got $(e2e_host_pixel $WHITE_X $WHITE_Y))" \
  e2e_host_pixel_is $WHITE_X $WHITE_Y "$BLUE"

e2e_host_click $WHITE_X $WHITE_Y
e2e_check "a press on a white pixel reaches the window beneath" e2e_wait_for 10 presses_are 1
e2e_check "the window beneath is drawn anew through the white (got $(e2e_host_pixel $WHITE_X $WHITE_Y))" \
  e2e_wait_for 10 e2e_host_pixel_is $WHITE_X $WHITE_Y "$RED"

e2e_host_click $QUIT_X $QUIT_Y
e2e_wait_program_exit 20
e2e_check "a press on \"Koniec\" reaches the program, which ends with 0 (got $E2E_EXIT_CODE)" \
  [ "$E2E_EXIT_CODE" = 0 ]
e2e_check "the press on the button did not reach the window beneath" presses_are 1
