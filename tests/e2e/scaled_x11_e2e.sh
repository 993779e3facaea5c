#!/usr/bin/env bash
# The real program at a display scale above 100 % on X11, with a panel along
# the bottom: openbox with a trayer panel, or KDE Plasma (KWin and plasmashell
# with its own panel, scaled as Plasma scales a session: QT_SCREEN_SCALE_FACTORS
# beside Xft.dpi). The X resource Xft.dpi makes Qt draw the program at a device
# pixel ratio of DPI / 96, and every place, size and shape is checked in the X
# server's pixels. The window sits at the right edge, flush above the panel;
# the pixels seen on the screen are exactly those of its bounding and input
# shapes, none of them white; the picture is scaled by whole pixels; presses in
# the middle and near the corners of "Skryť", "Nastavenia" and "Koniec" work, a
# press on white reaches the window beneath, the dialog is filled and
# confirmed by presses, and "Koniec" ends the program with exit code 0.
#   scaled_x11_e2e.sh /path/to/tovrel /path/to/e2e_click_target DPI WIDTHxHEIGHT [openbox|plasma]
source "$(dirname "$0")/harness.sh"
source "$(dirname "$0")/scaled_points.sh"
readonly TARGET=$2 DPI=$3 DESK=${5:-openbox}
E2E_SCREEN_WIDTH=${4%x*}
E2E_SCREEN_HEIGHT=${4#*x}
E2E_XFT_DPI=$DPI
export LC_ALL=C.UTF-8
SHAPES="/usr/bin/python3 $(dirname "$0")/shape_pixels.py"
RATIO=$(awk "BEGIN {print $DPI / 96}")
readonly SHAPES RATIO


if [ "$DESK" = plasma ]; then
  source "$(dirname "$0")/desktops.sh"
  # As Plasma's session start scales its Qt programs.
  export QT_SCREEN_SCALE_FACTORS="$RATIO"
  e2e_setup_plasma "$1"
  panel_kept_free() {
    local bottom
    bottom=$(e2e_workarea_bottom)
    [ -n "$bottom" ] && [ "$bottom" -gt 0 ] && [ "$bottom" -lt "$E2E_SCREEN_HEIGHT" ]
  }
  e2e_wait_for 60 panel_kept_free || e2e_fail "KWin keeps no strip free for Plasma's panel"
  # Plasma 6's panel floats: its window reaches up into the work area, over
  # the program's bottom rows, and draws its own shadow there. Fixed to the
  # edge (as Plasma 5's is), it covers its own strip alone.
  dbus-send --session --print-reply --dest=org.kde.plasmashell /PlasmaShell \
    org.kde.PlasmaShell.evaluateScript 'string:panels().forEach(function (p) { p.floating = false; })' \
    >/dev/null || e2e_fail "plasmashell did not take its scripting"
  # Plasma's own panel, as thick as it draws itself at this scale, once KWin
  # keeps its window's strip free (Plasma 6 sets the panel's strut in steps).
  panel_is_strip() { [ "$(e2e_plasma_panel_geometry | cut -d' ' -f2)" = "$(e2e_workarea_bottom)" ]; }
  e2e_wait_for 60 panel_is_strip || e2e_fail "the panel's window ($(e2e_plasma_panel_geometry)) is \
not the strip that KWin keeps free (the work area ends at $(e2e_workarea_bottom))"
  PANEL=$((E2E_SCREEN_HEIGHT - $(e2e_workarea_bottom)))
  e2e_log "the panel's window: $(e2e_plasma_panel_geometry)"
  # The panel casts a shadow up over the windows beneath it, which would tint
  # the window beneath where the program's white lets it through: without the
  # shadow, every pixel seen is the program's or the plain one beneath.
  panel_id=$(for id in $(xprop -root _NET_CLIENT_LIST | grep -o '0x[0-9a-f]*'); do
    xprop -id "$id" WM_CLASS | grep -q plasmashell &&
      xprop -id "$id" _NET_WM_WINDOW_TYPE | grep -q _NET_WM_WINDOW_TYPE_DOCK && echo "$id"
  done | sed -n 1p)
  xprop -id "$panel_id" -remove _KDE_NET_WM_SHADOW
  # shellcheck disable=SC2046
  icon_centre() { e2e_icon_centre_in $(e2e_plasma_panel_geometry); }
  tray_has_icon() { [ -n "$(icon_centre)" ]; }
  show_by_icon() {
    # shellcheck disable=SC2046
    e2e_press_icon_at $(icon_centre) 1
    e2e_wait_for 10 e2e_main_shown
  }
else
  e2e_setup_without_tray "$1"
  # A panel of 48 layout pixels, taller than the window's 30 px gap: the
  # window's bottom goes flush onto it.
  PANEL=$(dev 48)
  e2e_start_bottom_tray "$PANEL"
  tray_has_icon() { e2e_tray_has_icon; }
  show_by_icon() { e2e_show_by_icon; }
fi
readonly PANEL
e2e_log "$DESK: a panel of $PANEL px"
e2e_write_settings
# The same picture at every tick, so that the shape stands still to be read.
for frame in cajg3 cajg4; do cp "$E2E_PROGRAM_DIR/grafika/cajg2.bmp" "$E2E_PROGRAM_DIR/grafika/$frame.bmp"; done

readonly WIDTH=$(dev 173) HEIGHT=$(dev 262)
readonly LEFT=$((E2E_SCREEN_WIDTH - WIDTH)) TOP=$((E2E_SCREEN_HEIGHT - PANEL - HEIGHT))
# The window beneath, unscaled (its size in the X server's pixels), up to the panel.
readonly BLUE="30,90,200"
env -u QT_SCREEN_SCALE_FACTORS QT_ENABLE_HIGHDPI_SCALING=0 QT_QPA_PLATFORM=xcb "$TARGET" $((LEFT - 40)) $((TOP - 40)) \
  $((WIDTH + 40)) $((HEIGHT + 40)) >"$E2E_TMP/target.log" 2>&1 &
E2E_TARGET_PID=$!
presses() { grep -c '^press' "$E2E_TMP/target.log" || true; }
presses_are() { [ "$(presses)" = "$1" ]; }
e2e_check "the window beneath is shown" e2e_wait_for 30 e2e_window_shown '^click target$'

e2e_start_program
e2e_check "the icon is in the tray" e2e_wait_for 30 tray_has_icon
e2e_check "a press on the icon shows the window" show_by_icon
main=$(e2e_main_window)
e2e_check "the window stands still" e2e_wait_still "$main"
geometry=$(e2e_window_geometry "$main")
e2e_check "the window is $WIDTH x $HEIGHT device pixels at the right edge, flush above the \
$PANEL px panel ($LEFT $TOP; got $geometry; the work area ends at $(e2e_workarea_bottom))" \
  [ "$geometry" = "$LEFT $TOP $WIDTH $HEIGHT" ]

mapfile -t required < <(button_points)

e2e_check "the pixels seen are exactly those of the input and bounding shapes, none white" \
  $SHAPES shapes 20 "$main" "$BLUE" "${required[@]}"
e2e_check "the picture is scaled by whole pixels, its white see-through" \
  $SHAPES picture "$main" "$BLUE" "$E2E_PROGRAM_DIR/grafika/cajg2.bmp" "$RATIO" 40 5
e2e_screenshot "$E2E_TMP/shown.png"

# shellcheck disable=SC2046
xdotool mousemove $(at 2 2) click 1
e2e_check "a press on white reaches the window beneath" e2e_wait_for 10 presses_are 1

for where in middle near_start near_end; do
  # shellcheck disable=SC2046,SC2086
  xdotool mousemove $($where $SKRYT) click 1
  e2e_check "a press on Skryť ($where) hides the window" e2e_wait_for 10 e2e_main_hidden
  e2e_check "the icon shows it again" show_by_icon
  e2e_wait_still "$(e2e_main_window)" || e2e_fail "the window does not stand still"
  geometry=$(e2e_window_geometry "$(e2e_main_window)")
  e2e_check "at the same place (got $geometry)" [ "$geometry" = "$LEFT $TOP $WIDTH $HEIGHT" ]
done

settings="$E2E_PROGRAM_DIR/set.dat"
dialog_at() { # "x y" on the screen of a layout point of the dialog's client area
  local x y
  read -r x y _ <<<"$(e2e_window_geometry "$dialog")"
  echo $((x + $(dev "$1"))) $((y + $(dev "$2")))
}
for where in near_end middle; do
  # shellcheck disable=SC2046,SC2086
  xdotool mousemove $($where $NASTAVENIA) click 1
  dialog=$(e2e_wait_window '^Nastavenia$') || e2e_fail "a press on Nastavenia ($where) opened no dialog"
  e2e_log "ok: a press on Nastavenia ($where) opens the dialog"
  e2e_wait_still "$dialog" || e2e_fail "the dialog does not stand still"
  e2e_wait_focus "$dialog" || e2e_fail "the dialog did not get the keyboard focus"
  # The price, the power and the currency, each field pressed and typed anew.
  for field in "208 20 0.5" "208 45 200" "63 75 Sk"; do
    read -r x y text <<<"$field"
    # shellcheck disable=SC2046
    xdotool mousemove $(dialog_at "$x" "$y") click 1
    xdotool key --delay 40 End shift+Home BackSpace
    e2e_type "$text"
  done
  # shellcheck disable=SC2046
  xdotool mousemove $(dialog_at 230 86) click 1 # OK, near its bottom-right corner
  e2e_check "OK, pressed, closes the dialog" e2e_wait_window_gone '^Nastavenia$'
  e2e_check "and stores what was typed" \
    cmp -s "$settings" <(printf ' 5.00000000000000E-0001\r\n 2.00000000000000E+0002\r\nSk\r\n')
done

# shellcheck disable=SC2046,SC2086
over=$(e2e_window_at_pointer $(middle $KONIEC))
e2e_check "the pointer in the middle of Koniec is over the window" e2e_holds "$over" "$main"
e2e_check "no press on a control reached the window beneath" presses_are 1
# shellcheck disable=SC2046,SC2086
xdotool mousemove $(near_end $KONIEC) click 1
e2e_wait_program_exit 10
e2e_check "a press on Koniec ends the program with exit code 0 (got $E2E_EXIT_CODE)" \
  [ "$E2E_EXIT_CODE" = 0 ]
kill "$E2E_TARGET_PID" 2>/dev/null || true
e2e_log "all passed"
