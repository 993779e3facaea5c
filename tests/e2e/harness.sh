#!/usr/bin/env bash
# Shared helpers for the end-to-end tests: a private X display (Xvfb 1024x768)
# with a window manager (openbox) and a tray host (trayer), or with a session
# bus and a real Xfce panel (e2e_setup_xfce), a copy of the built program in a
# temporary folder, and small xdotool/xwininfo helpers.
#
# Use:  source harness.sh; e2e_setup /path/to/tovrel; e2e_start_program; ...
# Everything started here is stopped and the temporary folder removed on exit.

set -euo pipefail

E2E_TMP=""          # temporary folder of this run
E2E_PROGRAM_DIR=""  # copy of the program folder (executable + grafika/)
E2E_PROGRAM=""      # the copied executable
E2E_PID=""          # process id of the program under test
E2E_XVFB_PID=""
E2E_WM_PID=""
E2E_TRAY_PID=""
E2E_BUS_PID=""    # the private session bus
E2E_PANEL_PID=""  # the Xfce panel
E2E_SCREEN_WIDTH=1024
E2E_SCREEN_HEIGHT=768

e2e_log() { echo "[e2e] $*" >&2; }
# Fails the test; the screen at that moment and the run's folder (with the
# program's output) are kept for a look.
e2e_fail() {
  echo "[e2e] FAIL: $*" >&2
  if [ -n "$E2E_TMP" ] && [ -d "$E2E_TMP" ]; then
    if [ -n "${DISPLAY:-}" ]; then import -window root "$E2E_TMP/failure.png" 2>/dev/null || true; fi
    E2E_KEEP=1
    echo "[e2e] kept $E2E_TMP (failure.png: the screen)" >&2
  fi
  exit 1
}

# Whether a process runs (a zombie does not).
e2e_running() { [[ "$(ps -o stat= -p "$1" 2>/dev/null)" == [^Z]* ]]; }
e2e_ended() { ! e2e_running "$1"; }

# Stops what this run started, newest first, and removes the temporary folder.
# What the bus started for the run (xfconfd, the accessibility bus) ends with
# the bus, and the panel's plugins end with the panel and the display.
e2e_cleanup() {
  local pid
  for pid in "$E2E_PID" "$E2E_PANEL_PID" "$E2E_TRAY_PID" "$E2E_WM_PID" "$E2E_BUS_PID" \
    "$E2E_XVFB_PID"; do
    if [ -n "$pid" ] && e2e_running "$pid"; then
      kill "$pid" 2>/dev/null || true
      for _ in 1 2 3 4 5 6 7 8 9 10; do e2e_running "$pid" || break; sleep 0.1; done
      kill -9 "$pid" 2>/dev/null || true
    fi
  done
  if [ -n "$E2E_TMP" ] && [ -z "${E2E_KEEP:-}" ]; then rm -rf "$E2E_TMP"; fi
}

# Waits until a command succeeds: e2e_wait_for SECONDS COMMAND...
e2e_wait_for() {
  local seconds=$1
  shift
  local tries=$((seconds * 10))
  while [ "$tries" -gt 0 ]; do
    if "$@" >/dev/null 2>&1; then return 0; fi
    sleep 0.1
    tries=$((tries - 1))
  done
  return 1
}

# The Slovak letters, each with its capital on the same key, on keycodes that
# the server's default map gives to rare multimedia keys.
readonly E2E_KEYMAP_LETTERS="áÁäÄčČďĎéÉíÍĺĹľĽňŇóÓôÔŕŔšŠťŤúÚýÝžŽ"
readonly E2E_KEYMAP_KEYSYMS="aacute adiaeresis ccaron dcaron eacute iacute lacute lcaron ncaron
  oacute ocircumflex racute scaron tcaron uacute yacute zcaron"
readonly E2E_KEYMAP_FIRST_KEYCODE=239

# Puts the Slovak letters into the keymap before any client runs. xdotool types
# a character missing from the keymap by binding it to a spare key for a moment,
# and a program that reads the key late (under load) finds the binding gone.
e2e_load_keymap() {
  local keycode=$E2E_KEYMAP_FIRST_KEYCODE keysym args=()
  for keysym in $E2E_KEYMAP_KEYSYMS; do
    args+=(-e "keycode $keycode = $keysym ${keysym^}")
    keycode=$((keycode + 1))
  done
  xmodmap "${args[@]}" || e2e_fail "xmodmap could not load the keymap"
}

# Types text into the focused window. Only ASCII and the letters of the keymap
# above may be typed, so that no key is bound anew while the program runs.
e2e_type() {
  local foreign
  foreign=$(printf '%s' "$1" | LC_ALL=C.UTF-8 sed "s/[ -~$E2E_KEYMAP_LETTERS]//g")
  [ -z "$foreign" ] || e2e_fail "'$foreign' is not in the test keymap (harness.sh)"
  xdotool type --delay 40 "$1"
}

# Starts Xvfb on a display number of its own choosing (-displayfd), so that
# tests running side by side never share a server.
e2e_start_display() {
  Xvfb -displayfd 3 -screen 0 "${E2E_SCREEN_WIDTH}x${E2E_SCREEN_HEIGHT}x24" -nolisten tcp -noreset \
    3>"$E2E_TMP/display" >"$E2E_TMP/xvfb.log" 2>&1 &
  E2E_XVFB_PID=$!
  e2e_wait_for 30 grep -q '[0-9]' "$E2E_TMP/display" || e2e_fail "Xvfb did not start"
  export DISPLAY=":$(tr -dc '0-9' <"$E2E_TMP/display")"
  e2e_wait_for 30 xprop -root _NET_SUPPORTED || e2e_fail "Xvfb on $DISPLAY does not answer"
  e2e_load_keymap
  e2e_log "Xvfb on $DISPLAY"
}

e2e_wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"; }

e2e_start_wm() {
  openbox --sm-disable >"$E2E_TMP/openbox.log" 2>&1 &
  E2E_WM_PID=$!
  e2e_wait_for 30 e2e_wm_running || e2e_fail "openbox did not start"
}

# The tray host's top-level window id.
e2e_tray_window() { xdotool search --onlyvisible --class trayer 2>/dev/null | head -n1; }

# Starts the tray host at the top-left corner of the screen.
e2e_start_tray() {
  e2e_run_tray trayer --edge top --align left --widthtype request --height 32 --SetDockType true \
    --expand true --transparent false --tint 0x808080
  sleep 0.3
}

# Starts a tray host (the command line given) and waits for its window. On a
# loaded machine trayer now and then starts without ever mapping its window;
# such a start is ended and the host started again, up to three times.
e2e_run_tray() {
  local attempt
  for attempt in 1 2 3; do
    "$@" >"$E2E_TMP/trayer.log" 2>&1 &
    E2E_TRAY_PID=$!
    if e2e_wait_for 20 e2e_tray_window; then return 0; fi
    e2e_log "trayer showed no window (attempt $attempt); starting it again"
    kill "$E2E_TRAY_PID" 2>/dev/null || true
    wait "$E2E_TRAY_PID" 2>/dev/null || true
  done
  e2e_fail "trayer did not start"
}

e2e_stop_tray() {
  if [ -n "$E2E_TRAY_PID" ]; then
    kill "$E2E_TRAY_PID" 2>/dev/null || true
    wait "$E2E_TRAY_PID" 2>/dev/null || true
    E2E_TRAY_PID=""
  fi
}

# The embedded icons: "x y width height" of every mapped window inside the tray
# host's window, in root coordinates, one per line.
e2e_tray_icons() {
  local tray
  tray=$(e2e_tray_window) || return 1
  [ -n "$tray" ] || return 1
  xwininfo -id "$tray" -tree 2>/dev/null | awk '/^ +0x[0-9a-f]+ / {print $1}' | while read -r id; do
    xwininfo -id "$id" 2>/dev/null | awk '
      /Absolute upper-left X:/ {x=$NF} /Absolute upper-left Y:/ {y=$NF}
      /Width:/ {w=$NF} /Height:/ {h=$NF} /Map State:/ {m=$NF}
      END { if (m == "IsViewable" && w > 1 && h > 1) print x, y, w, h }'
  done
}

e2e_tray_has_icon() { [ -n "$(e2e_tray_icons)" ]; }

# "x y" of the centre of the first icon in the tray.
e2e_tray_icon_centre() {
  e2e_tray_icons | head -n1 | awk '{print int($1 + $3 / 2), int($2 + $4 / 2)}'
}

# Presses and releases a mouse button (1 by default) on the tray icon.
e2e_click_tray_icon() {
  local button=${1:-1} pos
  pos=$(e2e_tray_icon_centre)
  [ -n "$pos" ] || e2e_fail "no icon in the tray"
  # shellcheck disable=SC2086
  xdotool mousemove $pos click "$button"
}

# Copies the program folder (executable and grafika/) into a fresh temporary
# folder; the test may change that copy freely.
e2e_copy_program() {
  local exe=$1
  E2E_PROGRAM_DIR="$E2E_TMP/program"
  mkdir -p "$E2E_PROGRAM_DIR"
  cp "$exe" "$E2E_PROGRAM_DIR/"
  [ -d "$(dirname "$exe")/grafika" ] && cp -r "$(dirname "$exe")/grafika" "$E2E_PROGRAM_DIR/"
  E2E_PROGRAM="$E2E_PROGRAM_DIR/$(basename "$exe")"
}

# Starts the copied program on the private display, on the X11 platform.
e2e_start_program() {
  (cd "$E2E_PROGRAM_DIR" && exec env QT_QPA_PLATFORM=xcb "$E2E_PROGRAM" >"$E2E_TMP/program.log" 2>&1) &
  E2E_PID=$!
}

# Waits for the program to end and sets E2E_EXIT_CODE (137 when it had to be
# killed after the timeout): e2e_wait_program_exit [SECONDS]
# The program stays a zombie until it is waited for, so its end can be watched
# without a watchdog process: a killed watchdog subshell may run this shell's
# traps, and with them e2e_cleanup, before it has reset them.
E2E_EXIT_CODE=""
e2e_wait_program_exit() {
  local seconds=${1:-10}
  e2e_wait_for "$seconds" e2e_ended "$E2E_PID" || kill -KILL "$E2E_PID" 2>/dev/null || true
  E2E_EXIT_CODE=0
  wait "$E2E_PID" || E2E_EXIT_CODE=$?
  E2E_PID=""
}

# Id of a visible window whose name matches: e2e_find_window NAME
e2e_find_window() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1; }
e2e_window_shown() { [ -n "$(e2e_find_window "$1")" ]; }

# Waits for a visible window by name and prints its id: e2e_wait_window NAME [SECONDS]
e2e_wait_window() {
  local name=$1 seconds=${2:-10}
  e2e_wait_for "$seconds" e2e_window_shown "$name" || return 1
  e2e_find_window "$name"
}

# Waits until no visible window has the name: e2e_wait_window_gone NAME [SECONDS]
e2e_wait_window_gone() {
  local name=$1 seconds=${2:-10}
  e2e_wait_for "$seconds" bash -c "! xdotool search --onlyvisible --name '$name'"
}

# Waits until a window has the keyboard focus, so that keys typed next reach it:
# e2e_wait_focus ID [SECONDS]
e2e_has_focus() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$(($1))" ]; }
e2e_wait_focus() { e2e_wait_for "${2:-10}" e2e_has_focus "$1"; }

# The window manager's top-level windows of a process, one id per line:
#   e2e_client_windows [PID]
e2e_client_windows() {
  local pid=${1:-$E2E_PID} id
  for id in $(xprop -root _NET_CLIENT_LIST | grep -o '0x[0-9a-f]*'); do
    if xprop -id "$id" _NET_WM_PID 2>/dev/null | grep -qx "_NET_WM_PID(CARDINAL) = $pid"; then
      echo "$id"
    fi
  done
}

# The program's error boxes: its top-level windows titled exactly "tovrel", the
# application title (a name search ignores case and would find "Tovrel" too).
e2e_error_boxes() {
  local id
  for id in $(e2e_client_windows); do
    if [ "$(xdotool getwindowname "$id" 2>/dev/null)" = tovrel ]; then echo "$id"; fi
  done
}
e2e_error_box() {
  local boxes
  boxes=$(e2e_error_boxes)
  echo "${boxes%%$'\n'*}"
}

# Whether a message box's text holds the line given: the box is focused and
# copies its title, text and buttons to the clipboard on Ctrl+C.
#   e2e_box_says ID LINE
e2e_box_says() {
  xdotool windowactivate --sync "$1" >/dev/null 2>&1 || return 1
  e2e_wait_focus "$1" 2 || return 1
  xdotool key ctrl+c
  e2e_wait_for 2 bash -c 'xclip -o -selection clipboard | tr -d "\r" | grep -qxF "$0"' "$2"
}

# Presses Enter in a message box once it has the keyboard focus: e2e_close_box ID
e2e_close_box() {
  xdotool windowactivate --sync "$1" >/dev/null 2>&1 || return 0  # gone already
  e2e_wait_focus "$1" 5 || e2e_fail "the box $1 did not get the keyboard focus"
  xdotool key Return
}

# The program's windows that a taskbar lists: those in the window manager's
# client list with the program's process id and without
# _NET_WM_STATE_SKIP_TASKBAR. One id per line, each with its title:
#   e2e_taskbar_windows [PID]
e2e_taskbar_windows() {
  local id
  for id in $(e2e_client_windows "$@"); do
    if ! xprop -id "$id" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_SKIP_TASKBAR; then
      echo "$id $(xdotool getwindowname "$id" 2>/dev/null)"
    fi
  done
}
e2e_no_taskbar_window() { [ -z "$(e2e_taskbar_windows "$@")" ]; }

# Waits until a window stands still: the same place and size on two looks
# 0.3 s apart. Qt moves a new framed window again once the window manager has
# told it the frame's size, so a place read at once may not hold.
#   e2e_wait_still ID [SECONDS]
e2e_window_still() {
  local before
  before=$(e2e_window_geometry "$1") || return 1
  sleep 0.3
  [ "$(e2e_window_geometry "$1")" = "$before" ]
}
e2e_wait_still() { e2e_wait_for "${2:-10}" e2e_window_still "$1"; }

# "x y width height" of a window's client area in root coordinates.
e2e_window_geometry() {
  xwininfo -id "$1" | awk '
    /Absolute upper-left X:/ {x=$NF} /Absolute upper-left Y:/ {y=$NF}
    /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x, y, w, h}'
}

# Screenshot of the whole screen: e2e_screenshot FILE
e2e_screenshot() { import -window root "$1"; }

# "r,g,b" of one screen pixel: e2e_pixel X Y
e2e_pixel() {
  import -window root -crop "1x1+$1+$2" -depth 8 txt:- | awk 'NR == 2 {print $2}' | tr -d '()'
}

# A private session bus (dbus-launch) for the rest of the run; the services it
# starts inherit this shell's environment, the private XDG folders among it.
e2e_start_session_bus() {
  local settings
  settings=$(dbus-launch --sh-syntax) || e2e_fail "dbus-launch could not start a session bus"
  eval "$settings"
  E2E_BUS_PID=$DBUS_SESSION_BUS_PID
  export DBUS_SESSION_BUS_ADDRESS
}

# Whether a name is owned on the session bus: e2e_bus_has NAME
e2e_bus_has() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner "string:$1" 2>/dev/null | grep -q 'boolean true'
}

e2e_bus_lacks() { ! e2e_bus_has "$1"; }

# The StatusNotifier items that the panel's watcher knows, one a line:
# "bus-name/path" (Xfce, Plasma) or "bus-name@/path" (GNOME's AppIndicator).
e2e_status_notifier_items() {
  dbus-send --session --print-reply --dest=org.kde.StatusNotifierWatcher /StatusNotifierWatcher \
    org.freedesktop.DBus.Properties.Get string:org.kde.StatusNotifierWatcher \
    string:RegisteredStatusNotifierItems 2>/dev/null | sed -n 's/^ *string "\(.*\)"$/\1/p'
}

# Whether a process has registered a StatusNotifier item: e2e_has_status_notifier_item [PID]
e2e_has_status_notifier_item() {
  local pid=${1:-$E2E_PID} item owner
  for item in $(e2e_status_notifier_items); do
    owner=$(dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
      org.freedesktop.DBus.GetConnectionUnixProcessID "string:$(sed 's/@\?\/.*//' <<<"$item")" 2>/dev/null |
      sed -n 's/^ *uint32 //p')
    [ "$owner" = "$pid" ] && return 0
  done
  return 1
}

# The Xfce panel's top-level windows (docks), one id per line.
e2e_panel_windows() {
  local id
  for id in $(xprop -root _NET_CLIENT_LIST | grep -o '0x[0-9a-f]*'); do
    if xprop -id "$id" WM_CLASS 2>/dev/null | grep -q '"xfce4-panel"'; then echo "$id"; fi
  done
}

# "x y width height" of the widest panel: the top one with the notification area.
e2e_main_panel_geometry() {
  local id
  for id in $(e2e_panel_windows); do e2e_window_geometry "$id"; done | sort -k3,3nr | head -n1
}

e2e_panel_up() {
  local geometry
  geometry=$(e2e_main_panel_geometry)
  [ -n "$geometry" ] && [ "$(cut -d' ' -f3 <<<"$geometry")" -ge 200 ] &&
    e2e_bus_has org.kde.StatusNotifierWatcher
}

# Starts Debian's Xfce panel with its default configuration, copied into the
# private XDG_CONFIG_HOME so that it asks no first-run question, and waits until
# it is drawn and its StatusNotifier watcher is on the bus.
e2e_start_xfce_panel() {
  local channels="$XDG_CONFIG_HOME/xfce4/xfconf/xfce-perchannel-xml"
  mkdir -p "$channels"
  [ -f "$channels/xfce4-panel.xml" ] || cp /etc/xdg/xfce4/panel/default.xml "$channels/xfce4-panel.xml"
  xfce4-panel >>"$E2E_TMP/panel.log" 2>&1 &
  E2E_PANEL_PID=$!
  e2e_wait_for 30 e2e_panel_up || e2e_fail "the Xfce panel did not come up"
}

# Restarts the panel as a session manager does after it ended: the panel ends
# (SIGTERM), its StatusNotifier watcher with it, and a new one starts. (Its own
# --restart hands the new panel to a process of its own, which this shell can
# neither wait for nor stop, and which once did not come back in 30 s under load.)
e2e_restart_xfce_panel() {
  kill "$E2E_PANEL_PID" 2>/dev/null || true
  e2e_wait_for 30 e2e_ended "$E2E_PANEL_PID" || e2e_fail "the panel did not end"
  wait "$E2E_PANEL_PID" 2>/dev/null || true
  E2E_PANEL_PID=""
  e2e_wait_for 30 e2e_bus_lacks org.kde.StatusNotifierWatcher ||
    e2e_fail "the panel's StatusNotifier watcher did not go"
  e2e_start_xfce_panel
}

# Sets up a run under a real Xfce panel instead of trayer: temporary folder and
# private XDG folders, display, session bus, window manager, panel, program copy.
e2e_setup_xfce() {
  local exe=$1
  E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/tovrel-e2e.XXXXXX")
  trap e2e_cleanup EXIT
  trap 'exit 130' INT TERM
  export HOME="$E2E_TMP/home" XDG_CONFIG_HOME="$E2E_TMP/config" XDG_CACHE_HOME="$E2E_TMP/cache" \
    XDG_DATA_HOME="$E2E_TMP/data" XDG_RUNTIME_DIR="$E2E_TMP/runtime"
  mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_DATA_HOME"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  e2e_start_display
  e2e_start_session_bus
  e2e_start_wm
  e2e_start_xfce_panel
  e2e_copy_program "$exe"
}

# Sets up a run: temporary folder, display, window manager, tray host, program copy.
e2e_setup() {
  local exe=$1
  E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/tovrel-e2e.XXXXXX")
  trap e2e_cleanup EXIT
  trap 'exit 130' INT TERM
  e2e_start_display
  e2e_start_wm
  e2e_start_tray
  e2e_copy_program "$exe"
}

# Sets up a run as e2e_setup does, but without a tray host: the test starts
# one when it wants one (e2e_start_tray, e2e_start_bottom_tray).
e2e_setup_without_tray() {
  local exe=$1
  E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/tovrel-e2e.XXXXXX")
  trap e2e_cleanup EXIT
  trap 'exit 130' INT TERM
  e2e_start_display
  e2e_start_wm
  e2e_copy_program "$exe"
}

# The first row below the area the window manager keeps free of panels.
e2e_workarea_bottom() { xprop -root _NET_WORKAREA | sed 's/.*= //' | awk -F', ' '{print $2 + $4}'; }
e2e_workarea_bottom_is() { [ "$(e2e_workarea_bottom)" = "$1" ]; }

# Starts the tray host as a panel along the whole bottom edge that reserves
# its height, as a desktop's taskbar does, and waits until the window manager
# keeps that strip free: e2e_start_bottom_tray HEIGHT
e2e_start_bottom_tray() {
  local height=$1
  e2e_run_tray trayer --edge bottom --align right --widthtype percent --width 100 \
    --height "$height" --SetDockType true --SetPartialStrut true --expand true \
    --transparent false --tint 0x808080
  e2e_wait_for 30 e2e_workarea_bottom_is $((E2E_SCREEN_HEIGHT - height)) ||
    e2e_fail "the window manager does not keep the bottom $height pixels free"
  sleep 0.3
}

# "x y width height" of a window's outer frame (title bar and border included)
# in root coordinates; a window without frame gives its client area.
e2e_frame_geometry() {
  local x y w h left=0 right=0 top=0 bottom=0 extents
  read -r x y w h <<<"$(e2e_window_geometry "$1")"
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ',')
  [ -n "$extents" ] && read -r left right top bottom <<<"$extents"
  echo $((x - left)) $((y - top)) $((w + left + right)) $((h + top + bottom))
}
