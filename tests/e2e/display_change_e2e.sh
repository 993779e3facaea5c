#!/usr/bin/env bash
# The screen's size changes under the shown main window (RandR, as at a new
# resolution or another monitor): shrunk so that the window would lie outside
# it, the window comes back wholly onto it, against its bottom-right corner;
# grown again, the window stays where it is.
#   display_change_e2e.sh /path/to/tovrel
source "$(dirname "$0")/harness.sh"
readonly WIDTH=173 HEIGHT=262  # the main window, frameless
e2e_setup "$1"

main_geometry() { e2e_window_geometry "$(e2e_main_window)"; }
inside() {
  local x y w h
  read -r x y w h <<<"$(main_geometry)"
  [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le "$1" ] && [ $((y + h)) -le "$2" ]
}

xrandr --newmode 800x600 40 800 840 968 1056 600 601 605 628 >/dev/null 2>&1 || true
xrandr --addmode screen 800x600 >/dev/null 2>&1 ||
  { e2e_log "SKIP: this X server cannot switch to 800 x 600"; exit 77; }

e2e_start_program
e2e_check "the icon is in the tray" e2e_wait_for 10 e2e_tray_has_icon
e2e_click_tray_icon 1
e2e_check "a press on the icon shows the window" e2e_wait_for 5 e2e_main_shown
e2e_wait_still "$(e2e_main_window)"
e2e_check "the window lies on the 1024 x 768 screen (got $(main_geometry))" inside 1024 768

xrandr --output screen --mode 800x600 || e2e_fail "xrandr cannot set 800 x 600"
e2e_check "shrunk to 800 x 600, the window comes back wholly onto it (got $(main_geometry))" \
  e2e_wait_for 10 inside 800 600
e2e_wait_still "$(e2e_main_window)"
e2e_check "against its right edge (got $(main_geometry))" test "$(main_geometry | cut -d' ' -f1)" = $((800 - WIDTH))
placed=$(main_geometry)
xrandr --output screen --mode 1024x768 || e2e_fail "xrandr cannot set 1024 x 768"
sleep 2
e2e_check "grown again, it stays where it is (got $(main_geometry))" test "$(main_geometry)" = "$placed"
e2e_log "PASS"
