#!/usr/bin/env bash
# The program under a real Xfce panel (Debian's xfce4-panel with its default
# configuration, on a private session bus): it registers a StatusNotifier item
# and its icon shows in the panel; a left click on the icon shows the window;
# the icon's one-entry menu shows it too; after a panel restart the icon is
# back and works; "Koniec" ends the program with exit code 0 and takes the
# item with it. The main window has no taskbar entry meanwhile, and neither
# the settings dialog nor an error box gets a button in the panel's tasklist.
#   status_notifier_e2e.sh /path/to/tovrel
source "$(dirname "$0")/harness.sh"
export LC_ALL=C.UTF-8
e2e_setup_xfce "$1"

box_shown() { [ -n "$(e2e_error_boxes)" ]; }
no_box_shown() { ! box_shown; }
registered() { e2e_has_status_notifier_item "$E2E_PID"; }
unregistered() { ! registered; }

# "x y" of the centre of the program's icon in the panel.
# shellcheck disable=SC2046
icon_centre() { e2e_icon_centre_in $(e2e_main_panel_geometry); }
icon_shown() { [ -n "$(icon_centre)" ]; }
icon_gone() { ! icon_shown; }

click_icon() {
  local pos
  pos=$(icon_centre)
  [ -n "$pos" ] || e2e_fail "the icon is not in the panel"
  # shellcheck disable=SC2086
  e2e_press_icon_at $pos "$1"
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

press_hide() { e2e_press_in_main 87 242; }
press_quit() { e2e_press_in_main 132 212; }
press_settings() { e2e_press_in_main 43 212; }

# The panel's tasklist, found from outside: a plain window of another program
# (the probe) gets a button there, so the part of the panel that changes when
# the probe opens and changes back when it closes is the tasklist's first
# button. The clock changes by itself, but not with the probe, and lies right
# of the tasklist; the pager draws the probe too, but is a narrow change
# further right: the tasklist is the leftmost change at least a button wide.
PROBE_TITLE=tovrel-probe
PROBE_PID=""
TASKLIST=""  # "width height x y" of the area watched: the first two buttons' places

panel_shot() {
  local x y w h
  read -r x y w h <<<"$(e2e_main_panel_geometry)"
  import -window root -crop "${w}x$h+$x+$y" +repage "$1" 2>/dev/null
}
# The runs of panel columns where two shots differ: "first last" a line, left
# to right, runs less than 8 columns apart joined.
changed_columns() {
  convert "$1" "$2" -compose difference -composite -threshold 0 -depth 8 txt:- 2>/dev/null | awk '
    NR > 1 && $3 !~ /#000000/ { split($1, at, /[,:]/); changed[at[1]] = 1 }
    END { for (c in changed) print c }' | sort -n | awk '
    NR == 1 { first = $1; last = $1; next }
    $1 > last + 8 { print first, last; first = $1 }
    { last = $1 }
    END { if (NR) print first, last }'
}
# The leftmost change at least 40 columns wide against a shot: "first last".
button_change() {
  panel_shot "$E2E_TMP/panel-now.png" || return 1
  changed_columns "$1" "$E2E_TMP/panel-now.png" | awk '$2 - $1 >= 40 { print; exit }' | grep .
}
# The watched area's pixels, for a byte-wise comparison: tasklist_pixels FILE
tasklist_pixels() { import -window root -crop "$TASKLIST" -depth 8 rgb:"$1" 2>/dev/null; }
tasklist_is() {
  tasklist_pixels "$E2E_TMP/tasklist-now.rgb" && cmp -s "$E2E_TMP/tasklist-now.rgb" "$1"
}
probe_open() { xdotool search --name "^$PROBE_TITLE\$" >/dev/null 2>&1; }
probe_closed() { ! probe_open; }
# The probe at a fixed place, so that the pager draws it the same each time.
start_probe() {
  xmessage -title "$PROBE_TITLE" -geometry +600+450 probe >/dev/null 2>&1 &
  PROBE_PID=$!
  e2e_wait_for 10 probe_open || e2e_fail "the probe window did not open"
}
stop_probe() {
  kill "$PROBE_PID" 2>/dev/null || true
  wait "$PROBE_PID" 2>/dev/null || true
  PROBE_PID=""
  e2e_wait_for 10 probe_closed || e2e_fail "the probe window did not close"
}
find_tasklist() {
  local x y w h first last next_first
  read -r x y w h <<<"$(e2e_main_panel_geometry)"
  xdotool mousemove 900 500 # no hover highlight in the panel
  panel_shot "$E2E_TMP/panel-before.png"
  start_probe
  e2e_wait_for 20 button_change "$E2E_TMP/panel-before.png" ||
    e2e_fail "the probe got no button in the panel's tasklist"
  e2e_wait_for 10 panel_still || e2e_fail "the panel does not settle"
  read -r first last <<<"$(changed_columns "$E2E_TMP/panel-before.png" "$E2E_TMP/panel-probe.png" |
    awk '$2 - $1 >= 40 { print; exit }')"
  [ -n "$last" ] || e2e_fail "the probe's button went"
  # Room for a second button, short of the next change (the pager).
  next_first=$(changed_columns "$E2E_TMP/panel-before.png" "$E2E_TMP/panel-probe.png" |
    awk -v l="$last" '$1 > l { print $1; exit }')
  last=$((last + last - first + 1))
  [ -n "$next_first" ] && [ "$last" -ge "$next_first" ] && last=$((next_first - 1))
  TASKLIST="$((last - first + 1))x$h+$((x + first))+$y"
  convert "$E2E_TMP/panel-probe.png" -crop "$((last - first + 1))x$h+$first+0" -depth 8 \
    rgb:"$E2E_TMP/tasklist-probe.rgb"
  convert "$E2E_TMP/panel-before.png" -crop "$((last - first + 1))x$h+$first+0" -depth 8 \
    rgb:"$E2E_TMP/tasklist-empty.rgb"
  stop_probe
  e2e_check "the probe's button leaves the tasklist" \
    e2e_wait_for 20 tasklist_is "$E2E_TMP/tasklist-empty.rgb"
  e2e_log "the tasklist: $TASKLIST (panel ${w}x$h+$x+$y)"
}
# The same panel on two shots 0.3 s apart; the last one is kept as panel-probe.png.
panel_still() {
  panel_shot "$E2E_TMP/panel-probe.png" && sleep 0.3 && panel_shot "$E2E_TMP/panel-again.png" &&
    cmp -s <(convert "$E2E_TMP/panel-probe.png" -depth 8 rgb:-) \
      <(convert "$E2E_TMP/panel-again.png" -depth 8 rgb:-)
}
# No button of the program in the tasklist: the probe, opened after the
# program's window, shows there exactly as it did alone. The panel takes the
# windows in the order they came, so once the probe's button is drawn, a button
# for the program's window would be drawn too.
tasklist_without_program() {
  local what=$1
  xdotool mousemove 900 500
  e2e_check "$what: the tasklist is as before" tasklist_is "$E2E_TMP/tasklist-empty.rgb"
  start_probe
  if ! e2e_wait_for 20 tasklist_is "$E2E_TMP/tasklist-probe.rgb"; then
    e2e_fail "$what: the panel's tasklist shows a button for the program"
  fi
  e2e_log "ok: $what: the probe alone has a button in the tasklist"
  stop_probe
  e2e_check "$what: the tasklist is empty again" e2e_wait_for 20 tasklist_is "$E2E_TMP/tasklist-empty.rgb"
}

e2e_check "the panel asks no first-run question: it has only its own windows" \
  bash -c "[ -z \"\$(xprop -root _NET_CLIENT_LIST | grep -o '0x[0-9a-f]*' | while read -r id; do xprop -id \$id WM_CLASS | grep -v xfce4-panel; done)\" ]"

printf '2.5\r\n100\r\nEUR\r\n' >"$E2E_PROGRAM_DIR/set.dat" # so that OK is enabled
e2e_start_program
e2e_check "the program registers a StatusNotifier item" e2e_wait_for 20 registered
e2e_check "its icon shows in the panel" e2e_wait_for 20 icon_shown
e2e_check "no window is shown after start" e2e_main_hidden

click_icon 1
e2e_check "a left click on the icon shows the window" e2e_wait_for 10 e2e_main_shown
e2e_check "the window has no taskbar entry" e2e_no_taskbar_window
press_hide
e2e_check "Skryť hides it" e2e_wait_for 10 e2e_main_hidden

click_icon 3
e2e_check "a right click opens the icon's menu" e2e_wait_for 10 a_menu_open
menu=$(popup_menus | sed -n 1p)
e2e_wait_still "$menu" || e2e_fail "the menu does not stand still"
read -r mx my mw mh <<<"$(e2e_window_geometry "$menu")"
xdotool mousemove $((mx + mw / 2)) $((my + mh / 2)) click 1 # its one entry
e2e_check "the menu's entry shows the window" e2e_wait_for 10 e2e_main_shown
e2e_check "the menu closes" e2e_wait_for 5 no_menu_open
press_hide
e2e_check "Skryť hides it again" e2e_wait_for 10 e2e_main_hidden

e2e_restart_xfce_panel
e2e_check "the item is registered again after a panel restart" e2e_wait_for 20 registered
e2e_check "the icon is back in the panel" e2e_wait_for 20 icon_shown
click_icon 1
e2e_check "a left click on the returned icon shows the window" e2e_wait_for 10 e2e_main_shown

find_tasklist
tasklist_without_program "with the main window shown"
press_settings
e2e_check "Nastavenia opens the dialog" e2e_wait_for 10 e2e_dialog_shown
e2e_check "no window of the program would show in a taskbar (got $(e2e_taskbar_windows))" \
  e2e_no_taskbar_window
tasklist_without_program "with the dialog open"
dialog=$(e2e_dialog_window)
e2e_wait_still "$dialog" || e2e_fail "the dialog does not stand still"
read -r x y _ <<<"$(e2e_window_geometry "$dialog")"
xdotool mousemove $((x + 160 + 37)) $((y + 65 + 12)) click 1 # OK
e2e_check "OK closes the dialog" e2e_wait_for 10 e2e_dialog_gone

# Without the picture folder the next tick reports the missing picture in a box.
mv "$E2E_PROGRAM_DIR/grafika" "$E2E_PROGRAM_DIR/grafika.away"
e2e_check "an error box opens" e2e_wait_for 10 box_shown
e2e_check "no window of the program would show in a taskbar (got $(e2e_taskbar_windows))" \
  e2e_no_taskbar_window
tasklist_without_program "with an error box open"
mv "$E2E_PROGRAM_DIR/grafika.away" "$E2E_PROGRAM_DIR/grafika"
e2e_close_box "$(e2e_error_box)"
e2e_check "Enter closes the box" e2e_wait_for 10 no_box_shown

press_quit
e2e_wait_program_exit 10
e2e_check "Koniec ends the program with exit code 0 (got $E2E_EXIT_CODE)" [ "$E2E_EXIT_CODE" = 0 ]
e2e_check "the icon leaves the panel" e2e_wait_for 10 icon_gone
e2e_log "all passed"
