#!/usr/bin/env bash
# The program under a real Xfce panel (Debian's xfce4-panel with its default
# configuration, on a private session bus): it registers a StatusNotifier item
# and its icon shows in the panel; a left click on the icon shows the window;
# the icon's one-entry menu shows it too; after a panel restart the icon is
# back and works; "Koniec" ends the program with exit code 0 and takes the
# item with it. The main window has no taskbar entry meanwhile.
#   status_notifier_e2e.sh /path/to/tovrel
source "$(dirname "$0")/harness.sh"
export LC_ALL=C.UTF-8
e2e_setup_xfce "$1"

check() {
  local what=$1
  shift
  if "$@"; then e2e_log "ok: $what"; else e2e_fail "$what"; fi
}
main_window() { xdotool search --all --onlyvisible --pid "$E2E_PID" --name '^Tovrel$' 2>/dev/null | head -n1; }
main_shown() { [ -n "$(main_window)" ]; }
main_hidden() { ! main_shown; }
registered() { e2e_has_status_notifier_item "$E2E_PID"; }
unregistered() { ! registered; }

# "x y" of the centre of the program's icon in the panel: where the bolt's
# yellow is on a screenshot of the main panel (nothing else there is yellow).
icon_centre() {
  local x y w h
  read -r x y w h <<<"$(e2e_main_panel_geometry)"
  [ -n "$h" ] || return 1
  import -window root -crop "${w}x$h+$x+$y" -depth 8 txt:- 2>/dev/null | awk -v ox="$x" -v oy="$y" '
    NR > 1 {
      split($1, at, /[,:]/); gsub(/[()]/, "", $2); split($2, c, ",")
      if (c[1] > 230 && c[2] > 170 && c[2] < 225 && c[3] < 60) { n++; sx += at[1]; sy += at[2] }
    }
    END { if (n >= 4) print int(ox + sx / n), int(oy + sy / n) }'
}
icon_shown() { [ -n "$(icon_centre)" ]; }
icon_gone() { ! icon_shown; }

click_icon() {
  local pos
  pos=$(icon_centre)
  [ -n "$pos" ] || e2e_fail "the icon is not in the panel"
  # shellcheck disable=SC2086
  xdotool mousemove $pos click "$1"
}

# The visible popup menus on the screen, one id per line.
popup_menus() {
  local id
  for id in $(xwininfo -root -children | awk '/^ +0x[0-9a-f]+ / {print $1}'); do
    xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable' || continue
    if xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_POPUP_MENU; then
      echo "$id"
    fi
  done
}
a_menu_open() { [ -n "$(popup_menus)" ]; }
no_menu_open() { ! a_menu_open; }

# The main window's "Skryť" (5,230 165x25) and "Koniec" (95,200 75x25).
press_in_main() {
  local main x y
  main=$(main_window)
  e2e_wait_still "$main" || e2e_fail "the main window does not stand still"
  read -r x y _ <<<"$(e2e_window_geometry "$main")"
  xdotool mousemove $((x + $1)) $((y + $2)) click 1
}
press_hide() { press_in_main 87 242; }
press_quit() { press_in_main 132 212; }

check "the panel asks no first-run question: it has only its own windows" \
  bash -c "[ -z \"\$(xprop -root _NET_CLIENT_LIST | grep -o '0x[0-9a-f]*' | while read -r id; do xprop -id \$id WM_CLASS | grep -v xfce4-panel; done)\" ]"

e2e_start_program
check "the program registers a StatusNotifier item" e2e_wait_for 20 registered
check "its icon shows in the panel" e2e_wait_for 20 icon_shown
check "no window is shown after start" main_hidden

click_icon 1
check "a left click on the icon shows the window" e2e_wait_for 10 main_shown
check "the window has no taskbar entry" e2e_no_taskbar_window
press_hide
check "Skryť hides it" e2e_wait_for 10 main_hidden

click_icon 3
check "a right click opens the icon's menu" e2e_wait_for 10 a_menu_open
menu=$(popup_menus | head -n1)
e2e_wait_still "$menu" || e2e_fail "the menu does not stand still"
read -r mx my mw mh <<<"$(e2e_window_geometry "$menu")"
xdotool mousemove $((mx + mw / 2)) $((my + mh / 2)) click 1 # its one entry
check "the menu's entry shows the window" e2e_wait_for 10 main_shown
check "the menu closes" e2e_wait_for 5 no_menu_open
press_hide
check "Skryť hides it again" e2e_wait_for 10 main_hidden

e2e_restart_xfce_panel
check "the item is registered again after a panel restart" e2e_wait_for 20 registered
check "the icon is back in the panel" e2e_wait_for 20 icon_shown
click_icon 1
check "a left click on the returned icon shows the window" e2e_wait_for 10 main_shown

press_quit
e2e_wait_program_exit 10
check "Koniec ends the program with exit code 0 (got $E2E_EXIT_CODE)" [ "$E2E_EXIT_CODE" = 0 ]
check "the icon leaves the panel" e2e_wait_for 10 icon_gone
e2e_log "all passed"
