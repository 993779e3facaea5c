#!/usr/bin/env bash
# Shared helpers for the end-to-end tests: a private X display (Xvfb 1024x768)
# with a window manager (openbox) and a tray host (trayer), or with a session
# bus and a real Xfce panel (e2e_setup_xfce), a copy of the built program in a
# temporary folder, and small xdotool/xwininfo helpers.
#
# Use:  source harness.sh; e2e_setup /path/to/tovrel; e2e_start_program; ...
# Everything started here is stopped and the temporary folder removed on exit.

set -euo pipefail
# A command that fails outside a check ends the test: say which, so that the
# end is never silent.
trap 'e2e_log "FAIL: line $LINENO of ${BASH_SOURCE[0]##*/}: $BASH_COMMAND (status $?)"' ERR

E2E_TMP=""          # temporary folder of this run
E2E_PROGRAM_DIR=""  # copy of the program folder (executable + grafika/)
E2E_SETTINGS_DIR=""  # the folder of set.dat when not the program folder
E2E_PROGRAM=""      # the copied executable
E2E_PID=""          # process id of the program under test
E2E_XVFB_PID=""
E2E_WM_PID=""
E2E_TRAY_PID=""
E2E_STARTED_PID=""  # the last program e2e_start_until_up started
E2E_BUS_PID=""    # the private session bus
E2E_PANEL_PID=""  # the Xfce panel
E2E_SCREEN_WIDTH=1024
E2E_SCREEN_HEIGHT=768
E2E_XFT_DPI=""  # the X resource Xft.dpi, from which Qt takes its scale (192: 200 %)

# Never the session bus of whoever runs the tests: a Tovrel of theirs on it
# would take each test's start as a second one. A test that wants a bus starts
# its own (e2e_start_session_bus).
unset DBUS_SESSION_BUS_ADDRESS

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

# Logs "ok: WHAT" when the command succeeds, or fails the test: e2e_check WHAT COMMAND...
e2e_check() {
  local what=$1
  shift
  if "$@"; then e2e_log "ok: $what"; else e2e_fail "$what"; fi
}
e2e_not() { ! "$@"; }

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
  if [ -n "$E2E_XFT_DPI" ]; then
    echo "Xft.dpi: $E2E_XFT_DPI" | xrdb -nocpp -merge || e2e_fail "xrdb could not set Xft.dpi"
  fi
  e2e_log "Xvfb on $DISPLAY"
}

e2e_wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"; }

e2e_start_wm() {
  openbox --sm-disable >"$E2E_TMP/openbox.log" 2>&1 &
  E2E_WM_PID=$!
  e2e_wait_for 30 e2e_wm_running || e2e_fail "openbox did not start"
}

# The tray host's top-level window id.
e2e_tray_window() { xdotool search --onlyvisible --class trayer 2>/dev/null | sed -n 1p; }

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
  e2e_start_until_up trayer 20 e2e_tray_window "$@"
  E2E_TRAY_PID=$E2E_STARTED_PID
}

# Starts a program in the background, its output in E2E_TMP/NAME.log, and
# waits until CHECK succeeds; a start that never gets there is ended and the
# program started again, up to three times. E2E_STARTED_PID is its process.
#   e2e_start_until_up NAME SECONDS CHECK COMMAND...
e2e_start_until_up() {
  local name=$1 seconds=$2 check=$3 attempt
  shift 3
  for attempt in 1 2 3; do
    "$@" >>"$E2E_TMP/$name.log" 2>&1 &
    E2E_STARTED_PID=$!
    if e2e_wait_for "$seconds" "$check"; then return 0; fi
    e2e_log "$name did not come up (attempt $attempt); starting it again"
    kill "$E2E_STARTED_PID" 2>/dev/null || true
    wait "$E2E_STARTED_PID" 2>/dev/null || true
  done
  e2e_fail "$name did not start ($name.log)"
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

# How many icons the tray holds: the tray host's mapped sockets, each with one
# icon's window inside (which e2e_tray_icons lists as well).
e2e_tray_icon_count() {
  local tray id count=0
  tray=$(e2e_tray_window)
  [ -n "$tray" ] || { echo 0; return; }
  for id in $(xwininfo -id "$tray" -children 2>/dev/null | awk '/^ +0x[0-9a-f]+ / {print $1}'); do
    xwininfo -id "$id" 2>/dev/null | awk '/Width:/ {w=$NF} /Height:/ {h=$NF} /Map State:/ {m=$NF}
      END { exit !(m == "IsViewable" && w > 1 && h > 1) }' && count=$((count + 1))
  done
  echo "$count"
}
e2e_tray_has_icon() { [ -n "$(e2e_tray_icons)" ]; }
e2e_tray_empty() { ! e2e_tray_has_icon; }

# "x y" of the centre of the first icon in the tray.
e2e_tray_icon_centre() {
  { e2e_tray_icons || true; } | awk 'NR == 1 {print int($1 + $3 / 2), int($2 + $4 / 2)}'
}

# "x y" of the centre of the program's icon within a rectangle of the screen:
# where the bolt's yellow is (nothing else in a panel is that yellow).
#   e2e_icon_centre_in X Y WIDTH HEIGHT
e2e_icon_centre_in() {
  local x=${1:-} y=${2:-} w=${3:-} h=${4:-}
  [ -n "$h" ] || return 1
  import -window root -crop "${w}x$h+$x+$y" -depth 8 txt:- 2>/dev/null | awk -v ox="$x" -v oy="$y" '
    NR > 1 {
      split($1, at, /[,:]/); gsub(/[()]/, "", $2); split($2, c, ",")
      if (c[1] > 230 && c[2] > 170 && c[2] < 225 && c[3] < 60) { n++; sx += at[1]; sy += at[2] }
    }
    END { if (n >= 4) print int(ox + sx / n), int(oy + sy / n) }'
}

# Presses on a tray icon. A second press within the double-click time of the
# one before it is a double click (Qt on X11, Wine's tray and GNOME's
# AppIndicator extension each count them), and the program rightly ignores a
# double click: on a fast machine two steps of a test can come that close. So
# every press on an icon keeps the platform's double-click time, read from the
# platform, and a margin from the last press on an icon. The press times are
# the X server's (or the shell's) event times, taken before the press helper
# returns, so a loaded machine can only widen the gap the platform sees.
#   e2e_press_icon_at X Y [BUTTON] [COUNT]
E2E_ICON_PRESS=e2e_x_press            # how a press reaches the desk: X X Y BUTTON COUNT
E2E_DOUBLE_CLICK_READER=e2e_qt_double_click_ms  # prints the platform's double-click time in ms
E2E_DOUBLE_CLICK_MS=""                # read once per run
readonly E2E_DOUBLE_CLICK_MARGIN_MS=150

e2e_now_ms() { date +%s%3N; }
e2e_x_press() { xdotool mousemove "$1" "$2" click --repeat "$4" --delay 80 "$3"; }

# Qt's double-click time on this display and desktop, as the program sees it
# (the platform theme's: KDE's, GTK's, or Qt's own 400 ms), asked of a small Qt
# program that the build gives the tests in E2E_QT_HINTS.
e2e_qt_double_click_ms() {
  local ms=""
  if [ -x "${E2E_QT_HINTS:-}" ]; then
    ms=$(QT_QPA_PLATFORM=xcb "$E2E_QT_HINTS" double-click-interval 2>/dev/null) || ms=""
  fi
  [[ $ms =~ ^[0-9]+$ ]] || { e2e_log "Qt's double-click time unread: taking Qt's default"; ms=400; }
  echo "$ms"
}

e2e_double_click_ms() {
  E2E_DOUBLE_CLICK_MS=$("$E2E_DOUBLE_CLICK_READER")
  e2e_log "double-click time: $E2E_DOUBLE_CLICK_MS ms"
}

e2e_press_icon_at() {
  local x=$1 y=$2 button=${3:-1} count=${4:-1} last=0 wait_ms
  [ -n "$E2E_DOUBLE_CLICK_MS" ] || e2e_double_click_ms
  # In a file, not a variable, so that a press from a subshell counts too.
  [ ! -f "$E2E_TMP/icon-pressed-at" ] || last=$(cat "$E2E_TMP/icon-pressed-at")
  wait_ms=$((last + E2E_DOUBLE_CLICK_MS + E2E_DOUBLE_CLICK_MARGIN_MS - $(e2e_now_ms)))
  if [ "$wait_ms" -gt 0 ]; then
    e2e_log "a press on the icon waits $wait_ms ms: the last one was within the double-click time"
    sleep "$(printf '%d.%03d' $((wait_ms / 1000)) $((wait_ms % 1000)))"
  fi
  "$E2E_ICON_PRESS" "$x" "$y" "$button" "$count"
  e2e_now_ms >"$E2E_TMP/icon-pressed-at"
}

# Presses and releases a mouse button (1 by default) on the tray icon.
e2e_click_tray_icon() {
  local button=${1:-1} pos
  # A tray host busy with another client may show its icons a moment late.
  e2e_wait_for 10 e2e_tray_has_icon || true
  pos=$(e2e_tray_icon_centre)
  [ -n "$pos" ] || e2e_fail "no icon in the tray"
  # shellcheck disable=SC2086
  e2e_press_icon_at $pos "$button"
}

# Shows the main window by a left press on the tray icon, and waits for it.
# On a loaded machine a synthetic press right after the window went has been
# seen to get lost on its way through the tray host: one more press then.
e2e_show_by_icon() {
  e2e_click_tray_icon 1
  e2e_wait_for 5 e2e_main_shown && return 0
  e2e_log "no window after a press on the icon: once more"
  e2e_click_tray_icon 1
  e2e_wait_for 10 e2e_main_shown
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

# A set.dat in the program folder (or E2E_SETTINGS_DIR) that a test expects to come through untouched:
# its printf format (by default the settings 0.25, 120 and "EUR"), and whether
# it is still byte for byte what was written; no temporary file of a save left.
#   e2e_write_settings [FORMAT]; ...; e2e_settings_untouched; e2e_no_temp_file
E2E_OLD_SETTINGS=' 2.50000000000000E-0001\r\n 1.20000000000000E+0002\r\nEUR\r\n'
E2E_SETTINGS_SUM=""
e2e_settings_dir() { echo "${E2E_SETTINGS_DIR:-$E2E_PROGRAM_DIR}"; }
e2e_write_settings() {
  local format=${1:-$E2E_OLD_SETTINGS}
  # shellcheck disable=SC2059
  printf "$format" >"$(e2e_settings_dir)/set.dat"
  E2E_SETTINGS_SUM=$(md5sum <"$(e2e_settings_dir)/set.dat")
}
e2e_settings_untouched() { [ "$(md5sum <"$(e2e_settings_dir)/set.dat")" = "$E2E_SETTINGS_SUM" ]; }
e2e_no_temp_file() { [ -z "$(find "$(e2e_settings_dir)" -maxdepth 1 -name '.set.dat.*')" ]; }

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
e2e_find_window() { xdotool search --onlyvisible --name "$1" 2>/dev/null | sed -n 1p; }
e2e_window_shown() { [ -n "$(e2e_find_window "$1")" ]; }

# The program's own main window and settings dialog while they are shown.
e2e_program_window() { xdotool search --all --onlyvisible --pid "$E2E_PID" --name "$1" 2>/dev/null | sed -n 1p; }
e2e_main_window() { e2e_program_window '^Tovrel$'; }
e2e_main_shown() { [ -n "$(e2e_main_window)" ]; }
e2e_main_hidden() { ! e2e_main_shown; }
e2e_dialog_window() { e2e_program_window '^Nastavenia$'; }
e2e_dialog_shown() { [ -n "$(e2e_dialog_window)" ]; }
e2e_dialog_gone() { ! e2e_dialog_shown; }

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

# A save that fails, as the tests of a file-size limit and of a full disk drive
# it. With the program started over e2e_write_settings' set.dat: a press on the
# icon shows the window and "Nastavenia" opens the dialog; the fault command
# runs with the dialog open; OK then opens one error box that says MESSAGE, the
# old set.dat stays whole and no temporary file is left; the box closes, the
# dialog stays open and then closes by Alt+F4, the program lives on, and
# "Koniec" ends it with exit code 0, set.dat still the old one.
#   e2e_save_fails_with MESSAGE FAULT [ARGS...]
e2e_alive() { e2e_running "$E2E_PID"; }
e2e_a_box_open() { [ -n "$(e2e_error_box)" ]; }
e2e_no_box_open() { ! e2e_a_box_open; }
e2e_ended_or_box() { ! e2e_alive || e2e_a_box_open; }
e2e_save_fails_with() {
  local message=$1 main dialog box mx my dx dy
  shift
  e2e_check "the icon is in the tray" e2e_wait_for 10 e2e_tray_has_icon
  e2e_click_tray_icon 1
  main=$(e2e_wait_window '^Tovrel$') || e2e_fail "the main window did not show"
  e2e_wait_still "$main" || e2e_fail "the main window does not stand still"
  read -r mx my _ <<<"$(e2e_window_geometry "$main")"
  xdotool mousemove $((mx + 5 + 38)) $((my + 200 + 12)) click 1 # "Nastavenia"
  dialog=$(e2e_wait_window '^Nastavenia$') || e2e_fail "the settings dialog did not open"
  e2e_wait_still "$dialog" || e2e_fail "the dialog does not stand still"

  "$@"

  read -r dx dy _ <<<"$(e2e_window_geometry "$dialog")"
  xdotool mousemove $((dx + 160 + 37)) $((dy + 65 + 12)) click 1 # OK
  e2e_wait_for 10 e2e_ended_or_box || true
  if ! e2e_alive; then
    e2e_wait_program_exit 1
    e2e_fail "the program ended at the save (exit status $E2E_EXIT_CODE)"
  fi
  e2e_check "an error box opens" e2e_a_box_open
  box=$(e2e_error_box)
  e2e_check "it says \"$message\"" e2e_box_says "$box" "$message"
  e2e_check "set.dat is the old one, whole" e2e_settings_untouched
  e2e_check "no temporary file is left" e2e_no_temp_file

  e2e_close_box "$box"
  e2e_check "the box closes" e2e_wait_for 5 e2e_no_box_open
  e2e_check "the dialog stays open" e2e_window_shown '^Nastavenia$'
  xdotool windowactivate --sync "$dialog" >/dev/null 2>&1
  e2e_wait_focus "$dialog" 5 || e2e_fail "the dialog did not get the keyboard focus back"
  xdotool key alt+F4
  e2e_check "the dialog closes" e2e_wait_window_gone '^Nastavenia$'
  e2e_check "the program is alive" e2e_alive

  xdotool mousemove $((mx + 95 + 37)) $((my + 200 + 12)) click 1 # "Koniec"
  e2e_wait_program_exit 10
  e2e_check "Koniec ends it with exit code 0 (got $E2E_EXIT_CODE)" [ "$E2E_EXIT_CODE" = 0 ]
  e2e_check "set.dat is still the old one" e2e_settings_untouched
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

# Presses at a point of the main window, once it stands still, as a person
# would: e2e_press_in_main DX DY ("Koniec" 132 212, "Nastavenia" 43 212,
# "Skryť" 87 242).
e2e_press_in_main() {
  local main x y
  main=$(e2e_main_window)
  e2e_wait_still "$main" || e2e_fail "the main window does not stand still"
  read -r x y _ <<<"$(e2e_window_geometry "$main")"
  xdotool mousemove $((x + $1)) $((y + $2)) click 1
}

# A window's place in the window manager's stacking, bottom first; -1 if absent.
e2e_stack_place() {
  local id i=0
  for id in $(xprop -root _NET_CLIENT_LIST_STACKING | grep -o '0x[0-9a-f]*'); do
    [ "$((id))" = "$(($1))" ] && echo "$i" && return
    i=$((i + 1))
  done
  echo -1
}
# Whether window $1 lies above window $2: e2e_stacked_above ID1 ID2
e2e_stacked_above() {
  local below
  below=$(e2e_stack_place "$2")
  [ "$below" -ge 0 ] && [ "$(e2e_stack_place "$1")" -gt "$below" ]
}

# "x y width height" of a window's client area in root coordinates.
e2e_window_geometry() {
  xwininfo -id "$1" | awk '
    /Absolute upper-left X:/ {x=$NF} /Absolute upper-left Y:/ {y=$NF}
    /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x, y, w, h}'
}

# The window under a point, once the pointer is there: e2e_window_at_pointer X Y
e2e_window_at_pointer() { xdotool mousemove "$1" "$2" sleep 0.2 getmouselocation --shell | sed -n 's/^WINDOW=//p'; }
# Whether window $1 (under the pointer) is window $2 or one of its ancestors
# (the manager's frame).
e2e_holds() {
  local id=$2 root
  root=$(xwininfo -root | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')
  while [ -n "$id" ] && [ "$((id))" != 0 ] && [ "$((id))" != "$((root))" ]; do
    [ "$((id))" = "$(($1))" ] && return 0
    id=$(xwininfo -id "$id" -tree 2>/dev/null | sed -n 's/.*Parent window id: \(0x[0-9a-f]*\).*/\1/p')
  done
  return 1
}
# Whether a window is viewable and not minimised (openbox marks a minimised window hidden).
e2e_window_up() {
  xwininfo -id "$1" 2>/dev/null | grep -q IsViewable &&
    ! xprop -id "$1" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_HIDDEN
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
  for id in $(e2e_panel_windows); do e2e_window_geometry "$id"; done | sort -k3,3nr | sed -n 1p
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

# The run's temporary folder, and the traps that stop what the run started:
# e2e_make_run_folder [CLEANUP] (e2e_cleanup unless given).
e2e_make_run_folder() {
  E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/tovrel-e2e.XXXXXX")
  # shellcheck disable=SC2064
  trap "${1:-e2e_cleanup}" EXIT
  trap 'exit 130' INT TERM
}

# A home and XDG folders of the run's own, so that a desktop's services find
# nothing of the user's and leave nothing behind.
e2e_private_home() {
  export HOME="$E2E_TMP/home" XDG_CONFIG_HOME="$E2E_TMP/config" XDG_CACHE_HOME="$E2E_TMP/cache" \
    XDG_DATA_HOME="$E2E_TMP/data" XDG_RUNTIME_DIR="$E2E_TMP/runtime"
  mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_DATA_HOME"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
}

# Sets up a run under a real Xfce panel instead of trayer: temporary folder and
# private XDG folders, display, session bus, window manager, panel, program copy.
e2e_setup_xfce() {
  local exe=$1
  e2e_make_run_folder
  e2e_private_home
  e2e_start_display
  e2e_start_session_bus
  e2e_start_wm
  e2e_start_xfce_panel
  e2e_copy_program "$exe"
}

# Sets up a run: temporary folder, display, window manager, tray host, program copy.
e2e_setup() {
  local exe=$1
  e2e_make_run_folder
  e2e_start_display
  e2e_start_wm
  e2e_start_tray
  e2e_copy_program "$exe"
}

# Sets up a run as e2e_setup does, but without a tray host: the test starts
# one when it wants one (e2e_start_tray, e2e_start_bottom_tray).
e2e_setup_without_tray() {
  local exe=$1
  e2e_make_run_folder
  e2e_start_display
  e2e_start_wm
  e2e_copy_program "$exe"
}

# The first row below the area the window manager keeps free of panels.
e2e_workarea_bottom() { xprop -root _NET_WORKAREA | sed 's/.*= //' | awk -F', ' '{print $2 + $4}'; }
e2e_workarea_bottom_is() { [ "$(e2e_workarea_bottom)" = "$1" ]; }

# The height of a desktop's own panel along the bottom, in layout pixels, read
# from the strip the window manager keeps free for it, into E2E_PANEL_HEIGHT:
# a panel's height follows its release and its font (Plasma's default panel
# has been 44, 40 and 30 px), so it is read, not assumed. Waits until the strip
# is a panel's (20 to 80 px) and has stood still for 3 seconds (a panel may
# settle on its height in steps); fails if none comes.
# e2e_read_bottom_panel [RATIO of the X screen to layout pixels]
e2e_bottom_strip_kept() {
  local bottom
  bottom=$(e2e_workarea_bottom) && [ -n "$bottom" ] &&
    [ "$bottom" -le $(($1 - 20 * $2)) ] && [ "$bottom" -ge $(($1 - 80 * $2)) ]
}
e2e_read_bottom_panel() {
  local ratio=${1:-1} full bottom last="" still=0 end=$((SECONDS + 120))
  full=$((E2E_SCREEN_HEIGHT * ratio))
  while [ "$still" -lt 3 ]; do
    [ "$SECONDS" -lt "$end" ] || return 1
    sleep 1
    if e2e_bottom_strip_kept "$full" "$ratio" && bottom=$(e2e_workarea_bottom) && [ "$bottom" = "$last" ]; then
      still=$((still + 1))
    else
      still=0
      last=$(e2e_workarea_bottom)
    fi
  done
  E2E_PANEL_HEIGHT=$(((full - bottom) / ratio))
  e2e_log "the panel along the bottom: $E2E_PANEL_HEIGHT px"
}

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
