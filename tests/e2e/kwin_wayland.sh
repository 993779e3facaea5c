#!/usr/bin/env bash
# KWin as a Wayland compositor with XWayland, for the end-to-end tests; sourced
# after harness.sh. KWin runs nested in the private Xvfb through its X11
# windowed backend: Xvfb's root window is the screen that KWin composites (a
# screenshot of it is what a user sees), and xdotool's pointer on the Xvfb
# display is the pointer of KWin's Wayland seat, so KWin itself decides which
# window a press goes to, as on a real Wayland session. The clients run on
# KWin's XWayland display, whose number KWin chooses.
#
# Use:  source harness.sh; source kwin_wayland.sh; e2e_setup_kwin_wayland /path/to/tovrel
# Then DISPLAY and WAYLAND_DISPLAY are KWin's; E2E_HOST_DISPLAY is the Xvfb
# that shows its output and takes the input (e2e_host_click, e2e_host_pixel).

E2E_HOST_DISPLAY=""
E2E_KWIN_PID=""
# KWin's scale: the host display has this many pixels to each of the
# E2E_SCREEN_WIDTH x E2E_SCREEN_HEIGHT layout pixels of KWin's screen.
E2E_KWIN_SCALE=1
E2E_KWIN_HELPER_PIDS=()  # clients of the compositor started by the test

# Stops the test's clients and KWin (which ends its XWayland), then what harness.sh started.
e2e_kwin_cleanup() {
  local pid
  for pid in "$E2E_PID" "${E2E_KWIN_HELPER_PIDS[@]}" "$E2E_KWIN_PID"; do
    if [ -n "$pid" ] && e2e_running "$pid"; then
      kill "$pid" 2>/dev/null || true
      for _ in 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20; do
        e2e_running "$pid" || break
        sleep 0.1
      done
      kill -9 "$pid" 2>/dev/null || true
    fi
  done
  [ -n "$E2E_HOST_DISPLAY" ] && export DISPLAY="$E2E_HOST_DISPLAY"
  e2e_cleanup
}

# The screen is the host display's: a failure keeps what KWin showed then.
e2e_fail() {
  echo "[e2e] FAIL: $*" >&2
  if [ -n "$E2E_TMP" ] && [ -d "$E2E_TMP" ]; then
    [ -n "$E2E_HOST_DISPLAY" ] && DISPLAY="$E2E_HOST_DISPLAY" import -window root "$E2E_TMP/failure.png" 2>/dev/null
    E2E_KEEP=1
    echo "[e2e] kept $E2E_TMP (failure.png: the screen; kwin.log)" >&2
  fi
  exit 1
}

# "r,g,b" of one pixel of the screen KWin shows: e2e_host_pixel X Y
e2e_host_pixel() {
  DISPLAY="$E2E_HOST_DISPLAY" import -window root -crop "1x1+$1+$2" -depth 8 txt:- |
    awk 'NR == 2 {print $2}' | tr -d '()'
}
e2e_host_pixel_is() { [ "$(e2e_host_pixel "$1" "$2")" = "$3" ]; }
e2e_host_screenshot() { DISPLAY="$E2E_HOST_DISPLAY" import -window root "$1"; }

# Moves KWin's pointer to a point of its screen and presses a button there:
#   e2e_host_click X Y [BUTTON]
e2e_host_click() {
  DISPLAY="$E2E_HOST_DISPLAY" xdotool mousemove "$1" "$2" sleep 0.2 click "${3:-1}"
}

# Starts KWin on the host display and waits for its XWayland display. KWin
# gives the display's name to the session command it starts; that command
# writes it down and lives as long as KWin does.
e2e_start_kwin_wayland() {
  local kwin session="$E2E_TMP/kwin-session.sh"
  command -v kwin_wayland >/dev/null && command -v Xwayland >/dev/null ||
    { e2e_log "SKIP: kwin_wayland or Xwayland is not installed (kwin-wayland, xwayland)"; exit 77; }
  # Debian's binary carries the file capability cap_sys_resource, with which
  # it refuses to start outside a login session ("Operation not permitted");
  # a plain copy has none.
  kwin="$E2E_TMP/kwin_wayland"
  cp /usr/bin/kwin_wayland "$kwin"
  cat >"$session" <<EOF
#!/bin/sh
echo "\$DISPLAY" >"$E2E_TMP/xwayland-display.tmp" && mv "$E2E_TMP/xwayland-display.tmp" "$E2E_TMP/xwayland-display"
while kill -0 "\$PPID" 2>/dev/null; do sleep 1; done
EOF
  chmod +x "$session"
  E2E_HOST_DISPLAY=$DISPLAY
  # KWin 6 takes its output's scale from its output configuration, which it
  # would otherwise write anew with scale 1 whatever --scale says; KWin 5
  # reads no such file.
  cat >"$XDG_CONFIG_HOME/kwinoutputconfig.json" <<EOF
[
  {"name": "outputs", "data": [{"connectorName": "X11-0", "scale": $E2E_KWIN_SCALE,
    "mode": {"width": $((E2E_SCREEN_WIDTH * E2E_KWIN_SCALE)), "height": $((E2E_SCREEN_HEIGHT * E2E_KWIN_SCALE)),
      "refreshRate": 60000}}]},
  {"name": "setups", "data": [{"lidClosed": false, "outputs": [{"enabled": true,
    "outputIndex": 0, "position": {"x": 0, "y": 0}, "priority": 0}]}]}
]
EOF
  export WAYLAND_DISPLAY="tovrel-kwin-$$"
  # QPainter compositing: no OpenGL on Xvfb.
  # The scripting category on: e2e_kwin_script (desktops.sh) reads print() from the log.
  KWIN_COMPOSE=Q QT_LOGGING_RULES="kwin_scripting.debug=true" "$kwin" --x11-display "$E2E_HOST_DISPLAY" \
    --width "$E2E_SCREEN_WIDTH" --height "$E2E_SCREEN_HEIGHT" --scale "$E2E_KWIN_SCALE" \
    --socket "$WAYLAND_DISPLAY" \
    --xwayland --no-lockscreen --no-global-shortcuts --no-kactivities \
    --exit-with-session "$session" >"$E2E_TMP/kwin.log" 2>&1 &
  E2E_KWIN_PID=$!
  e2e_wait_for 60 test -s "$E2E_TMP/xwayland-display" ||
    e2e_fail "KWin did not start its XWayland (kwin.log: $(tail -n 3 "$E2E_TMP/kwin.log"))"
  export DISPLAY
  DISPLAY=$(cat "$E2E_TMP/xwayland-display")
  e2e_wait_for 30 e2e_wm_running || e2e_fail "KWin does not manage XWayland's windows"
  # What the bus starts from here on (kded with the tray's watcher) runs in
  # KWin's session, as in a log-in's: a Plasma session says it is Wayland's.
  dbus-update-activation-environment WAYLAND_DISPLAY DISPLAY ||
    e2e_fail "the session bus did not take KWin's displays"
  e2e_log "KWin on Wayland ($WAYLAND_DISPLAY) with XWayland on $DISPLAY, shown on $E2E_HOST_DISPLAY"
}

# XWayland's pixels to one layout pixel of KWin's screen, from its root's
# width: 1 where KWin scales X programs up itself (KWin 5), KWin's scale where
# they draw at that scale themselves (KWin 6).
e2e_xwayland_ratio() {
  local width
  width=$(xwininfo -root 2>/dev/null | sed -n 's/^ *Width: //p')
  [ -n "$width" ] && echo $((width / E2E_SCREEN_WIDTH))
}

# Sets up a run under KWin on Wayland, without a tray: temporary folder and
# private XDG folders, Xvfb, session bus, KWin with XWayland, program copy.
e2e_setup_kwin_wayland() {
  local exe=$1
  e2e_make_run_folder e2e_kwin_cleanup
  e2e_private_home
  local width=$E2E_SCREEN_WIDTH height=$E2E_SCREEN_HEIGHT
  E2E_SCREEN_WIDTH=$((width * E2E_KWIN_SCALE)) E2E_SCREEN_HEIGHT=$((height * E2E_KWIN_SCALE))
  e2e_start_display
  E2E_SCREEN_WIDTH=$width E2E_SCREEN_HEIGHT=$height
  e2e_start_session_bus
  e2e_start_kwin_wayland
  e2e_copy_program "$exe"
}

# Plasma's own panel on the nested KWin: kactivitymanagerd and plasmashell on
# Qt's Wayland platform, its default panel with the system tray along
# the bottom. Waits until KWin tells XWayland's clients the area it leaves free.
# Needs desktops.sh (E2E_KACTIVITYMANAGERD, e2e_desktop_environment before the setup).
e2e_start_plasma_panel_wayland() {
  e2e_start_kactivitymanagerd_wayland
  e2e_start_plasmashell_wayland
}

e2e_start_kactivitymanagerd_wayland() {
  e2e_need plasmashell "$E2E_KACTIVITYMANAGERD"
  "$E2E_KACTIVITYMANAGERD" >>"$E2E_TMP/kactivitymanagerd.log" 2>&1 &
  E2E_KWIN_HELPER_PIDS+=("$!")
  e2e_wait_for 30 e2e_bus_has org.kde.ActivityManager || e2e_fail "kactivitymanagerd did not start"
}

# plasmashell alone (kactivitymanagerd already running), its id in E2E_PLASMASHELL_PID.
E2E_PLASMASHELL_PID=""
e2e_start_plasmashell_wayland() {
  QT_QPA_PLATFORM=wayland QT_QUICK_BACKEND=software plasmashell --no-respawn \
    >>"$E2E_TMP/plasmashell.log" 2>&1 &
  E2E_PLASMASHELL_PID=$!
  E2E_KWIN_HELPER_PIDS+=("$E2E_PLASMASHELL_PID")
  e2e_read_bottom_panel "$(e2e_xwayland_ratio)" ||
    e2e_fail "KWin keeps no panel's strip free: XWayland's work area ends at $(e2e_workarea_bottom) \
(plasmashell.log: $(tail -n 3 "$E2E_TMP/plasmashell.log"))"
  e2e_wait_for 120 e2e_bus_has org.kde.StatusNotifierWatcher || e2e_fail "Plasma's tray did not start"
}
