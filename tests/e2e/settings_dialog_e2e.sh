#!/usr/bin/env bash
# The settings dialog as a user meets it: opened from the main window's
# settings button at its place near the bottom-right corner, typed into
# (characters the number fields refuse among them), stored by OK into set.dat,
# reloaded at the next opening, and left by the close button without storing.
#
# Use: settings_dialog_e2e.sh /path/to/tovrel
# Runs in the C.UTF-8 locale, whose decimal separator is "."; a typed "," becomes ".".

source "$(dirname "$0")/harness.sh"

export LC_ALL=C.UTF-8
e2e_setup "$1"
settings="$E2E_PROGRAM_DIR/set.dat"
dialog=""

e2e_start_program
e2e_wait_for 10 e2e_tray_has_icon || e2e_fail "no icon in the tray"
e2e_click_tray_icon
e2e_wait_for 10 bash -c "xdotool search --all --onlyvisible --pid $E2E_PID --name '^Tovrel$'" ||
  e2e_fail "the main window did not show"
main=$(xdotool search --all --onlyvisible --pid "$E2E_PID" --name '^Tovrel$' | sed -n 1p)

# The four frame extents of a window: left right top bottom.
frame_extents() {
  xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g'
}

# The dialog's place: at the first opening its frame 30 pixels from the
# screen's right edge and 60 above its bottom; at every opening wholly on the
# screen. A wrong place is reported at the end, so that the rest still runs.
misplaced=""
openings=0
check_place() {
  local cx cy cw ch left right top bottom x y outer_w outer_h
  read -r cx cy cw ch <<<"$(e2e_window_geometry "$dialog")"
  read -r left right top bottom <<<"$(frame_extents "$dialog")"
  x=$((cx - left))
  y=$((cy - top))
  outer_w=$((cw + left + right))
  outer_h=$((ch + top + bottom))
  if [ "$openings" = 1 ]; then
    [ "$x" -eq $((E2E_SCREEN_WIDTH - outer_w - 30)) ] ||
      misplaced+="the dialog's frame starts at x $x, not $((E2E_SCREEN_WIDTH - outer_w - 30)); "
    [ "$y" -eq $((E2E_SCREEN_HEIGHT - outer_h - 60)) ] ||
      misplaced+="the dialog's frame starts at y $y, not $((E2E_SCREEN_HEIGHT - outer_h - 60)); "
  fi
  [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + outer_w)) -le "$E2E_SCREEN_WIDTH" ] &&
    [ $((y + outer_h)) -le "$E2E_SCREEN_HEIGHT" ] ||
    misplaced+="opening $openings: the frame ${outer_w}x$outer_h at $x,$y leaves the screen; "
}

# Opens the dialog with the main window's settings button ("Nastavenia", at
# 5,200 76x25 in the main window) and waits until the window manager has framed
# it, it has the keyboard focus and it stands still; then checks its place.
open_dialog() {
  local x y
  read -r x y _ <<<"$(e2e_window_geometry "$main")"
  xdotool mousemove $((x + 5 + 38)) $((y + 200 + 12)) click 1
  dialog=$(e2e_wait_window '^Nastavenia$') || e2e_fail "the settings dialog did not open"
  e2e_wait_for 5 bash -c "xprop -id $dialog _NET_FRAME_EXTENTS | grep -q =" ||
    e2e_fail "the window manager did not frame the dialog"
  e2e_wait_focus "$dialog" 5 || e2e_fail "the dialog did not get the keyboard focus"
  e2e_wait_still "$dialog" || e2e_fail "the dialog does not stand still"
  openings=$((openings + 1))
  check_place
}

# Presses the dialog's OK button (160,65 75x25 in its client area).
press_ok() {
  local x y
  read -r x y _ <<<"$(e2e_window_geometry "$dialog")"
  xdotool mousemove $((x + 160 + 37)) $((y + 65 + 12)) click 1
}

# Clicks into a field of the dialog at the client position given.
click_in_dialog() {
  local x y
  read -r x y _ <<<"$(e2e_window_geometry "$dialog")"
  xdotool mousemove $((x + $1)) $((y + $2)) click 1
}

# Waits for the file to hold exactly the text given (printf format).
expect_settings() {
  local expected
  expected=$(mktemp -p "$E2E_TMP")
  # shellcheck disable=SC2059
  printf "$1" >"$expected"
  e2e_wait_for 5 cmp -s "$expected" "$settings" ||
    e2e_fail "set.dat is $(od -c "$settings" 2>/dev/null | head -n5), expected $(od -c "$expected" | head -n5)"
}

e2e_log "first opening: no settings file, the dialog in its place"
open_dialog
read -r cx cy cw ch <<<"$(e2e_window_geometry "$dialog")"
[ "$cw $ch" = "240 98" ] || e2e_fail "the dialog's client area is ${cw}x$ch"

e2e_log "typing: the price field has the focus; refused characters change nothing"
e2e_type '0x,1'
e2e_log "OK is disabled while a number field is empty"
press_ok
sleep 0.3
e2e_window_shown '^Nastavenia$' || e2e_fail "a disabled OK closed the dialog"
click_in_dialog 225 20  # back into the price field, right of its text: the caret goes to its end
e2e_type ' 5-+E.'
xdotool key --delay 40 Escape Return
xdotool key --delay 40 Tab Tab
# The currency field takes anything, its shortcuts too: "9" goes to the clipboard.
e2e_type '9'
xdotool key --delay 40 ctrl+a ctrl+c
e2e_type 'Kč'
xdotool key --delay 40 Escape Return
# Back in the price field (Tab selects its text, End keeps it): Ctrl+V pastes nothing.
xdotool key --delay 40 shift+Tab shift+Tab End ctrl+v
xdotool key Tab
e2e_type '2a50,'
xdotool key --delay 40 BackSpace Return
sleep 0.3
e2e_window_shown '^Nastavenia$' || e2e_fail "Escape or Enter closed the dialog"
[ ! -e "$settings" ] || e2e_fail "Enter stored the settings"

e2e_log "OK stores the values and closes the dialog"
press_ok
e2e_wait_window_gone '^Nastavenia$' || e2e_fail "OK did not close the dialog"
expect_settings ' 1.50000000000000E-0001\r\n 2.50000000000000E+0002\r\nK\xc4\x8d\r\n'

e2e_log "reopening shows the stored values: OK without editing writes them back"
printf '2.5\r\n100\r\nEUR\r\n' >"$settings"
open_dialog
press_ok
e2e_wait_window_gone '^Nastavenia$' || e2e_fail "OK did not close the reopened dialog"
expect_settings ' 2.50000000000000E+0000\r\n 1.00000000000000E+0002\r\nEUR\r\n'

e2e_log "the close button stores nothing and keeps the typed texts"
open_dialog
click_in_dialog 220 20  # the price field; a click puts the caret at its end
xdotool key --delay 40 BackSpace BackSpace BackSpace
e2e_type '7'
read -r cx cy cw ch <<<"$(e2e_window_geometry "$dialog")"
read -r left right top bottom <<<"$(frame_extents "$dialog")"
xdotool mousemove $((cx + cw + right - 10)) $((cy - top / 2)) click 1  # the frame's close button
e2e_wait_window_gone '^Nastavenia$' || e2e_fail "the close button did not close the dialog"
sleep 0.3
expect_settings ' 2.50000000000000E+0000\r\n 1.00000000000000E+0002\r\nEUR\r\n'
# Without a settings file the next opening shows the typed texts, and OK stores them.
rm "$settings"
open_dialog
press_ok
e2e_wait_window_gone '^Nastavenia$' || e2e_fail "OK did not close the dialog"
expect_settings ' 7.00000000000000E+0000\r\n 1.00000000000000E+0002\r\nEUR\r\n'

kill -0 "$E2E_PID" || e2e_fail "the program ended"
[ -z "$misplaced" ] || e2e_fail "$misplaced"
e2e_log "PASS"
