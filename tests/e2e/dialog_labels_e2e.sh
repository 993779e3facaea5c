#!/usr/bin/env bash
# The settings dialog on a system whose only fonts are DejaVu (a minimal
# install, without the face the layout is drawn for): every label's caption
# shows whole on the screen, its colon clear of the field beside it, and the
# dialog still opens wholly on the screen.
#
# Use: dialog_labels_e2e.sh /path/to/tovrel

source "$(dirname "$0")/harness.sh"

export LC_ALL=C.UTF-8
export FONTCONFIG_FILE
FONTCONFIG_FILE="$(cd "$(dirname "$0")/../ui/fixtures" && pwd)/fonts-dejavu.conf"
e2e_setup "$1"

e2e_start_program
e2e_wait_for 10 e2e_tray_has_icon || e2e_fail "no icon in the tray"
e2e_click_tray_icon
e2e_wait_for 10 e2e_main_shown || e2e_fail "the main window did not show"
main=$(e2e_main_window)

# The main window's settings button ("Nastavenia", at 5,200 76x25 in the window).
read -r x y _ <<<"$(e2e_window_geometry "$main")"
xdotool mousemove $((x + 5 + 38)) $((y + 200 + 12)) click 1
dialog=$(e2e_wait_window '^Nastavenia$') || e2e_fail "the settings dialog did not open"
e2e_wait_focus "$dialog" 5 || e2e_fail "the dialog did not get the keyboard focus"
e2e_wait_still "$dialog" || e2e_fail "the dialog does not stand still"

read -r dx dy dw dh <<<"$(e2e_window_geometry "$dialog")"
e2e_log "the dialog: ${dw}x$dh at $dx,$dy"
[ "$dx" -ge 0 ] && [ $((dx + dw)) -le "$E2E_SCREEN_WIDTH" ] || e2e_fail "the dialog leaves the screen"

# The labels' rows in the layout: Label1 at 15, Label3 at 40, Label2 at 70, 13 high.
/usr/bin/python3 "$(dirname "$0")/label_pixels.py" 5 "$dialog" 15,13 40,13 70,13 >&2 ||
  e2e_fail "a caption is cut (see above)"

kill -0 "$E2E_PID" || e2e_fail "the program ended"
e2e_log "PASS"
