#!/usr/bin/env bash
# The real program under faults a user's machine can throw at it: SIGTERM,
# SIGINT and SIGHUP while the window is shown and while the settings dialog is
# open (an orderly end every time, the icon gone, set.dat untouched), the
# picture folder going away and coming back while the window is shown, and the
# sockets of the running program (its display and at most the session bus).
#   hardening_e2e.sh /path/to/tovrel
source "$(dirname "$0")/harness.sh"
export LC_ALL=C.UTF-8
e2e_setup "$1"

# The window's layout: 173 x 262 at (1024 - 173, 768 - 262 - 30).
readonly LEFT=851 TOP=476 WIDTH=173 HEIGHT=262
readonly SETTINGS_X=$((LEFT + 5 + 38)) SETTINGS_Y=$((TOP + 200 + 12)) # "Nastavenia"

main_shown() { [ -n "$(e2e_find_window '^Tovrel$')" ]; }
dialog_shown() { [ -n "$(e2e_find_window '^Nastavenia$')" ]; }
# Boxes carry the title "tovrel"; the name search ignores case, so the main window is left out.
box_ids() { xdotool search --onlyvisible --name '^tovrel$' 2>/dev/null | grep -vx "$MAIN_ID" || true; }
error_boxes() { box_ids | wc -l; }
a_box_open() { [ "$(error_boxes)" -ge 1 ]; }
no_box_open() { [ "$(error_boxes)" = 0 ]; }
# A fingerprint of what the window shows: its pixels on the screen.
window_pixels() { import -window root -crop "${WIDTH}x${HEIGHT}+$LEFT+$TOP" -depth 8 rgb:- | md5sum; }

MAIN_ID=""
e2e_write_settings

start_and_show() {
  e2e_start_program
  e2e_check "the icon is in the tray after start" e2e_wait_for 10 e2e_tray_has_icon
  e2e_click_tray_icon 1
  e2e_check "a left press on the icon shows the window" e2e_wait_for 5 main_shown
  MAIN_ID=$(e2e_find_window '^Tovrel$')
  sleep 0.3
}

# The sockets of process $1: every one must be a unix socket whose peer is the
# X display, the session bus (or the accessibility bus it leads to), or the
# process itself. An internet or raw socket, or any other peer, fails.
check_sockets() {
  local pid=$1 inode listing peer name own
  listing=$(ss -xap 2>/dev/null)
  own=$(find "/proc/$pid/fd" -lname 'socket:*' -printf '%l\n' 2>/dev/null | tr -dc '0-9\n' | sort -u)
  e2e_log "sockets of the program: $(echo "$own" | wc -w)"
  for inode in $own; do
    if cat "/proc/$pid/net/tcp" "/proc/$pid/net/tcp6" "/proc/$pid/net/udp" "/proc/$pid/net/udp6" \
      "/proc/$pid/net/raw" "/proc/$pid/net/raw6" 2>/dev/null | awk '{print $10}' | grep -qx "$inode"; then
      e2e_fail "socket $inode is an internet or raw socket"
    fi
    awk '{print $7}' "/proc/$pid/net/unix" | grep -qx "$inode" || e2e_fail "socket $inode is no unix socket"
    # The peer's inode from the program's own row, then the peer's own address.
    peer=$(awk -v i="$inode" '$6 == i {print $8; exit}' <<<"$listing")
    if [ -z "$peer" ] || [ "$peer" = 0 ] || [ "$peer" = "*" ]; then
      e2e_log "  $inode: not connected"
      continue
    fi
    if grep -qx "$peer" <<<"$own"; then
      e2e_log "  $inode: a pair within the program"
      continue
    fi
    name=$(awk -v i="$peer" '$6 == i {print $5; exit}' <<<"$listing")
    e2e_log "  $inode: peer $name"
    case "$name" in
      @/tmp/.X11-unix/X* | /tmp/.X11-unix/X*) ;;
      */bus | *dbus* | *at-spi*) ;;
      *) e2e_fail "socket $inode talks to $name, neither the display nor the session bus" ;;
    esac
  done
}

# The running program talks to its display only (and to the session bus where
# there is one), with the window shown and ticking.
start_and_show
e2e_check "the window shows after start" main_shown
ss -tunap 2>/dev/null | grep -q "pid=$E2E_PID," && e2e_fail "ss lists an internet socket of the program"
check_sockets "$E2E_PID"
e2e_log "ok: only unix sockets to the display and the bus"

# The picture folder goes while the window ticks: one error box, the window
# stands still; the folder comes back: the window moves again, no restart.
mv "$E2E_PROGRAM_DIR/grafika" "$E2E_PROGRAM_DIR/grafika.away"
e2e_check "an error box reports the missing picture" e2e_wait_for 5 a_box_open
sleep 1
frozen=$(window_pixels)
sleep 1
e2e_check "the window stands still while the picture is missing" [ "$(window_pixels)" = "$frozen" ]
boxes=$(error_boxes)
e2e_check "one error box after 20 failing ticks (got $boxes)" [ "$boxes" = 1 ]
mv "$E2E_PROGRAM_DIR/grafika.away" "$E2E_PROGRAM_DIR/grafika"
e2e_check "the window moves again once the folder is back" e2e_wait_for 3 bash -c "[ \"\$(import -window root -crop ${WIDTH}x${HEIGHT}+$LEFT+$TOP -depth 8 rgb:- | md5sum)\" != '$frozen' ]"
for box in $(box_ids); do e2e_close_box "$box"; done
e2e_check "the box closes" e2e_wait_for 5 no_box_open
sleep 1
e2e_check "no further box while the pictures are there" no_box_open
kill -TERM "$E2E_PID"
e2e_wait_program_exit 10
e2e_check "SIGTERM ends it with exit code 0 (got $E2E_EXIT_CODE)" [ "$E2E_EXIT_CODE" = 0 ]

# Each quit signal, with the window shown and with the dialog open over it.
for signal in TERM INT HUP; do
  start_and_show
  pid=$E2E_PID
  kill -"$signal" "$pid"
  e2e_wait_program_exit 10
  e2e_check "SIG$signal with the window shown: exit code 0 (got $E2E_EXIT_CODE)" [ "$E2E_EXIT_CODE" = 0 ]
  e2e_check "SIG$signal with the window shown: the icon is gone" e2e_wait_for 5 e2e_tray_empty
  e2e_check "SIG$signal with the window shown: set.dat untouched" \
    e2e_settings_untouched

  start_and_show
  pid=$E2E_PID
  xdotool mousemove $SETTINGS_X $SETTINGS_Y click 1
  e2e_check "Nastavenia opens the dialog" e2e_wait_for 5 dialog_shown
  sleep 0.3
  kill -"$signal" "$pid"
  e2e_wait_program_exit 10
  e2e_check "SIG$signal with the dialog open: exit code 0 (got $E2E_EXIT_CODE)" [ "$E2E_EXIT_CODE" = 0 ]
  e2e_check "SIG$signal with the dialog open: the icon is gone" e2e_wait_for 5 e2e_tray_empty
  e2e_check "SIG$signal with the dialog open: no window is left" e2e_wait_for 5 bash -c "! xdotool search --onlyvisible --name '^(Tovrel|Nastavenia)\$'"
  e2e_check "SIG$signal with the dialog open: set.dat untouched" \
    e2e_settings_untouched
  e2e_check "no temporary file is left" e2e_no_temp_file
done
e2e_log "all passed"
