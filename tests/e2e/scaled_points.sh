#!/usr/bin/env bash
# Points of the main window drawn at DPI / 96, in the screen's device pixels,
# for the tests that press its buttons at a display scale: sourced after the
# test has set DPI, and LEFT and TOP (the window's top-left device pixel).

# A layout length in device pixels: x * DPI / 96, halves up.
dev() { echo $(((2 * $1 * DPI + 96) / 192)); }

# "x y" on the screen of a layout point of the main window, and of points of a
# layout rectangle "x y width height" of it: its middle, and 3 layout pixels
# in from its top-left and its bottom-right corners.
at() { echo $((LEFT + $(dev "$1"))) $((TOP + $(dev "$2"))); }
middle() { echo $((LEFT + ($(dev "$1") + $(dev $(($1 + $3)))) / 2)) $((TOP + ($(dev "$2") + $(dev $(($2 + $4)))) / 2)); }
near_start() { at $(($1 + 3)) $(($2 + 3)); }
near_end() { echo $((LEFT + $(dev $(($1 + $3))) - $(dev 3))) $((TOP + $(dev $(($2 + $4))) - $(dev 3))); }
# The buttons, in layout pixels.
readonly SKRYT="5 230 165 25" KONIEC="95 200 75 25" NASTAVENIA="5 200 76 25"

# A screen point in window coordinates "x,y": inside "X Y"
inside() { read -r x y <<<"$1"; echo "$((x - LEFT)),$((y - TOP))"; }

# The middle and the points near the corners of every button, in window
# coordinates, one to an argument: the points the shapes must hold.
button_points() {
  local button where
  for button in "$SKRYT" "$KONIEC" "$NASTAVENIA"; do
    # shellcheck disable=SC2086
    for where in middle near_start near_end; do inside "$($where $button)"; done
  done
}
