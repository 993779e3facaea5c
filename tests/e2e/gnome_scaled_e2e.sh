#!/usr/bin/env bash
# The real program under GNOME Shell on Wayland at 200 %, as a user sets it:
# the display scale 2, and GNOME's settings daemon, which then gives XWayland's
# clients Xft.dpi 192. The program runs through XWayland and Qt draws it at a
# device pixel ratio of 2; every place, size and shape is checked in XWayland's
# pixels, which are the screen's here, against a shot of the screen that the
# shell takes. The window sits at the bottom-right corner; the pixels seen are
# exactly those of its input shape, none of them white and none half
# see-through (blended with the window beneath); the picture is scaled
# by whole pixels; presses by the shell's own pointer in the middle and near
# the corners of "Skryť", "Nastavenia" and "Koniec" work, a press on white
# reaches the X window beneath, the dialog is filled by presses and the shell's
# keyboard and confirmed by a press, and "Koniec" ends the program with 0.
#   gnome_scaled_e2e.sh /path/to/tovrel /path/to/e2e_click_target
source "$(dirname "$0")/harness.sh"
source "$(dirname "$0")/scaled_points.sh"
source "$(dirname "$0")/desktops.sh"
readonly TARGET=$2 DPI=192
E2E_SCREEN_WIDTH=2048 E2E_SCREEN_HEIGHT=1536 E2E_GNOME_SCALE=2
export LC_ALL=C.UTF-8
readonly SHAPES="/usr/bin/python3 $(dirname "$0")/shape_pixels.py"
readonly GSD_XSETTINGS=/usr/libexec/gsd-xsettings
[ -x "$GSD_XSETTINGS" ] || e2e_skip "GNOME's settings daemon (gnome-settings-daemon) is not installed"


e2e_setup_gnome "$1"
"$GSD_XSETTINGS" >"$E2E_TMP/gsd-xsettings.log" 2>&1 &
E2E_DESKTOP_PIDS+=("$!")
dpi_set() { xrdb -query | grep -q '^Xft.dpi:[[:space:]]*192$'; }
e2e_check "GNOME's settings daemon gives XWayland's clients Xft.dpi 192" e2e_wait_until 60 dpi_set
e2e_write_settings
# The same picture at every tick, so that the shape stands still to be read.
for frame in cajg3 cajg4; do cp "$E2E_PROGRAM_DIR/grafika/cajg2.bmp" "$E2E_PROGRAM_DIR/grafika/$frame.bmp"; done

# 173 x 262 layout pixels against the right edge, 30 above the bottom edge
# (GNOME's bar is at the top).
readonly WIDTH=$(dev 173) HEIGHT=$(dev 262)
readonly LEFT=$((E2E_SCREEN_WIDTH - WIDTH)) TOP=$((E2E_SCREEN_HEIGHT - $(dev 30) - HEIGHT))

# The X window beneath, unscaled, wider and taller than the meter window.
readonly BLUE="30,90,200"
env QT_ENABLE_HIGHDPI_SCALING=0 QT_QPA_PLATFORM=xcb "$TARGET" $((LEFT - 100)) $((TOP - 200)) \
  $((WIDTH + 100)) $((HEIGHT + 200 + $(dev 30))) >"$E2E_TMP/target.log" 2>&1 &
E2E_DESKTOP_PIDS+=("$!")
presses() { grep -c '^press' "$E2E_TMP/target.log" || true; }
presses_are() { [ "$(presses)" = "$1" ]; }
e2e_check "the window beneath is shown" e2e_wait_until 30 e2e_window_shown '^click target$'
shot="$E2E_TMP/screen.png"
beneath_covers_corner() {
  e2e_gnome_screenshot "$shot" &&
    [ "$(convert "$shot" -alpha off -crop "1x1+$LEFT+$TOP" -depth 8 txt:- | awk 'NR == 2 {print $2}')" = "(30,90,200)" ] &&
    [ "$(convert "$shot" -alpha off -crop "1x1+$((LEFT + WIDTH - 1))+$((TOP + HEIGHT - 1))" -depth 8 txt:- |
      awk 'NR == 2 {print $2}')" = "(30,90,200)" ]
}
e2e_check "it lies under the meter window's corner" e2e_wait_until 30 beneath_covers_corner

# A press at a point of the screen in XWayland's pixels, which the
# screenshots have: the shell's stage has logical ones where XWayland scales
# itself.
# shellcheck disable=SC2046 # "X Y"
press() { e2e_gnome_click $(e2e_gnome_stage_point "$1" "$2"); }

registered() { e2e_has_status_notifier_item "$E2E_PID"; }
icon_shown() { [ -n "$(e2e_gnome_indicator_geometry)" ]; }
# The extension shows an item's window on a double click.
show_by_icon() {
  local x y w h
  read -r x y w h <<<"$(e2e_gnome_indicator_geometry)"
  [ -n "$h" ] || e2e_fail "the icon is not in the top bar"
  e2e_press_icon_at $((x + w / 2)) $((y + h / 2)) 1 2
  e2e_wait_until 10 e2e_main_shown
}
e2e_start_program
e2e_check "the program registers its StatusNotifier item" e2e_wait_until 30 registered
e2e_check "its icon shows in the top bar" e2e_wait_until 30 icon_shown
e2e_check "a double click on the icon shows the window" show_by_icon
main=$(e2e_main_window)
e2e_check "the window stands still" e2e_wait_still "$main" 20
geometry=$(e2e_window_geometry "$main")
e2e_check "the window is $WIDTH x $HEIGHT device pixels at the bottom-right corner \
($LEFT $TOP; got $geometry)" [ "$geometry" = "$LEFT $TOP $WIDTH $HEIGHT" ]

mapfile -t required < <(button_points)

# The shell draws the window's alpha channel: a bounding shape would only be
# taken through its own logical pixels, losing a device pixel here and there.
e2e_check "no bounding shape cuts the window under XWayland" $SHAPES whole "$main"

shapes_match() {
  e2e_gnome_screenshot "$shot" &&
    $SHAPES --screen "$shot" shapes 0 "$main" "$BLUE" "${required[@]}" >"$E2E_TMP/shapes.txt"
}
e2e_check "the pixels seen are exactly those of the input shape, none white, none half \
see-through (shapes.txt)" e2e_wait_until 20 shapes_match
e2e_check "the picture is scaled by whole pixels, its white see-through" \
  $SHAPES --screen "$shot" picture "$main" "$BLUE" "$E2E_PROGRAM_DIR/grafika/cajg2.bmp" 2 40 5

# shellcheck disable=SC2046
press $(at 2 2)
e2e_check "a press on white reaches the window beneath" e2e_wait_until 10 presses_are 1
e2e_gnome_activate Tovrel
e2e_check "the main window is active again" e2e_wait_until 10 e2e_gnome_focus_is Tovrel

for where in middle near_start near_end; do
  # shellcheck disable=SC2046,SC2086
  press $($where $SKRYT)
  e2e_check "a press on Skryť ($where) hides the window" e2e_wait_until 10 e2e_main_hidden
  e2e_check "the icon shows it again" show_by_icon
  e2e_wait_still "$(e2e_main_window)" 20 || e2e_fail "the window does not stand still"
  geometry=$(e2e_window_geometry "$(e2e_main_window)")
  e2e_check "at the same place (got $geometry)" [ "$geometry" = "$LEFT $TOP $WIDTH $HEIGHT" ]
done

settings="$E2E_PROGRAM_DIR/set.dat"
# The shell's keyboard is made ahead: keys sent while the seat is still
# taking in a new device may be lost.
e2e_gnome_keys --text ""
dialog_at() { # "x y" on the screen of a layout point of the dialog's client area
  local x y
  read -r x y _ <<<"$(e2e_window_geometry "$dialog")"
  echo $((x + $(dev "$1"))) $((y + $(dev "$2")))
}
for where in near_end middle; do
  # shellcheck disable=SC2046,SC2086
  press $($where $NASTAVENIA)
  # The program's own window: under GNOME 48 the frame that the shell's
  # frames client draws around it has its name too.
  e2e_wait_until 20 e2e_dialog_shown || e2e_fail "a press on Nastavenia ($where) opened no dialog"
  dialog=$(e2e_dialog_window)
  e2e_log "ok: a press on Nastavenia ($where) opens the dialog"
  e2e_wait_still "$dialog" 20 || e2e_fail "the dialog does not stand still"
  e2e_wait_until 20 e2e_gnome_focus_is Nastavenia || e2e_fail "the dialog did not get the keyboard focus"
  # The price, the power and the currency, each field pressed and typed anew.
  for field in "208 20 0.5" "208 45 200" "63 75 Sk"; do
    read -r x y text <<<"$field"
    # shellcheck disable=SC2046
    press $(dialog_at "$x" "$y")
    e2e_gnome_keys End shift+Home BackSpace
    e2e_gnome_keys --text "$text"
  done
  # shellcheck disable=SC2046
  press $(dialog_at 230 86) # OK, near its bottom-right corner
  e2e_check "OK, pressed, closes the dialog" e2e_wait_window_gone '^Nastavenia$' 20
  e2e_check "and stores what was typed" \
    cmp -s "$settings" <(printf ' 5.00000000000000E-0001\r\n 2.00000000000000E+0002\r\nSk\r\n')
done

e2e_check "no press on a control reached the window beneath" presses_are 1
# shellcheck disable=SC2046,SC2086
press $(near_end $KONIEC)
e2e_wait_program_exit 20
e2e_check "a press on Koniec ends the program with exit code 0 (got $E2E_EXIT_CODE)" \
  [ "$E2E_EXIT_CODE" = 0 ]
e2e_log "all passed"
