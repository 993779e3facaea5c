#!/usr/bin/env bash
# The program in a Plasma session as a log-in starts it from the autostart:
# before the panel, when neither the tray nor its StatusNotifierWatcher is
# there (on X11 xembedsniproxy, started first, holds the X tray). Once
# plasmashell is up, the icon is in the panel's tray, a window that came up for
# lack of a tray goes away, and a press on the icon shows the window, clear of
# the panel that was not there when it was first placed.
# Then plasmashell ends and starts again while the program runs (a crash, or
# the user's restart): the icon is in the new panel's tray and a press on it
# still shows the window. On KWin on X11 (the program through X11), or on the
# nested KWin on Wayland (the program's own choice of platform).
#   plasma_late_panel_e2e.sh /path/to/tovrel x11|wayland
source "$(dirname "$0")/harness.sh"
readonly SESSION=$2
[ "$SESSION" = wayland ] && source "$(dirname "$0")/kwin_wayland.sh"
source "$(dirname "$0")/desktops.sh"
export LC_ALL=C.UTF-8

if [ "$SESSION" = wayland ]; then
  e2e_desktop_environment
  e2e_plasma_session_environment wayland
  e2e_setup_kwin_wayland "$1"
  e2e_start_kactivitymanagerd_wayland
  start_panel() { e2e_start_plasmashell_wayland; }
  panel_pid() { echo "$E2E_PLASMASHELL_PID"; }
  # The panel's strip along the bottom of the screen that KWin shows.
  icon_centre() {
    DISPLAY="$E2E_HOST_DISPLAY" e2e_icon_centre_in 0 $((E2E_SCREEN_HEIGHT - E2E_PANEL_HEIGHT)) \
      "$E2E_SCREEN_WIDTH" "$E2E_PANEL_HEIGHT"
  }
  host_press() { DISPLAY="$E2E_HOST_DISPLAY" e2e_x_press "$@"; }
  E2E_ICON_PRESS=host_press
  click_at() { e2e_host_click "$1" "$2"; }
  start_program() {
    (cd "$E2E_PROGRAM_DIR" && exec env -u QT_QPA_PLATFORM "$E2E_PROGRAM" >"$E2E_TMP/program.log" 2>&1) &
    E2E_PID=$!
  }
else
  e2e_setup_plasma "$1" --no-panel
  start_panel() { e2e_start_plasmashell; }
  panel_pid() { echo "$E2E_STARTED_PID"; }
  # shellcheck disable=SC2046
  icon_centre() { e2e_icon_centre_in $(e2e_plasma_panel_geometry); }
  click_at() { xdotool mousemove "$1" "$2" sleep 0.2 click 1; }
  start_program() { e2e_start_program; }
fi

# The program's windows that KWin shows, by caption, one a line.
kwin_captions() {
  cat >"$E2E_TMP/captions.js" <<EOS
$E2E_KWIN_WINDOWS.forEach(function (c) {
  if (c.pid === $E2E_PID && !c.minimized) print(c.caption);
});
EOS
  e2e_kwin_script "$E2E_TMP/captions.js"
}
main_shown() { kwin_captions | grep -qx Tovrel; }
main_hidden() { kwin_captions >/dev/null && ! main_shown; }
registered() { e2e_has_status_notifier_item "$E2E_PID"; }
icon=""
icon_found() { icon=$(icon_centre) && [ -n "$icon" ]; }
# The icon shows in the tray; if not, what the watcher holds is logged: whether
# an item of the program's reached it at all.
icon_in_tray() {
  e2e_wait_until 60 icon_found && return 0
  e2e_log "the watcher's items: $(e2e_status_notifier_items | tr '\n' ' ')"
  if registered; then e2e_log "the program's own item is among them"; fi
  return 1
}
# Where the icon is when it is pressed: a tray that starts anew may move it.
# shellcheck disable=SC2086
press_icon() {
  e2e_wait_until 30 icon_found || e2e_fail "the icon is not in the tray"
  e2e_press_icon_at $icon 1
}
# Where KWin has the main window's frame: x y width height.
main_frame() {
  cat >"$E2E_TMP/main.js" <<EOS
$E2E_KWIN_WINDOWS.forEach(function (c) {
  if (c.pid === $E2E_PID && c.caption === "Tovrel") {
    var g = c.frameGeometry;
    print(g.x + " " + g.y + " " + g.width + " " + g.height);
  }
});
EOS
  e2e_kwin_script "$E2E_TMP/main.js"
}
# The main window ends above the strip that KWin keeps free for the panel,
# which would cover its buttons (at scale 1, where X's pixels are KWin's).
clear_of_panel() {
  local x y width height
  read -r x y width height <<<"$(main_frame)"
  [ -n "$height" ] && [ $((y + height)) -le "$(e2e_workarea_bottom)" ] || {
    e2e_log "the main window at ${x:-?},${y:-?} ${width:-?} x ${height:-?}; the work area ends at $(e2e_workarea_bottom)"
    return 1
  }
}
# A press in the middle of "Skryť", by where KWin has the main window.
press_hide() {
  local x y
  read -r x y _ <<<"$(main_frame)"
  [ -n "$y" ] || e2e_fail "KWin has no main window to press on"
  click_at $((x + 87)) $((y + 242))
}

e2e_check "no StatusNotifierWatcher is there before the panel" e2e_bus_lacks org.kde.StatusNotifierWatcher
start_program
# Up when its window is shown for lack of a tray, or, on X11, when it has its
# windows (shown or not): xembedsniproxy, there before it, holds the X tray.
program_up() {
  main_shown || { [ "$SESSION" = x11 ] && [ -n "$(xdotool search --pid "$E2E_PID" 2>/dev/null)" ]; }
}
e2e_check "the program starts" e2e_wait_until 60 program_up
e2e_check "the program has no StatusNotifier item yet" e2e_not registered
shown_for_lack=no
! main_shown || shown_for_lack=yes
e2e_log "its window is shown for lack of a tray: $shown_for_lack"

start_panel
e2e_check "once the panel is up, the icon shows in its tray" icon_in_tray
if e2e_status_notifier_items | grep -q "StatusNotifierItem-$E2E_PID-tovrel"; then
  e2e_log "the program's stand-in StatusNotifier item (Qt's theme made none)"
elif registered; then
  e2e_log "the StatusNotifier item of Qt's platform theme"
else
  e2e_log "an item of xembedsniproxy's"
fi
if [ "$shown_for_lack" = yes ]; then
  e2e_check "the window that came up for lack of a tray goes away" e2e_wait_until 30 main_hidden
else
  e2e_check "the window stays hidden" main_hidden
fi
press_icon
e2e_check "a press on the icon shows the window" e2e_wait_until 20 main_shown
e2e_check "clear of the panel that came after it was placed" e2e_wait_until 20 clear_of_panel

# plasmashell ends while the program runs, and starts again.
pid=$(panel_pid)
kill "$pid"
e2e_check "plasmashell ends" e2e_wait_until 30 e2e_ended "$pid"
icon=""
start_panel
e2e_check "after plasmashell's restart the icon is in the new panel's tray" icon_in_tray
e2e_check "the window is still shown" main_shown
press_hide
e2e_check "Skryť hides the window into the new tray" e2e_wait_until 20 main_hidden
press_icon
e2e_check "a press on the icon shows it again" e2e_wait_until 20 main_shown
e2e_log "all passed"
