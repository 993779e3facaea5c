#!/usr/bin/env bash
# The Windows program under Wine for a keyboard-only user and a screen reader,
# over a coloured desktop: the icon's keyboard selection as a shell of version
# 4 reports it (Wine's tray cannot send one: the callback is posted as the
# shell would); what MSAA gives a screen reader for each control of both
# windows; the program driven by keys alone from its showing to "Koniec", the
# focus back on "Nastavenia" whenever the dialog closes; a display selected by
# Tab with no pixel of it see-through.
#   win32_accessibility_e2e.sh tovrel.exe window_probe.exe <build's Wine prefix> <cmake/wine-run.sh>
source "$(dirname "$0")/wine_harness.sh"
wine_setup "$@"

# 173 x 262 at (1024 - 173, 768 - 262 - 30), moved up above the 32-pixel tray host.
readonly LEFT=851 TOP=474
readonly SETTINGS="$E2E_PROGRAM_DIR/set.dat"
# Whatever of the desktop shows through the window is this colour.
xsetroot -solid '#ff00ff'

# "role|name|value" of the control with the keyboard focus in a window.
focus_in() { wine_probe focus "$1"; }
focus_is() { [ "$(focus_in "$1" | cut -d'|' -f2)" = "$2" ]; }
# The X focus is in the window: keys reach it.
x_focus_in() { e2e_holds "$(wine_window "$1")" "$(xdotool getwindowfocus)"; }
keys_reach() { x_focus_in "$1" && focus_is "$1" "$2"; }
keys() { xdotool key --delay 100 "$@"; }
# Desktop pixels inside a rectangle of the screen: WIDTHxHEIGHT+X+Y.
desktop_in() {
  e2e_screenshot "$E2E_TMP/screen.png"
  convert "$E2E_TMP/screen.png" -crop "$1" +repage txt:- | grep -ci '#FF00FF' || true
}

e2e_log "start: the icon, nothing else"
wine_start_program
e2e_check "the icon is in the tray after start" e2e_wait_for 60 e2e_tray_has_icon
sleep 1

e2e_log "the icon from the keyboard: the callback as a version 4 shell sends it"
wine_probe tray-callback 4 contextmenu
wine_probe tray-callback 4 rbuttondown
sleep 1
e2e_check "the context-menu key and the right button on the icon show nothing" wine_main_hidden
wine_probe tray-callback 4 keyselect
e2e_check "Enter or Space on the icon (NIN_KEYSELECT) shows the window" e2e_wait_for 20 wine_main_shown
e2e_check "with the keys in it, on Skryť (got $(focus_in Tovrel))" e2e_wait_for 10 keys_reach Tovrel "Skryť"
keys Return
e2e_check "Enter on Skryť hides it" e2e_wait_for 10 wine_main_hidden
wine_probe tray-callback 4 select
e2e_check "a selection of the icon (NIN_SELECT) shows it" e2e_wait_for 20 wine_main_shown
keys Return
e2e_check "Enter on Skryť hides it again" e2e_wait_for 10 wine_main_hidden
wine_press_icon 1
e2e_check "a left press on the icon (Wine's own tray) shows it" e2e_wait_for 20 wine_main_shown
e2e_check "with the keys on Skryť" e2e_wait_for 10 keys_reach Tovrel "Skryť"

e2e_log "what a screen reader reads of the main window"
wine_probe accessible Tovrel >"$E2E_TMP/main.txt"
cat "$E2E_TMP/main.txt" >&2
# The name of the control in a line of the probe, and its role.
name_of() { sed -n "$1p" "$2" | cut -d'|' -f2; }
for row in "2 Skryť" "3 Koniec" "4 Nastavenia" "5 Čas od spustenia systému (ms)" \
  "6 Spotrebovaná energia" "7 Cena spotrebovanej energie"; do
  line=${row%% *} name=${row#* }
  e2e_check "control $line is named \"$name\" (got \"$(name_of "$line" "$E2E_TMP/main.txt")\")" \
    test "$(name_of "$line" "$E2E_TMP/main.txt")" = "$name"
done
e2e_check "the picture is named for what it shows (got \"$(name_of 1 "$E2E_TMP/main.txt")\")" \
  test "$(name_of 1 "$E2E_TMP/main.txt")" = "Animácia elektromera"
e2e_check "no hidden name is read out as a control of its own (got $(wc -l <"$E2E_TMP/main.txt"))" \
  test "$(wc -l <"$E2E_TMP/main.txt")" = 7

e2e_log "by keys alone: Tab to Nastavenia, the dialog filled and confirmed"
keys Tab Tab
e2e_check "Tab twice from Skryť reaches Nastavenia (got $(focus_in Tovrel))" focus_is Tovrel Nastavenia
keys Return
e2e_check "Enter opens the dialog" e2e_wait_for 10 wine_dialog_shown
e2e_check "its price field has the keys (got $(focus_in Nastavenia))" \
  e2e_wait_for 10 keys_reach Nastavenia "Jednotkova cena 1kWatt / 1Hodinu:"
wine_probe accessible Nastavenia >"$E2E_TMP/dialog.txt"
cat "$E2E_TMP/dialog.txt" >&2
# Labels and fields alternate: each field is named by the label before it.
for row in "2 Jednotkova cena 1kWatt / 1Hodinu:" "4 Celkový súčet spotrebičov vo Watt:" "6 Mena:" \
  "7 OK"; do
  line=${row%% *} name=${row#* }
  e2e_check "control $line of the dialog is named \"$name\" (got \"$(name_of "$line" "$E2E_TMP/dialog.txt")\")" \
    test "$(name_of "$line" "$E2E_TMP/dialog.txt")" = "$name"
done
xdotool type --delay 80 '0,15'
keys Tab
e2e_check "Tab reaches the watts field (got $(focus_in Nastavenia))" \
  focus_is Nastavenia "Celkový súčet spotrebičov vo Watt:"
xdotool type --delay 80 '250'
keys Tab
e2e_check "Tab reaches the currency field (got $(focus_in Nastavenia))" focus_is Nastavenia "Mena:"
xdotool type --delay 80 'EUR'
keys Tab
e2e_check "Tab reaches OK (got $(focus_in Nastavenia))" focus_is Nastavenia OK
keys space
e2e_check "Space on OK closes the dialog" e2e_wait_for 10 wine_dialog_gone
e2e_check "and saves the settings" e2e_wait_for 5 test -s "$SETTINGS"
e2e_check "the keys are back on Nastavenia (got $(focus_in Tovrel), X focus $(xdotool getwindowfocus))" \
  e2e_wait_for 10 keys_reach Tovrel Nastavenia

e2e_log "closed by Alt+F4 and by its close button, the keys go back to Nastavenia"
keys Return
e2e_check "Enter opens the dialog again" e2e_wait_for 10 wine_dialog_shown
e2e_wait_for 10 x_focus_in Nastavenia || true
keys alt+F4
e2e_check "Alt+F4 closes it" e2e_wait_for 10 wine_dialog_gone
e2e_check "the keys are back on Nastavenia (got $(focus_in Tovrel), X focus $(xdotool getwindowfocus))" \
  e2e_wait_for 10 keys_reach Tovrel Nastavenia
keys Return
e2e_check "Enter opens it once more" e2e_wait_for 10 wine_dialog_shown
dialog=$(wine_window Nastavenia)
e2e_wait_for 5 bash -c "xprop -id $dialog _NET_FRAME_EXTENTS | grep -q =" || true
read -r cx cy cw _ <<<"$(e2e_window_geometry "$dialog")"
read -r _ right top _ <<<"$(xprop -id "$dialog" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')"
xdotool mousemove $((cx + cw + right - 10)) $((cy - top / 2)) click 1
e2e_check "the close button closes it" e2e_wait_for 10 wine_dialog_gone
e2e_check "the keys are back on Nastavenia (got $(focus_in Tovrel), X focus $(xdotool getwindowfocus))" \
  e2e_wait_for 10 keys_reach Tovrel Nastavenia

e2e_log "a display reached by Tab: its text selected, none of it see-through"
xdotool mousemove 10 10
keys Tab Tab
e2e_check "Tab twice from Nastavenia reaches the energy display (got $(focus_in Tovrel))" \
  focus_is Tovrel "Spotrebovaná energia"
# The energy display: 166 x 26 at 5, 135 of the window.
energy="166x26+$((LEFT + 5))+$((TOP + 135))"
solid() { [ "$(desktop_in "$energy")" = 0 ]; }
sleep 0.5
e2e_log "desktop pixels inside the selected energy display: $(desktop_in "$energy")"
e2e_check "no pixel of the selected display lets the desktop through (got $(desktop_in "$energy"))" \
  e2e_wait_for 5 solid

e2e_log "Koniec by keys"
keys shift+Tab shift+Tab shift+Tab
e2e_check "Shift+Tab three times reaches Koniec (got $(focus_in Tovrel))" focus_is Tovrel Koniec
keys Return
wine_wait_program_exit 20 && code=$E2E_EXIT_CODE
e2e_check "Enter on Koniec ends the program with exit code 0 (got $code)" test "$code" = 0
e2e_check "the icon is gone from the tray" e2e_wait_for 10 e2e_tray_empty
e2e_log "PASS"
