# Sourced by the comparison scripts: each measured program runs in a display
# of its own with openbox and a trayer tray. The sourcing script sets work (its
# temporary folder), started (the processes it ends on exit) and fail.

# Waits up to $1 seconds for the command after it to succeed.
wait_for() {
  local limit=$1 t=0
  shift
  until "$@"; do
    sleep 0.05
    t=$((t + 1))
    [ $t -lt $((limit * 20)) ] || return 1
  done
}

# The tray's top-level window on display $1.
tray_panel() { DISPLAY=$1 xdotool search --classname '^panel$' 2>/dev/null | sed -n 1p; }

# Starts Xvfb, openbox and trayer (the options after NAME) for NAME; sets
# display_NAME, panel_NAME (the tray's window) and tray_pid_NAME, and logs every
# reparenting on the screen, stamped in microseconds, to reparent-NAME.log.
# On a loaded machine trayer now and then starts without ever making its
# window; such a start is ended and trayer started again, up to three times.
start_session() {
  local name=$1 fd_file=$work/display-$1 display panel="" tray_pid attempt
  shift
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$fd_file" >"$work/xvfb-$name.log" 2>&1 &
  started+=($!)
  wait_for 30 test -s "$fd_file" || fail "Xvfb did not start"
  display=:$(sed -n 1p "$fd_file")
  DISPLAY=$display openbox >"$work/openbox-$name.log" 2>&1 &
  started+=($!)
  wait_for 30 env DISPLAY="$display" sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q window' ||
    fail "openbox did not start"
  for attempt in 1 2 3; do
    DISPLAY=$display trayer "$@" >>"$work/trayer-$name.log" 2>&1 &
    tray_pid=$!
    started+=("$tray_pid")
    wait_for 20 sh -c "[ -n \"\$(DISPLAY=$display xdotool search --classname '^panel\$' 2>/dev/null)\" ]" &&
      panel=$(tray_panel "$display") && [ -n "$panel" ] && break
    kill "$tray_pid" 2>/dev/null || true
    echo "trayer for $name made no window within 20 s (attempt $attempt)" >&2
  done
  if [ -z "$panel" ]; then
    sed 's/^/  trayer: /' "$work/trayer-$name.log" >&2
    fail "trayer did not start"
  fi
  (DISPLAY=$display stdbuf -oL xev -root -event substructure | while IFS= read -r line; do
    case $line in
      ReparentNotify*) t=${EPOCHREALTIME/./} && IFS= read -r line && echo "$t $line" ;;
    esac
  done) >"$work/reparent-$name.log" 2>&1 &
  started+=($!)
  sleep 0.5
  printf -v "display_$name" %s "$display"
  printf -v "panel_$name" %s "$panel"
  printf -v "tray_pid_$name" %s "$tray_pid"
}
