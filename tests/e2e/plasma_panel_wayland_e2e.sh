#!/usr/bin/env bash
# The program under KWin on Wayland with Plasma's own panel (a native Wayland
# surface along the bottom, its height read). It chooses Qt's Wayland platform itself,
# as KWin offers the plasma-shell protocol. Qt learns no work area on Wayland,
# so the program takes the one KWin gives XWayland's clients, and the main
# window opens flush above the panel instead of 14 px under it. At KWin's
# scale 2 (a 2048 x 1536 screen of 1024 x 768 layout pixels) it is drawn at
# that scale: the picture's pixels are blocks of 2 x 2 of their colours. A
# press on white reaches a Wayland window beneath, which it does not through
# XWayland. Presses in the middle and near the corners of "Skryť" hide the
# window, and the icon brings it back at its place. The settings dialog, whose
# title bar KWin draws, sits by its frame above the panel and is filled and
# confirmed by presses; a press on "Koniec" ends the program.
#   plasma_panel_wayland_e2e.sh /path/to/tovrel /path/to/e2e_click_target SCALE
source "$(dirname "$0")/harness.sh"
source "$(dirname "$0")/kwin_wayland.sh"
source "$(dirname "$0")/desktops.sh"
e2e_desktop_environment
e2e_plasma_session_environment wayland
readonly TARGET=$2
E2E_KWIN_SCALE=$3
readonly SHAPES="/usr/bin/python3 $(dirname "$0")/shape_pixels.py"
e2e_setup_kwin_wayland "$1"
e2e_start_plasma_panel_wayland

# 173 x 262 against the right edge, its bottom on the panel's top.
readonly MAIN_Y=$((E2E_SCREEN_HEIGHT - E2E_PANEL_HEIGHT - 262))
readonly MAIN="Tovrel|true|true|851,$MAIN_Y,173,262"
kwin_main() {
  cat >"$E2E_TMP/main.js" <<EOS
$E2E_KWIN_WINDOWS.forEach(function (c) {
  if (c.pid === $E2E_PID && c.caption === "Tovrel") {
    var g = c.frameGeometry;
    print(c.caption + "|" + c.skipSwitcher + "|" + c.skipTaskbar + "|" + g.x + "," + g.y + "," + g.width + "," + g.height);
  }
});
EOS
  e2e_kwin_script "$E2E_TMP/main.js"
}
main_is() { [ "$(kwin_main)" = "$1" ]; }
icon_centre() {
  DISPLAY="$E2E_HOST_DISPLAY" e2e_icon_centre_in 0 $(((E2E_SCREEN_HEIGHT - E2E_PANEL_HEIGHT) * E2E_KWIN_SCALE)) \
    $((E2E_SCREEN_WIDTH * E2E_KWIN_SCALE)) $((E2E_PANEL_HEIGHT * E2E_KWIN_SCALE))
}
icon_found() { icon=$(icon_centre) && [ -n "$icon" ]; }
# Presses on the icon go through the harness's pacing, on the host display.
host_press() { DISPLAY="$E2E_HOST_DISPLAY" e2e_x_press "$@"; }
E2E_ICON_PRESS=host_press
# shellcheck disable=SC2086
press_icon() { e2e_press_icon_at $icon 1; }

# A Wayland window beneath, as large as the free area, so that KWin puts it at
# the top-left corner, under the program's window.
QT_QPA_PLATFORM=wayland "$TARGET" 0 0 "$E2E_SCREEN_WIDTH" $((E2E_SCREEN_HEIGHT - E2E_PANEL_HEIGHT)) \
  >"$E2E_TMP/target.log" 2>&1 &
E2E_KWIN_HELPER_PIDS+=($!)
presses_are() { [ "$(grep -c '^press' "$E2E_TMP/target.log")" = "$1" ]; }
target_shown() {
  e2e_host_pixel_is $(((851 + 10) * E2E_KWIN_SCALE)) \
    $(((MAIN_Y + 10) * E2E_KWIN_SCALE)) "30,90,200"
}
e2e_check "the window beneath is shown" e2e_wait_until 60 target_shown

# No platform asked for: the program's own choice.
(cd "$E2E_PROGRAM_DIR" && exec env -u QT_QPA_PLATFORM "$E2E_PROGRAM" >"$E2E_TMP/program.log" 2>&1) &
E2E_PID=$!
icon=""
e2e_wait_until 60 icon_found || true
e2e_check "the icon is in Plasma's tray" [ -n "$icon" ]
press_icon
e2e_wait_until 60 main_is "$MAIN" || true
e2e_check "a press on it shows the window flush above the panel (got $(kwin_main))" main_is "$MAIN"
e2e_check "it is a Wayland window: XWayland has none of the program's" \
  e2e_not e2e_program_window '^Tovrel$'
# The same picture at every tick from here on, to be read off the screen.
for frame in cajg3 cajg4; do cp "$E2E_PROGRAM_DIR/grafika/cajg2.bmp" "$E2E_PROGRAM_DIR/grafika/$frame.bmp"; done
picture_shown() {
  DISPLAY="$E2E_HOST_DISPLAY" $SHAPES picture "$(DISPLAY="$E2E_HOST_DISPLAY" xwininfo -root | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')" \
    any "$E2E_PROGRAM_DIR/grafika/cajg2.bmp" "$E2E_KWIN_SCALE" 40 5 $((851 * E2E_KWIN_SCALE)) $((MAIN_Y * E2E_KWIN_SCALE))
}
e2e_wait_until 20 picture_shown || true
e2e_check "the picture is drawn at scale $E2E_KWIN_SCALE by whole pixels" picture_shown

# "x y" on the host display of a layout point of the main window, and of
# points of a layout rectangle of it: its middle, and 3 layout pixels in from
# its top-left and its bottom-right corners.
at() { echo $(((851 + $1) * E2E_KWIN_SCALE)) $(((MAIN_Y + $2) * E2E_KWIN_SCALE)); }
middle() { echo $(((2 * (851 + $1) + $3) * E2E_KWIN_SCALE / 2)) $(((2 * (MAIN_Y + $2) + $4) * E2E_KWIN_SCALE / 2)); }
near_start() { at $(($1 + 3)) $(($2 + 3)); }
near_end() { at $(($1 + $3 - 3)) $(($2 + $4 - 3)); }
readonly SKRYT="5 230 165 25" KONIEC="95 200 75 25" NASTAVENIA="5 200 76 25"
main_gone() { [ -z "$(kwin_main)" ]; }
for where in middle near_start near_end; do
  # shellcheck disable=SC2046,SC2086
  e2e_host_click $($where $SKRYT)
  e2e_check "a press on Skryť ($where) hides the window" e2e_wait_until 20 main_gone
  press_icon
  e2e_wait_until 20 main_is "$MAIN" || true
  e2e_check "the icon shows it again at its place (got $(kwin_main))" main_is "$MAIN"
done

# The dialog by its frame, KWin's title bar and borders included: 30 px from
# the right edge and 60 above the screen's bottom, clear of the panel;
# its client area 240 x 98.
kwin_window() { # "right,bottom,x,y,width,height": the program's window of that caption,
  # its frame's right and bottom edges and its client area, in layout pixels
  cat >"$E2E_TMP/window.js" <<EOS
$E2E_KWIN_WINDOWS.forEach(function (c) {
  if (c.pid === $E2E_PID && c.caption === "$1") {
    var f = c.frameGeometry, g = $E2E_KWIN_CLIENT_AREA;
    print((f.x + f.width) + "," + (f.y + f.height) + "," + g.x + "," + g.y + "," + g.width + "," + g.height);
  }
});
EOS
  e2e_kwin_script "$E2E_TMP/window.js"
}
dialog_placed() {
  local right bottom w h
  IFS=, read -r right bottom _ _ w h <<<"$(kwin_window Nastavenia)"
  [ "$right,$bottom,$w,$h" = 994,708,240,98 ]
}
dialog_active() {
  echo "var w = $E2E_KWIN_ACTIVE; print(w ? w.caption : \"\");" >"$E2E_TMP/active.js"
  [ "$(e2e_kwin_script "$E2E_TMP/active.js")" = Nastavenia ]
}
dialog_gone() { [ -z "$(kwin_window Nastavenia)" ]; }
# A press on a layout point of the dialog's client area.
dialog_press() {
  local x y
  IFS=, read -r _ _ x y _ _ <<<"$(kwin_window Nastavenia)"
  e2e_host_click $(((x + $1) * E2E_KWIN_SCALE)) $(((y + $2) * E2E_KWIN_SCALE))
}
for where in near_end middle; do
  # shellcheck disable=SC2046,SC2086
  e2e_host_click $($where $NASTAVENIA)
  e2e_wait_until 60 dialog_placed || true
  e2e_check "a press on Nastavenia ($where) opens the 240 x 98 dialog with its frame's right edge \
at 994 and its bottom at 708, over the panel (got $(kwin_window Nastavenia))" dialog_placed
  e2e_check "the dialog has the keyboard" e2e_wait_until 20 dialog_active
  # The price, the power and the currency, each field pressed and typed anew.
  for field in "208 20 0.5" "208 45 200" "63 75 Sk"; do
    read -r x y text <<<"$field"
    dialog_press "$x" "$y"
    DISPLAY="$E2E_HOST_DISPLAY" xdotool key --delay 40 End shift+Home BackSpace
    DISPLAY="$E2E_HOST_DISPLAY" e2e_type "$text"
  done
  dialog_press 230 86 # OK, near its bottom-right corner
  e2e_check "OK, pressed, closes the dialog" e2e_wait_until 20 dialog_gone
  e2e_check "and stores what was typed" \
    cmp -s "$E2E_PROGRAM_DIR/set.dat" <(printf ' 5.00000000000000E-0001\r\n 2.00000000000000E+0002\r\nSk\r\n')
done

# shellcheck disable=SC2046
e2e_host_click $(at 10 10)
e2e_check "a press on white reaches the Wayland window beneath" e2e_wait_until 10 presses_are 1
# The window beneath came up with the press, as any window does; a press on
# the icon brings the program's window back over it.
koniec_shown() {
  e2e_not e2e_host_pixel_is $(((851 + 132) * E2E_KWIN_SCALE)) $(((MAIN_Y + 212) * E2E_KWIN_SCALE)) \
    "200,30,30"
}
main_active() {
  echo "var w = $E2E_KWIN_ACTIVE; print(w ? w.caption : \"\");" >"$E2E_TMP/active.js"
  [ "$(e2e_kwin_script "$E2E_TMP/active.js")" = Tovrel ]
}
press_icon
e2e_check "a press on the icon brings the window back" e2e_wait_until 20 koniec_shown
e2e_check "and makes it active, for the keyboard" e2e_wait_until 20 main_active
# shellcheck disable=SC2046,SC2086
e2e_host_click $(near_end $KONIEC)
e2e_wait_program_exit 20
e2e_check "a press on Koniec ends the program with 0 (got $E2E_EXIT_CODE)" [ "$E2E_EXIT_CODE" = 0 ]
e2e_check "and did not reach the window beneath" presses_are 1
