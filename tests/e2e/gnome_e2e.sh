#!/usr/bin/env bash
# The program under GNOME Shell on Wayland (headless, with XWayland) and the
# AppIndicator extension as its StatusNotifier host: the item is registered and
# its icon shows in the top bar. The extension sends a single left click to no
# item (it opens the item's menu, and activates the item only on a double
# click), so a single click opens the one-entry menu whose entry shows the
# window, and a double click shows the window at once. The window sits at the
# bottom-right corner; GNOME lists none of the program's windows (the main
# window, the settings dialog, an error box) in Alt+Tab, the overview or the
# dash, nor names the program in the top bar; a click on the icon while the
# dialog or a box is covered brings that one forward; a click on a white
# pixel reaches the window beneath; "Koniec" ends the program with exit code 0.
# The pointer is the shell's own virtual pointer (xdotool does not reach a
# Wayland compositor); the windows are read through XWayland.
#   gnome_e2e.sh /path/to/tovrel
source "$(dirname "$0")/harness.sh"
source "$(dirname "$0")/desktops.sh"
export LC_ALL=C.UTF-8
e2e_setup_gnome "$1"

main_hidden() { ! main_shown; }
box_shown() { [ -n "$(e2e_error_boxes)" ]; }
no_box_shown() { ! box_shown; }
registered() { e2e_has_status_notifier_item "$E2E_PID"; }
icon_shown() { [ -n "$(e2e_gnome_indicator_geometry)" ]; }
menu_closed() { ! e2e_gnome_indicator_menu_open; }

click_icon() {
  local x y w h
  read -r x y w h <<<"$(e2e_gnome_indicator_geometry)"
  [ -n "$h" ] || e2e_fail "the icon is not in the top bar"
  e2e_press_icon_at $((x + w / 2)) $((y + h / 2)) 1 "${1:-1}"
}
press_in_main() {
  local main x y
  main=$(e2e_main_window)
  e2e_wait_still "$main" || e2e_fail "the main window does not stand still"
  read -r x y _ <<<"$(e2e_window_geometry "$main")"
  e2e_gnome_click $((x + $1)) $((y + $2))
}
press_hide() { press_in_main 87 242; }
press_quit() { press_in_main 132 212; }
press_settings() { press_in_main 43 212; }

# GNOME lists none of the program's windows anywhere, and at least the given
# number of them is open: gnome_lists_none MIN_WINDOWS
GNOME_VIEW=""
gnome_lists_none() {
  GNOME_VIEW=$(e2e_gnome_view "$E2E_PID") || return 1
  python3 -c '
import json, sys
view = json.loads(sys.argv[1])
sys.exit(0 if len(view["windows"]) >= int(sys.argv[2]) and not view["tab"] and not view["taskbar"]
         and not view["apps"] and view["focusApp"] is None else 1)' "$GNOME_VIEW" "$1"
}
check_gnome_lists_none() {
  if e2e_wait_until 20 gnome_lists_none "$2"; then
    e2e_log "ok: GNOME lists $1 nowhere"
  else
    e2e_fail "GNOME lists $1: $GNOME_VIEW"
  fi
}

# A window of another program beneath the meter window, which records the
# clicks it gets (xev prints them).
start_beneath() {
  xev -geometry 400x400+620+300 -name tovrel-beneath >"$E2E_TMP/beneath.log" 2>&1 &
  E2E_DESKTOP_PIDS+=("$!")
  e2e_wait_until 20 e2e_window_shown '^tovrel-beneath$' || e2e_fail "the window beneath did not open"
}
beneath_clicked() { grep -q '^ButtonPress event' "$E2E_TMP/beneath.log"; }

start_beneath
e2e_start_program
e2e_check "the program registers its StatusNotifier item" e2e_wait_until 30 registered
e2e_check "its icon shows in the top bar" e2e_wait_until 30 icon_shown
sleep 1
e2e_check "the window stays hidden at start" main_hidden

click_icon 1
e2e_check "a single click opens the icon's menu" e2e_wait_until 10 e2e_gnome_indicator_menu_open
e2e_check "and does not show the window" main_hidden
read -r mx my mw mh <<<"$(e2e_gnome_eval "
  const menu = Object.values(Main.panel.statusArea)
    .find(i => i._indicator && i.menu && i.menu.isOpen).menu;
  const item = menu._getMenuItems()[0].actor || menu._getMenuItems()[0];
  const [x, y] = item.get_transformed_position(); const [w, h] = item.get_transformed_size();
  [x, y, w, h].map(Math.round).join(' ')")"
[ -n "$mh" ] || e2e_fail "the menu has no entry"
e2e_gnome_click $((mx + mw / 2)) $((my + mh / 2))
e2e_check "the menu's entry shows the window" e2e_wait_until 10 e2e_main_shown
press_hide
e2e_check "Skryť hides it" e2e_wait_until 10 main_hidden

click_icon 2
e2e_check "a double click on the icon shows the window" e2e_wait_until 10 e2e_main_shown
main=$(e2e_main_window)
e2e_check "the window stands still" e2e_wait_still "$main" 20
geometry=$(e2e_window_geometry "$main")
e2e_check "the window sits at the bottom-right corner (got $geometry)" [ "$geometry" = "851 476 173 262" ]
e2e_check "no menu stays open" menu_closed
check_gnome_lists_none "the main window" 1

: >"$E2E_TMP/beneath.log"
e2e_gnome_click 861 486  # white, left of the picture
e2e_check "a click on white reaches the X window beneath" e2e_wait_until 5 beneath_clicked
e2e_gnome_activate Tovrel
e2e_check "the main window is active again" e2e_wait_until 10 e2e_gnome_focus_is Tovrel

# A Wayland window beneath, which the compositor, not XWayland, hands the click.
stdbuf -oL weston-eventdemo --title=tovrel-wl-beneath --width=1024 --height=736 --log-button \
  >"$E2E_TMP/wl-beneath.log" 2>&1 &
E2E_DESKTOP_PIDS+=("$!")
e2e_check "a Wayland window opens" e2e_wait_until 20 e2e_gnome_focus_is tovrel-wl-beneath
e2e_gnome_activate Tovrel
e2e_check "the main window is active again, over it" e2e_wait_until 10 e2e_gnome_focus_is Tovrel
wl_beneath_clicked() { grep -qi 'button' "$E2E_TMP/wl-beneath.log"; }
e2e_gnome_click 861 486
# XWayland cuts the window's input by its X shape (the X window above passes
# the click). Mutter 48 gives the compositor that shape too, so the click
# reaches a Wayland window beneath; Mutter 43 still gave the whole window's
# rectangle to the X client, and there it is reported, not failed.
if [ "$(e2e_gnome_version)" -ge 48 ]; then
  e2e_check "a click on white reaches the Wayland window beneath" e2e_wait_until 5 wl_beneath_clicked
elif e2e_wait_until 5 wl_beneath_clicked; then
  e2e_log "ok: a click on white reaches the Wayland window beneath"
else
  e2e_log "EXPECTED FAILURE (GNOME $(e2e_gnome_version)): a click on white does not reach the Wayland window beneath"
fi
e2e_gnome_activate Tovrel
e2e_check "the main window is active again" e2e_wait_until 10 e2e_gnome_focus_is Tovrel
e2e_gnome_activate Tovrel
e2e_check "the main window is active again" e2e_wait_until 10 e2e_gnome_focus_is Tovrel

press_settings
e2e_check "Nastavenia opens the dialog" e2e_wait_until 10 e2e_dialog_shown
dialog=$(e2e_dialog_window)
e2e_check "the dialog stands still" e2e_wait_still "$dialog" 20
check_gnome_lists_none "the main window and the dialog" 2
e2e_gnome_activate tovrel-beneath
e2e_check "another window is active" e2e_wait_until 10 e2e_gnome_focus_is tovrel-beneath
click_icon 2
e2e_check "a click on the icon brings the blocking dialog forward" e2e_wait_until 10 e2e_gnome_focus_is Nastavenia
e2e_gnome_close Nastavenia
e2e_check "the dialog closes" e2e_wait_until 10 e2e_dialog_gone

mv "$E2E_PROGRAM_DIR/grafika" "$E2E_PROGRAM_DIR/grafika.away"
e2e_check "a missing picture opens an error box" e2e_wait_until 10 box_shown
check_gnome_lists_none "the main window and the error box" 2
e2e_gnome_activate tovrel-beneath
e2e_check "another window is active" e2e_wait_until 10 e2e_gnome_focus_is tovrel-beneath
click_icon 2
e2e_check "a click on the icon brings the error box forward" e2e_wait_until 10 e2e_gnome_focus_is tovrel
mv "$E2E_PROGRAM_DIR/grafika.away" "$E2E_PROGRAM_DIR/grafika"
e2e_gnome_close tovrel
e2e_check "the box closes" e2e_wait_until 10 no_box_shown

e2e_gnome_activate Tovrel
press_quit
e2e_wait_program_exit 20
e2e_check "Koniec ends the program with exit code 0 (got $E2E_EXIT_CODE)" [ "$E2E_EXIT_CODE" = 0 ]
e2e_log "all passed"
