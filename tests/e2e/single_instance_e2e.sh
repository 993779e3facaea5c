#!/usr/bin/env bash
# One Tovrel per session, on openbox with trayer: with a session bus (MODE
# bus: the program's name on the bus) or without one (MODE local: a lock file
# and a socket in the user's runtime folder).
# - A second start ends with exit code 0: the first shows its window and the
#   tray holds one icon.
# - A second start while the settings dialog is open under another program's
#   window brings the dialog forward, with the keyboard focus.
# - A start after the first was killed by SIGKILL comes up as the first does.
# - Another user on another display, with a session bus of their own, gets a
#   Tovrel of their own; a second start there shows that one's window.
#   single_instance_e2e.sh /path/to/tovrel bus|local
source "$(dirname "$0")/harness.sh"
readonly MODE=$2
readonly BUS_NAME=org.tovrel.Tovrel

AGAIN_PID=""   # the last start made by start_again
OTHER_PIDS=()  # the other user's display, window manager, tray host, bus and programs
cleanup() {
  local pid
  for pid in "$AGAIN_PID" "${OTHER_PIDS[@]}"; do
    [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null || true
  done
  e2e_cleanup
}

e2e_setup "$1"
trap cleanup EXIT
# The program keeps its lock and socket in the user's runtime folder.
export XDG_RUNTIME_DIR="$E2E_TMP/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
case "$MODE" in
  bus) e2e_start_session_bus ;;
  # No session bus to be found, nor one to be started for the display.
  local) export DBUS_SESSION_BUS_ADDRESS="unix:path=$E2E_TMP/no-bus" ;;
  *) e2e_fail "unknown mode '$MODE': bus or local" ;;
esac

icons() { e2e_tray_icon_count; }
one_icon() { [ "$(icons)" = 1 ]; }

# Starts the program once more from the same session, as the menu would.
start_again() {
  (cd "$E2E_PROGRAM_DIR" && exec env QT_QPA_PLATFORM=xcb "$E2E_PROGRAM" >>"$E2E_TMP/again.log" 2>&1) &
  AGAIN_PID=$!
}
# Waits for that start to end; AGAIN_CODE is its exit code ("" while it runs).
AGAIN_CODE=""
again_ended() {
  AGAIN_CODE=""
  e2e_wait_for 30 e2e_ended "$AGAIN_PID" || return 0
  AGAIN_CODE=0
  wait "$AGAIN_PID" || AGAIN_CODE=$?
  AGAIN_PID=""
}

e2e_log "a second start while the first runs"
e2e_start_program
e2e_check "the icon is in the tray" e2e_wait_for 20 e2e_tray_has_icon
if [ "$MODE" = bus ]; then
  e2e_check "the program holds $BUS_NAME on the session bus" e2e_wait_for 10 e2e_bus_has $BUS_NAME
fi
e2e_check "no window after the first start" e2e_main_hidden
start_again
again_ended
e2e_check "the second start ends with exit code 0 (got '$AGAIN_CODE')" [ "$AGAIN_CODE" = 0 ]
e2e_check "the first shows its window" e2e_wait_for 10 e2e_main_shown
e2e_check "the tray holds one icon (got $(icons))" one_icon
e2e_check "the first runs on" e2e_alive

e2e_log "a second start while the settings dialog is open under another window"
e2e_press_in_main 43 212  # "Nastavenia"
dialog=$(e2e_wait_window '^Nastavenia$') || e2e_fail "the settings dialog did not open"
xmessage -title tovrel-cover -geometry 900x700+60+40 cover >/dev/null 2>&1 &
OTHER_PIDS+=("$!")
cover=$(e2e_wait_window '^tovrel-cover$') || e2e_fail "the other window did not open"
xdotool windowactivate --sync "$cover" >/dev/null 2>&1 || true
e2e_check "the other window has the focus" e2e_wait_focus "$cover"
e2e_check "and lies over the dialog" e2e_stacked_above "$cover" "$dialog"
start_again
again_ended
e2e_check "the second start ends with exit code 0 (got '$AGAIN_CODE')" [ "$AGAIN_CODE" = 0 ]
e2e_check "the dialog has the focus" e2e_wait_focus "$dialog"
e2e_check "and lies over the other window" e2e_wait_for 10 e2e_stacked_above "$dialog" "$cover"
e2e_check "the tray still holds one icon (got $(icons))" one_icon
xdotool key alt+F4
e2e_check "Alt+F4 closes the dialog" e2e_wait_for 10 e2e_dialog_gone

e2e_log "a start after the first was killed by SIGKILL"
kill -KILL "$E2E_PID"
e2e_wait_program_exit 10
e2e_check "the tray is empty once the killed program's icon has gone" e2e_wait_for 10 e2e_tray_empty
if [ "$MODE" = bus ]; then
  e2e_check "$BUS_NAME is free" e2e_wait_for 10 e2e_bus_lacks $BUS_NAME
else
  e2e_check "the killed program left its lock behind" \
    bash -c "ls '$XDG_RUNTIME_DIR' | grep -q '\.lock$'"
fi
e2e_start_program
e2e_check "the new start puts its icon in the tray" e2e_wait_for 20 e2e_tray_has_icon
e2e_check "and runs on" e2e_alive
e2e_show_by_icon || e2e_fail "a press on its icon did not show the window"
e2e_log "ok: a press on its icon shows the window"
e2e_press_in_main 87 242  # "Skryť"
e2e_check "Skryť hides it" e2e_wait_for 10 e2e_main_hidden
start_again
again_ended
e2e_check "a start beside it ends with exit code 0 (got '$AGAIN_CODE')" [ "$AGAIN_CODE" = 0 ]
e2e_check "and the new one shows its window" e2e_wait_for 10 e2e_main_shown
e2e_check "the tray holds one icon (got $(icons))" one_icon

e2e_log "another user on another display, with a session bus of their own"
# Another user where this test may make one (root: the user nobody), else this
# user on a display and a bus of their own.
OTHER=(env)
if [ "$(id -u)" = 0 ] && command -v setpriv >/dev/null; then
  OTHER=(setpriv --reuid=65534 --regid=65534 --clear-groups env)
else
  e2e_log "not root: the other session is this user's, on another display and bus"
fi
# Their home, runtime folder and program copy, theirs alone, outside this run's folder.
OTHER_HOME=$(mktemp -d "${TMPDIR:-/tmp}/tovrel-e2e-other.XXXXXX")
OTHER_PIDS+=("")  # keeps the array set for cleanup
cleanup_other_home() { rm -rf "$OTHER_HOME"; cleanup; }
trap cleanup_other_home EXIT
mkdir -p "$OTHER_HOME/runtime" "$OTHER_HOME/program"
cp -r "$E2E_PROGRAM_DIR/." "$OTHER_HOME/program/"
rm -f "$OTHER_HOME/program/set.dat"
[ "${OTHER[0]}" = env ] || chown -R 65534:65534 "$OTHER_HOME"
chmod 700 "$OTHER_HOME" "$OTHER_HOME/runtime"
OTHER_PROGRAM="$OTHER_HOME/program/$(basename "$E2E_PROGRAM")"

# Their display, window manager and tray host; this shell's stay as they were.
MAIN_DISPLAY=$DISPLAY
(
  E2E_TMP="$E2E_TMP/other" && mkdir -p "$E2E_TMP"
  e2e_start_display
  e2e_start_wm
  e2e_start_tray
  echo "$DISPLAY $E2E_XVFB_PID $E2E_WM_PID $E2E_TRAY_PID" >"$E2E_TMP/../other-desk"
) || e2e_fail "the other display did not come up"
read -r OTHER_DISPLAY xvfb wm tray <"$E2E_TMP/other-desk"
OTHER_PIDS+=("$tray" "$wm" "$xvfb")
OTHER+=(HOME="$OTHER_HOME" XDG_RUNTIME_DIR="$OTHER_HOME/runtime" DISPLAY="$OTHER_DISPLAY"
  QT_QPA_PLATFORM=xcb)
if [ "$MODE" = bus ]; then
  bus=$(cd / && "${OTHER[@]}" dbus-launch --sh-syntax) || e2e_fail "the other user's bus did not start"
  OTHER_BUS=$(sed -n "s/^DBUS_SESSION_BUS_ADDRESS='\(.*\)';$/\1/p" <<<"$bus")
  OTHER_PIDS+=("$(sed -n 's/^DBUS_SESSION_BUS_PID=\([0-9]*\);$/\1/p' <<<"$bus")")
else
  OTHER_BUS="unix:path=$OTHER_HOME/no-bus"
fi
OTHER+=(DBUS_SESSION_BUS_ADDRESS="$OTHER_BUS")
e2e_log "the other session: $("${OTHER[@]}" id -un) on $OTHER_DISPLAY"
on_other() { DISPLAY=$OTHER_DISPLAY "$@"; }
start_other() {
  (cd "$OTHER_HOME/program" && exec "${OTHER[@]}" "$OTHER_PROGRAM" >>"$E2E_TMP/other.log" 2>&1) &
}
other_one_icon() { [ "$(DISPLAY=$OTHER_DISPLAY icons)" = 1 ]; }
other_main_shown() {
  on_other xdotool search --all --onlyvisible --pid "$OTHER_PID" --name '^Tovrel$' >/dev/null 2>&1
}

start_other
OTHER_PID=$!
OTHER_PIDS+=("$OTHER_PID")
e2e_check "their Tovrel puts its icon in their tray" e2e_wait_for 20 on_other e2e_tray_has_icon
e2e_check "and runs on" e2e_running "$OTHER_PID"
e2e_check "without showing a window" e2e_not other_main_shown
e2e_check "this user's Tovrel runs on, its window shown" e2e_main_shown
e2e_check "this display's tray holds one icon (got $(icons))" one_icon
start_other
AGAIN_PID=$!
again_ended
e2e_check "a second start of theirs ends with exit code 0 (got '$AGAIN_CODE')" [ "$AGAIN_CODE" = 0 ]
e2e_check "and shows their Tovrel's window on their display" e2e_wait_for 10 other_main_shown
e2e_check "their tray holds one icon" e2e_wait_for 5 other_one_icon
kill -TERM "$OTHER_PID"
e2e_check "their Tovrel ends on SIGTERM" e2e_wait_for 10 e2e_ended "$OTHER_PID"
DISPLAY=$MAIN_DISPLAY

e2e_press_in_main 132 212  # "Koniec"
e2e_wait_program_exit 10
e2e_check "Koniec ends the program with exit code 0 (got $E2E_EXIT_CODE)" [ "$E2E_EXIT_CODE" = 0 ]
e2e_log "all passed"
