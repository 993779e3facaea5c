#!/usr/bin/env bash
# The Windows program under Wine on a screen of 144 pixels per inch (150 %),
# set in this run's own Wine prefix: both windows scaled by 1.5 and placed by
# the screen's own pixels, the white of the window and of its picture still
# see-through; the settings dialog's wine_dialog_fields selecting their text at every
# opening; a display selected by Tab, none of it see-through; a change of
# resolution that would leave the window out of reach; system colours of pure
# white, which must not make the buttons see-through.
#   win32_display_e2e.sh tovrel.exe window_probe.exe <build's Wine prefix> <cmake/wine-run.sh> display_probe.exe
source "$(dirname "$0")/wine_harness.sh"
wine_setup "$1" "$2" "$3" "$4"
readonly DISPLAY_PROBE=$5

# The layout at 150 %: 173 x 262 -> 260 x 393, the bottom gap 30 -> 45; the
# tray host's 32 pixels are less than that.
readonly WIDTH=260 HEIGHT=393
readonly LEFT=$((E2E_SCREEN_WIDTH - WIDTH)) TOP=$((E2E_SCREEN_HEIGHT - HEIGHT - 45))

main_geometry() { e2e_window_geometry "$(wine_main_window)"; }
display_probe() { wine_env wine "$DISPLAY_PROBE" "$@" 2>/dev/null | tr -d '\r'; }
# Whether the pointer at a point of the screen is over the main window: the
# window under it is the main window or one of its ancestors (the manager's frame).
over_window() { e2e_holds "$(e2e_window_at_pointer "$1" "$2")" "$(wine_main_window)"; }
close_dialog() {
  local dialog cx cy cw right top
  dialog=$(wine_window Nastavenia)
  read -r cx cy cw _ <<<"$(e2e_window_geometry "$dialog")"
  read -r _ right top _ <<<"$(xprop -id "$dialog" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')"
  xdotool mousemove $((cx + cw + right - 10)) $((cy - top / 2)) click 1
  e2e_wait_for 10 wine_dialog_gone
}

e2e_log "the faces Wine gives for the layout's 8 points at 100 %:"
display_probe fonts 11 >&2
# Each line: the scale, the face, the counter, its width of the display's text area.
counter_fit() { display_probe counter-fit >"$E2E_TMP/counter-fit"; }
fit=0
counter_fit || fit=$?
cat "$E2E_TMP/counter-fit" >&2
e2e_check "a year's counter (11 digits) fits the displays at 100, 150 and 200 %" test "$fit" = 0
e2e_log "150 %: LogPixels 144 in this run's prefix"
for key in 'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts' \
  'HKCU\Control Panel\Desktop'; do
  wine_env wine reg add "$key" /v LogPixels /t REG_DWORD /d 144 /f >/dev/null 2>&1 ||
    e2e_fail "cannot set LogPixels under $key"
done

e2e_log "and at 150 %:"
display_probe fonts 16 >&2
wine_start_program
e2e_check "the icon is in the tray after start" e2e_wait_for 60 e2e_tray_has_icon
wine_press_icon
e2e_check "a press on the icon shows the window" e2e_wait_for 20 wine_main_shown
in_place() { [ "$(main_geometry)" = "$LEFT $TOP $WIDTH $HEIGHT" ]; }
e2e_wait_for 5 in_place
e2e_check "the window is $WIDTH x $HEIGHT at ($LEFT, $TOP), above the tray (got $(main_geometry))" in_place
see_through() { ! over_window "$1" "$2"; }
e2e_check "the pointer over the window's white goes through it" e2e_wait_for 5 see_through $((LEFT + 2)) $((TOP + 2))
# The picture area: 90 x 90 at 40, 5 -> 135 x 135 at 60, 8. Its corner pixel is
# white; the meter's dark body reaches down to row 86 of 90 (from 0), so its
# row 128 of 135 is dark only when the picture is scaled.
e2e_check "the pointer over the picture's white corner goes through it" see_through $((LEFT + 60)) $((TOP + 8))
e2e_check "the pointer over the picture's dark body, low down, is over the window" \
  over_window $((LEFT + 60 + 67)) $((TOP + 8 + 128))
e2e_check "the pointer over a button's face is over the window" over_window $((LEFT + 168)) $((TOP + 309))

e2e_log "the settings dialog at 150 %"
# "Nastavenia": 5, 200, 76 x 25 -> 8, 300, 114 x 38.
xdotool mousemove $((LEFT + 65)) $((TOP + 319)) click 1
e2e_check "Nastavenia opens the dialog" e2e_wait_for 10 wine_dialog_shown
wine_check_dialog_placement 360 147 45 90 12

e2e_log "the focused field is wholly selected at every opening"
# The first opening focuses the price, selected; Tab selects the next field.
e2e_wait_for 10 wine_dialog_focused || e2e_fail "the dialog did not get the keyboard focus"
xdotool type --delay 60 '12'
xdotool key --delay 60 Tab
xdotool type --delay 60 '250'
xdotool key --delay 60 Tab
xdotool type --delay 60 'EUR'
# A click into the watts field (46 x 21 at 185, 35 -> 69 x 32 at 278, 53) puts the caret there.
wine_click_in_dialog $((278 + 60)) $((53 + 16))
e2e_wait_for 5 wine_fields_are "12|250|EUR" || true  # Wine takes the keys in a moment
e2e_check "the fields hold what was typed (got $(wine_dialog_fields))" test "$(wine_dialog_fields)" = "12|250|EUR"
e2e_check "the close button closes the dialog" close_dialog
xdotool key Return  # "Nastavenia" kept the focus
e2e_check "Enter on Nastavenia opens the dialog again" e2e_wait_for 10 wine_dialog_shown
e2e_wait_for 10 wine_dialog_focused || e2e_fail "the dialog did not get the keyboard focus"
xdotool type --delay 60 '7'
e2e_wait_for 5 wine_fields_are "12|7|EUR" || true
e2e_check "typing replaces the watts field's whole text (got $(wine_dialog_fields))" test "$(wine_dialog_fields)" = "12|7|EUR"
e2e_check "the close button closes the dialog" close_dialog

e2e_log "a display reached by Tab at 150 %: its selected text is never see-through"
# Whatever of the desktop shows through the window is this colour.
xsetroot -solid '#ff00ff'
desktop_in() {
  e2e_screenshot "$E2E_TMP/colours.png"
  convert "$E2E_TMP/colours.png" -crop "$1" +repage txt:- | grep -ci '#FF00FF' || true
}
# From "Nastavenia", which kept the focus: the counter, then the energy
# display, 166 x 26 at 5, 135 -> 249 x 39 at 8, 203.
xdotool mousemove 10 10 key --delay 100 Tab Tab
focused_name() { wine_probe focus Tovrel | cut -d'|' -f2; }
e2e_check "Tab twice reaches the energy display (got $(focused_name))" \
  test "$(focused_name)" = "Spotrebovaná energia"
read -r x y _ <<<"$(main_geometry)"
energy="249x39+$((x + 8))+$((y + 203))"
energy_solid() { [ "$(desktop_in "$energy")" = 0 ]; }
e2e_check "no pixel of the selected energy display lets the desktop through (got $(desktop_in "$energy"))" \
  e2e_wait_for 5 energy_solid
xdotool key --delay 100 shift+Tab shift+Tab

e2e_log "the screen shrinks to 800 x 600 and grows back"
# Wine follows a change of resolution that a Windows program asks for
# (ChangeDisplaySettings, through RandR) and tells every window; one made by
# RandR from outside, it does not report. The X server offers the mode first.
xrandr --newmode 800x600 40 800 840 968 1056 600 601 605 628 >/dev/null 2>&1 || true
xrandr --addmode screen 800x600 >/dev/null 2>&1 || true
display_probe resolution 800 600 >/dev/null || e2e_fail "Wine cannot set 800 x 600"
inside_800() {
  local x y w h
  read -r x y w h <<<"$(main_geometry)"
  [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le 800 ] && [ $((y + h)) -le 600 ]
}
e2e_check "the window comes back wholly onto the screen (got $(main_geometry))" e2e_wait_for 20 inside_800
e2e_check "against its right edge (got $(main_geometry))" test "$(main_geometry | cut -d' ' -f1)" = $((800 - WIDTH))
placed_800=$(main_geometry)
display_probe resolution 1024 768 >/dev/null || e2e_fail "Wine cannot set 1024 x 768"
sleep 2
e2e_check "on the larger screen it stays where it is (got $(main_geometry))" test "$(main_geometry)" = "$placed_800"

e2e_log "system colours of pure white: the buttons stay solid"
# COLOR_BTNFACE 15, COLOR_BTNHIGHLIGHT (3-D highlight) 20, COLOR_3DLIGHT 22,
# COLOR_BTNTEXT 18: a high-contrast scheme's white faces and the classic
# scheme's white highlight edge.
saved=()
for index in 15 18 20 22; do saved+=("$index=$(display_probe colour "$index")"); done
display_probe set-colours 15=FFFFFF 20=FFFFFF 22=FFFFFF 18=000000 ||
  e2e_fail "SetSysColors failed"
e2e_check "the session's button face is white now" test "$(display_probe colour 15)" = FFFFFF
# The three buttons and the three displays at 150 %, inside the window.
read -r x y _ <<<"$(main_geometry)"
areas=("248x38+$((x + 8))+$((y + 345))" "113x38+$((x + 143))+$((y + 300))"
  "114x38+$((x + 8))+$((y + 300))" "249x39+$((x + 8))+$((y + 158))")
solid() {
  local area
  for area in "${areas[@]}"; do [ "$(desktop_in "$area")" = 0 ] || return 1; done
}
e2e_check "no pixel of a button or a display lets the desktop through ($(for a in "${areas[@]}"; do printf '%s ' "$(desktop_in "$a")"; done))" \
  e2e_wait_for 10 solid
e2e_check "the pointer over a button's face is over the window" over_window $((x + 168)) $((y + 309))
display_probe set-colours "${saved[@]}"
e2e_log "PASS"
