#!/usr/bin/env bash
# Where the main window and the settings dialog open, on a screen of
# 2304 x 1024 pixels:
#  - split into two monitors (RandR monitors of the X server), the primary one
#    1024 x 768 at 1280,256, right of a 1280 x 1024 one: both windows go to the
#    primary monitor's bottom-right corner;
#  - one monitor with a bottom panel that reserves its height: one of 30 pixels
#    changes nothing, one of 48 lifts the main window above it (its gap is 30),
#    one of 80 lifts the dialog too (its gap is 60), and the main window, which
#    it would cover, moves up above it; the windows keep their x.
#  - moves from outside, as the window manager's: one that leaves the main
#    window partly under the panel or off the screen takes it back to its
#    corner, one that leaves it wholly in the work area is kept.
#   placement_e2e.sh /path/to/tovrel
source "$(dirname "$0")/harness.sh"
E2E_SCREEN_WIDTH=2304
E2E_SCREEN_HEIGHT=1024
readonly WIDTH=173 HEIGHT=262  # the main window, frameless
e2e_setup "$1"

framed() { xprop -id "$1" _NET_FRAME_EXTENTS | grep -q =; }

# Starts the program, shows its window through the icon and prints the
# window's "x y width height".
start_and_show() {
  e2e_start_program
  e2e_wait_for 10 e2e_tray_has_icon || e2e_fail "no icon in the tray"
  e2e_click_tray_icon 1
  e2e_wait_for 5 e2e_main_shown || e2e_fail "the window did not show"
  sleep 0.3
}

# Opens the dialog with "Nastavenia" and prints its outer "x y width height"
# once the window manager has framed it and the program has placed it.
open_dialog() {
  local x y dialog
  read -r x y _ <<<"$(e2e_window_geometry "$(e2e_main_window)")"
  xdotool mousemove $((x + 5 + 38)) $((y + 200 + 12)) click 1
  e2e_wait_for 5 e2e_dialog_shown || e2e_fail "the dialog did not open"
  dialog=$(e2e_dialog_window)
  e2e_wait_for 5 framed "$dialog" || e2e_fail "the dialog got no frame"
  sleep 0.5
  e2e_log "the dialog's client area: $(e2e_window_geometry "$dialog"), $(xprop -id "$dialog" _NET_FRAME_EXTENTS)"
  e2e_frame_geometry "$dialog"
}

# Closes the dialog with Alt+F4, the window manager's close.
close_dialog() {
  xdotool windowactivate --sync "$(e2e_dialog_window)" key alt+F4
  e2e_wait_for 5 bash -c "! xdotool search --onlyvisible --name '^Nastavenia$'" || e2e_fail "the dialog did not close"
}

stop_program() {
  kill -TERM "$E2E_PID"
  e2e_wait_program_exit 10
  e2e_check "the program ends with exit code 0 (got $E2E_EXIT_CODE)" [ "$E2E_EXIT_CODE" = 0 ]
}

e2e_log "two monitors, the primary one right of the other and lower than its top"
xrandr --setmonitor LEFT 1280/338x1024/270+0+0 screen >/dev/null
xrandr --setmonitor '*RIGHT' 1024/270x768/203+1280+256 none >/dev/null
monitors=$(xrandr --listmonitors)
e2e_log "$(echo "$monitors" | tr '\n' ';')"
e2e_check "the X server has the primary monitor at 1280,256" grep -q '\*RIGHT 1024/270x768/203+1280+256' <<<"$monitors"
start_and_show
geometry=$(e2e_window_geometry "$(e2e_main_window)")
e2e_check "the window is at the primary monitor's corner, 2131 732 (got $geometry)" \
  [ "$geometry" = "2131 732 $WIDTH $HEIGHT" ]
read -r x y w h <<<"$(open_dialog)"
e2e_check "the dialog's right edge is 30 pixels left of the primary monitor's (got $((x + w)))" \
  [ $((x + w)) = $((1280 + 1024 - 30)) ]
e2e_check "the dialog's bottom edge is 60 pixels above the primary monitor's (got $((y + h)))" \
  [ $((y + h)) = $((256 + 768 - 60)) ]
close_dialog
stop_program
xrandr --delmonitor RIGHT >/dev/null
xrandr --delmonitor LEFT >/dev/null

e2e_log "one monitor, a bottom panel of 30 pixels: nothing moves"
e2e_stop_tray
e2e_start_bottom_tray 30
start_and_show
geometry=$(e2e_window_geometry "$(e2e_main_window)")
e2e_check "the window keeps its place: 2131 732 (got $geometry)" [ "$geometry" = "2131 732 $WIDTH $HEIGHT" ]
read -r x y w h <<<"$(open_dialog)"
e2e_check "the dialog keeps its place: right edge 2274, bottom edge 964 (got $((x + w)), $((y + h)))" \
  [ "$((x + w)) $((y + h))" = "2274 964" ]
close_dialog
stop_program

e2e_log "a bottom panel of 48 pixels: the main window moves up above it"
e2e_stop_tray
e2e_start_bottom_tray 48
start_and_show
geometry=$(e2e_window_geometry "$(e2e_main_window)")
e2e_check "the window's bottom edge is on the panel's top, at the same x: 2131 714 (got $geometry)" \
  [ "$geometry" = "2131 $((1024 - 48 - HEIGHT)) $WIDTH $HEIGHT" ]
read -r x y w h <<<"$(open_dialog)"
e2e_check "the dialog, 60 pixels up already, keeps its place (got $((x + w)), $((y + h)))" \
  [ "$((x + w)) $((y + h))" = "2274 964" ]
close_dialog

e2e_log "the panel grows to 80 pixels: the dialog opens above it"
e2e_stop_tray
e2e_start_bottom_tray 80
read -r x y w h <<<"$(open_dialog)"
e2e_check "the dialog's bottom edge is on the panel's top, its right edge in place (got $((x + w)), $((y + h)))" \
  [ "$((x + w)) $((y + h))" = "2274 $((1024 - 80))" ]
close_dialog
# The grown panel covers the main window's bottom: it goes up above it, at its x.
main_at() { [ "$(e2e_window_geometry "$(e2e_main_window)")" = "$1" ]; }
e2e_wait_for 10 main_at "2131 $((1024 - 80 - HEIGHT)) $WIDTH $HEIGHT" || true  # the check says where it is
geometry=$(e2e_window_geometry "$(e2e_main_window)")
e2e_check "the main window, no longer wholly in the work area, moves up above the panel (got $geometry)" \
  [ "$geometry" = "2131 $((1024 - 80 - HEIGHT)) $WIDTH $HEIGHT" ]

# Moves from outside. Each starts away from the place it expects, so a move that
# did not happen cannot pass.
#   moved_to X Y EXPECTED_X EXPECTED_Y WHAT
moved_to() {
  local expected="$3 $4 $WIDTH $HEIGHT"
  geometry=$(e2e_window_geometry "$(e2e_main_window)")
  [ "$geometry" != "$expected" ] || e2e_fail "the window is already at $expected before the move"
  e2e_log "the window manager moves the main window to $1,$2"
  xdotool windowmove "$(e2e_main_window)" "$1" "$2"
  e2e_wait_for 10 main_at "$expected" || true  # the check says where it is
  geometry=$(e2e_window_geometry "$(e2e_main_window)")
  e2e_check "$5 (got $geometry)" [ "$geometry" = "$expected" ]
}
corner_y=$((1024 - 80 - HEIGHT))
moved_to 1500 300 1500 300 "wholly in the work area, it stays there"
moved_to 2131 $((corner_y + 40)) 2131 "$corner_y" "partly under the panel, it goes back above it"
moved_to 1200 400 1200 400 "wholly in the work area again, it stays there"
sleep 0.5
geometry=$(e2e_window_geometry "$(e2e_main_window)")
e2e_check "it is still there half a second later (got $geometry)" [ "$geometry" = "1200 400 $WIDTH $HEIGHT" ]
moved_to 2200 600 2131 "$corner_y" "partly off the screen's right edge, it goes back to its corner"
stop_program
e2e_log "all passed"
