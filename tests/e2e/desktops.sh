# Full desktops for the end-to-end tests, sourced after harness.sh:
#   e2e_setup_plasma EXE [--no-panel]
#                          KWin on X11 with plasmashell (its panel, tray and
#                          StatusNotifier host), on the private Xvfb
#   e2e_setup_gnome EXE [--no-tray]
#                          GNOME Shell headless on Wayland, with XWayland and,
#                          unless --no-tray, the AppIndicator extension
# Each runs on a private session bus with private XDG folders; everything it
# starts ends with the run (harness.sh's cleanup, then this file's). A desktop
# that is not installed, or cannot start on this machine at all, ends the test
# with 77 and the reason; one that starts but misbehaves fails it.

E2E_DESKTOP_PIDS=()  # what this file started itself, besides harness.sh's
E2E_SYSTEM_BUS_PID=""

e2e_skip() {
  echo "[e2e] SKIP: $*" >&2
  exit 77
}

# What the session bus started (kglobalaccel, kactivitymanagerd, dconf, the
# portals...): its children, ended by their ids before the bus ends.
e2e_desktop_cleanup() {
  local pid child
  if [ -n "$E2E_BUS_PID" ]; then
    for child in $(ps -o pid= --ppid "$E2E_BUS_PID" 2>/dev/null); do E2E_DESKTOP_PIDS+=("$child"); done
  fi
  for ((i = ${#E2E_DESKTOP_PIDS[@]} - 1; i >= 0; i--)); do
    pid=${E2E_DESKTOP_PIDS[i]}
    e2e_running "$pid" || continue
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 30); do e2e_running "$pid" || break; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null || true
  done
  if [ -n "$E2E_SYSTEM_BUS_PID" ]; then kill "$E2E_SYSTEM_BUS_PID" 2>/dev/null || true; fi
  e2e_cleanup
}

# Waits until a command succeeds, for at most the seconds given whatever the
# command's own time (e2e_wait_for counts tries, which a command that takes a
# second itself, as a call into the shell under load does, stretches tenfold):
#   e2e_wait_until SECONDS COMMAND...
e2e_wait_until() {
  local deadline=$((SECONDS + $1))
  shift
  while :; do
    if "$@" >/dev/null 2>&1; then return 0; fi
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.2
  done
}

e2e_need() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null 2>&1 || [ -x "$tool" ] || e2e_skip "$tool is not installed"
  done
}

# Private folders and the variables a desktop session has; the bus started
# after this passes them to every service it starts.
e2e_desktop_environment() {
  e2e_make_run_folder e2e_desktop_cleanup
  e2e_private_home
  unset SESSION_MANAGER WAYLAND_DISPLAY
  export NO_AT_BRIDGE=1
}

# --- KDE Plasma on X11 --------------------------------------------------------

readonly E2E_KACTIVITYMANAGERD=/usr/lib/x86_64-linux-gnu/libexec/kactivitymanagerd

# The major version of the Plasma installed (5, 6), from plasmashell itself
# (on the minimal platform: Plasma 6's crashes on the offscreen one).
e2e_plasma_version() {
  KDE_DEBUG=1 QT_QPA_PLATFORM=minimal plasmashell --version 2>/dev/null | sed -n 's/^plasmashell \([0-9]*\)\..*/\1/p'
}

# The variables a log-in to the Plasma installed gives its programs: the
# display manager's for the session, and those startplasma sets. Plasma's
# services go by KDE_SESSION_VERSION: kded6 loads no module (the tray's
# StatusNotifierWatcher among them) for a session that says 5.
#   e2e_plasma_session_environment x11|wayland
E2E_PLASMA_VERSION=""
e2e_plasma_session_environment() {
  E2E_PLASMA_VERSION=$(e2e_plasma_version)
  [ -n "$E2E_PLASMA_VERSION" ] || e2e_skip "plasmashell --version names no version"
  export XDG_SESSION_TYPE=$1 XDG_CURRENT_DESKTOP=KDE XDG_SESSION_DESKTOP=KDE DESKTOP_SESSION=plasma \
    KDE_FULL_SESSION=true KDE_SESSION_VERSION=$E2E_PLASMA_VERSION KDE_SESSION_UID=$(id -u) \
    KDE_APPLICATIONS_AS_SCOPE=1 QT_AUTO_SCREEN_SCALE_FACTOR=0
  [ "$E2E_PLASMA_VERSION" -lt 6 ] || export XDG_MENU_PREFIX=plasma-
  # The name of the session's file: Plasma 5's plasma and plasmawayland,
  # Plasma 6's plasmax11 and plasma.
  case "$1$E2E_PLASMA_VERSION" in
  wayland5) DESKTOP_SESSION=plasmawayland ;;
  x116) DESKTOP_SESSION=plasmax11 ;;
  esac
  e2e_log "a Plasma $E2E_PLASMA_VERSION session on $1"
}

# Runs a KWin script (JavaScript) and prints what it print()s, one line each:
#   e2e_kwin_script FILE
# KWin's print() goes to its own log (the kwin_scripting category is switched
# on for it); each run's lines carry a mark of their own, also when it runs in
# a subshell ($(...)), whose count of runs goes no further than the subshell.
E2E_KWIN_SCRIPT_RUNS=0
e2e_kwin_script() {
  local file=$1 mark id path lines
  E2E_KWIN_SCRIPT_RUNS=$((E2E_KWIN_SCRIPT_RUNS + 1))
  mark="tovrel_run_${BASHPID}_${RANDOM}_${E2E_KWIN_SCRIPT_RUNS}_"
  path="$E2E_TMP/kwin-script-$mark.js"
  { echo "print('$mark begin');"; cat "$file"; echo "print('$mark end');"; } >"$path"
  id=$(dbus-send --session --print-reply --dest=org.kde.KWin /Scripting \
    org.kde.kwin.Scripting.loadScript "string:$path" "string:$mark" 2>/dev/null |
    sed -n 's/^ *int32 //p')
  [ -n "$id" ] && [ "$id" -ge 0 ] || return 1
  dbus-send --session --print-reply --dest=org.kde.KWin "/Scripting/Script$id" \
    org.kde.kwin.Script.run >/dev/null 2>&1 ||
    dbus-send --session --print-reply --dest=org.kde.KWin "/$id" org.kde.kwin.Script.run \
      >/dev/null 2>&1 || return 1
  e2e_wait_for 20 grep -q "$mark end" "$E2E_TMP/kwin.log" || return 1
  lines=$(sed -n "/$mark begin/,/$mark end/p" "$E2E_TMP/kwin.log" | grep -v "$mark" |
    sed 's/^[^:]*js: //')
  dbus-send --session --print-reply --dest=org.kde.KWin /Scripting \
    org.kde.kwin.Scripting.unloadScript "string:$mark" >/dev/null 2>&1 || true
  printf '%s\n' "$lines"
}

# JavaScript for KWin's list of windows and its active window, in KWin 5's
# scripting (clientList, activeClient) and KWin 6's (windowList, activeWindow).
readonly E2E_KWIN_WINDOWS='(workspace.windowList ? workspace.windowList() : workspace.clientList())'
# The client area of window c, KWin's frame left out: KWin 6's clientGeometry,
# or KWin 5's bufferGeometry, which is that of a Wayland window's surface.
readonly E2E_KWIN_CLIENT_AREA='(c.clientGeometry || c.bufferGeometry)'
readonly E2E_KWIN_ACTIVE='(workspace.activeWindow !== undefined ? workspace.activeWindow : workspace.activeClient)'

# KWin's view of a process's windows, one a line:
#   "caption|skipSwitcher|skipTaskbar|windowType"   e2e_kwin_clients PID
e2e_kwin_clients() {
  cat >"$E2E_TMP/clients.js" <<EOF
$E2E_KWIN_WINDOWS.forEach(function (c) {
  if (c.pid === $1) print(c.caption + "|" + c.skipSwitcher + "|" + c.skipTaskbar + "|" + c.windowType);
});
EOF
  e2e_kwin_script "$E2E_TMP/clients.js"
}

e2e_kwin_up() { e2e_bus_has org.kde.KWin && e2e_wm_running; }

# The panel's window (a dock along the bottom edge) and its geometry.
e2e_plasma_panel_geometry() {
  local id
  for id in $(xprop -root _NET_CLIENT_LIST 2>/dev/null | grep -o '0x[0-9a-f]*'); do
    if xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_DOCK &&
      xprop -id "$id" WM_CLASS 2>/dev/null | grep -q plasmashell; then
      e2e_window_geometry "$id"
      return 0
    fi
  done
  return 1
}
e2e_plasma_up() {
  local geometry
  geometry=$(e2e_plasma_panel_geometry) || return 1
  [ "$(cut -d' ' -f3 <<<"$geometry")" -ge 200 ] && e2e_bus_has org.kde.StatusNotifierWatcher
}

# Whether a program holds the X tray of the first screen (the selection's owner).
e2e_x_tray_owned() {
  /usr/bin/python3 -c 'import sys; from Xlib import display; d = display.Display()
owner = d.get_selection_owner(d.intern_atom("_NET_SYSTEM_TRAY_S0"))
sys.exit(0 if getattr(owner, "id", owner) else 1)' 2>/dev/null
}

e2e_start_kwin() {
  e2e_start_until_up kwin 60 e2e_kwin_up env QT_LOGGING_RULES="kwin_scripting.debug=true" kwin_x11
  E2E_DESKTOP_PIDS+=("$E2E_STARTED_PID")
}

e2e_start_plasmashell() {
  e2e_start_until_up plasmashell 90 e2e_plasma_up plasmashell --no-respawn
  E2E_DESKTOP_PIDS+=("$E2E_STARTED_PID")
}

# KWin, kactivitymanagerd and plasmashell with its default panel (a bar
# along the bottom with the system tray) on the private Xvfb; with --no-panel
# plasmashell is left for the test to start (e2e_start_plasmashell).
e2e_setup_plasma() {
  local exe=$1 panel=${2:-}
  e2e_need kwin_x11 plasmashell "$E2E_KACTIVITYMANAGERD" dbus-launch Xvfb
  e2e_desktop_environment
  e2e_plasma_session_environment x11
  e2e_start_display
  # The session's variables (DISPLAY among them) are exported before the bus
  # starts, so that what it starts (kglobalaccel) finds its session.
  e2e_start_session_bus
  e2e_start_kwin
  "$E2E_KACTIVITYMANAGERD" >>"$E2E_TMP/kactivitymanagerd.log" 2>&1 &
  E2E_DESKTOP_PIDS+=("$!")
  e2e_wait_for 30 e2e_bus_has org.kde.ActivityManager || e2e_fail "kactivitymanagerd did not start"
  # The log-in starts it first of all (autostart phase 0): it holds the X
  # tray (XEmbed) and hands its icons on to the StatusNotifier watcher.
  if command -v xembedsniproxy >/dev/null; then
    xembedsniproxy >>"$E2E_TMP/xembedsniproxy.log" 2>&1 &
    E2E_DESKTOP_PIDS+=("$!")
    e2e_wait_for 30 e2e_x_tray_owned || e2e_fail "xembedsniproxy did not take the X tray"
  fi
  [ "$panel" = --no-panel ] || e2e_start_plasmashell
  e2e_copy_program "$exe"
}

# --- GNOME Shell on Wayland ---------------------------------------------------

readonly E2E_APPINDICATOR_UUID=ubuntu-appindicators@ubuntu.com
E2E_GNOME_SCALE=""  # GNOME's display scale (2: 200 %), as the user sets it; its own choice unless set
readonly E2E_GNOME_PROBE_UUID=tovrel-test-probe@tovrel.invalid

# Evaluates JavaScript in GNOME Shell and prints the value: a string as it
# is, anything else as JSON. Fails when the code throws.
#   e2e_gnome_eval CODE
e2e_gnome_eval() {
  gdbus call --session --dest org.gnome.Shell --object-path /org/gnome/Shell \
    --method org.gnome.Shell.Eval "$1" 2>/dev/null | python3 -c '
import ast, json, sys
reply = sys.stdin.read().strip()
ok, _, value = reply.partition(", ")
if ok != "(true": sys.exit(1)
value = json.loads(ast.literal_eval(value[:-1]))
print(value if isinstance(value, str) else json.dumps(value))'
}

# The installed shell's major version (43, 48...).
e2e_gnome_version() { gnome-shell --version | grep -o '[0-9][0-9]*' | sed -n 1p; }

# An extension of the test's own, enabled with the others: it switches on the
# shell's unsafe mode, in which org.gnome.Shell.Eval answers, so that the test
# can ask the shell what it lists and drive its pointer. It lists the installed
# shell's version (the shell loads no extension that does not), and is written
# in the form that version loads: an ES module from GNOME 45 on, the init()
# script before.
e2e_install_gnome_probe() {
  local dir="$XDG_DATA_HOME/gnome-shell/extensions/$E2E_GNOME_PROBE_UUID" version
  version=$(e2e_gnome_version)
  [ -n "$version" ] || e2e_fail "gnome-shell --version names no version"
  mkdir -p "$dir"
  cat >"$dir/metadata.json" <<EOF
{"uuid": "$E2E_GNOME_PROBE_UUID", "name": "Test probe", "description": "Test probe",
 "shell-version": ["$version"]}
EOF
  if [ "$version" -ge 45 ]; then
    cat >"$dir/extension.js" <<'EOF'
import { Extension } from 'resource:///org/gnome/shell/extensions/extension.js';

export default class TestProbe extends Extension {
  enable() { global.context.unsafe_mode = true; }
  disable() { global.context.unsafe_mode = false; }
}
EOF
  else
    cat >"$dir/extension.js" <<'EOF'
/* exported init */
function init() {
  return {
    enable() { global.context.unsafe_mode = true; },
    disable() { global.context.unsafe_mode = false; },
  };
}
EOF
  fi
}

# Started, out of the overview it opens with, and with XWayland's display named.
e2e_gnome_up() {
  [ "$(e2e_gnome_eval 'if (Main.overview.visible) Main.overview.hide();
    !Main.layoutManager._startingUp && !Main.overview.visible && !Main.overview.animationInProgress')" = true ] &&
    [ -n "$(e2e_gnome_x_display)" ]
}

# XWayland's display, from the shell's log.
e2e_gnome_x_display() {
  sed -n 's/.*Using public X11 display \(:[0-9]*\).*/\1/p' "$E2E_TMP/gnome-shell.log" | tail -n1
}

e2e_start_gnome_shell() {
  local attempt pid
  for attempt in 1 2 3; do
    : >"$E2E_TMP/gnome-shell.log"
    gnome-shell --headless --wayland --virtual-monitor "${E2E_SCREEN_WIDTH}x${E2E_SCREEN_HEIGHT}" \
      >>"$E2E_TMP/gnome-shell.log" 2>&1 &
    pid=$!
    E2E_DESKTOP_PIDS+=("$pid")
    if e2e_wait_until 90 e2e_bus_has org.gnome.Shell && e2e_wait_until 90 e2e_gnome_up; then return 0; fi
    e2e_log "GNOME Shell did not come up (attempt $attempt); starting it again"
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 100); do e2e_running "$pid" || break; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  e2e_fail "GNOME Shell did not start (gnome-shell.log)"
}

# A system bus of the run's own: with /run/systemd/seats there and no system
# bus, the shell's login-manager code crashes.
e2e_start_system_bus() {
  cat >"$E2E_TMP/system-bus.conf" <<EOF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:path=$E2E_TMP/system_bus_socket</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
EOF
  dbus-daemon --config-file="$E2E_TMP/system-bus.conf" --nofork --nopidfile \
    >"$E2E_TMP/system-bus.log" 2>&1 &
  E2E_SYSTEM_BUS_PID=$!
  export DBUS_SYSTEM_BUS_ADDRESS="unix:path=$E2E_TMP/system_bus_socket"
  e2e_wait_for 30 test -S "$E2E_TMP/system_bus_socket" || e2e_fail "the private system bus did not start"
}

# GNOME Shell headless on Wayland with XWayland, the AppIndicator extension
# (unless --no-tray) and the test's probe; DISPLAY is XWayland's afterwards,
# and WAYLAND_DISPLAY the shell's.
e2e_setup_gnome() {
  local exe=$1 tray=${2:-} extensions
  e2e_need gnome-shell Xwayland gdbus gsettings dbus-launch
  [ "$tray" = --no-tray ] || [ -d "/usr/share/gnome-shell/extensions/$E2E_APPINDICATOR_UUID" ] ||
    e2e_skip "the AppIndicator extension (gnome-shell-extension-appindicator) is not installed"
  e2e_desktop_environment
  export XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=GNOME DESKTOP_SESSION=gnome \
    XDG_SESSION_DESKTOP=gnome
  unset DISPLAY
  # The folder of X's sockets, as the system's tmpfiles make it at boot:
  # Mutter 48 starts no XWayland without it (Xvfb and older Mutters make it).
  # shellcheck disable=SC2174 # /tmp is there: the mode is for the last folder only
  mkdir -p -m 1777 /tmp/.X11-unix
  e2e_start_system_bus
  e2e_start_session_bus
  e2e_install_gnome_probe
  extensions="['$E2E_GNOME_PROBE_UUID']"
  [ "$tray" = --no-tray ] || extensions="['$E2E_APPINDICATOR_UUID', '$E2E_GNOME_PROBE_UUID']"
  gsettings set org.gnome.shell disable-user-extensions false
  gsettings set org.gnome.shell enabled-extensions "$extensions"
  gsettings set org.gnome.shell welcome-dialog-last-shown-version '999'
  # No animations: a window's place is final once it is mapped.
  gsettings set org.gnome.desktop.interface enable-animations false
  # The display scale, which Mutter takes for its monitor and the settings
  # daemon for XWayland's clients (Xft.dpi).
  [ -z "$E2E_GNOME_SCALE" ] || gsettings set org.gnome.desktop.interface scaling-factor "$E2E_GNOME_SCALE"
  e2e_start_gnome_shell
  export DISPLAY WAYLAND_DISPLAY=wayland-0
  DISPLAY=$(e2e_gnome_x_display)
  # XWayland lets in only clients with the cookie that the shell made.
  XAUTHORITY=$(find "$XDG_RUNTIME_DIR" -maxdepth 1 -name '.mutter-Xwaylandauth.*' | sed -n 1p)
  export XAUTHORITY
  e2e_wait_for 30 xprop -root _NET_SUPPORTING_WM_CHECK || e2e_fail "XWayland on $DISPLAY does not answer"
  e2e_log "GNOME Shell on $WAYLAND_DISPLAY, XWayland on $DISPLAY"
  # The AppIndicator extension counts double clicks by the shell's own time.
  E2E_ICON_PRESS=e2e_gnome_click E2E_DOUBLE_CLICK_READER=e2e_gnome_double_click_ms
  e2e_copy_program "$exe"
}

e2e_gnome_double_click_ms() {
  local ms
  ms=$(gsettings get org.gnome.desktop.peripherals.mouse double-click 2>/dev/null | grep -o '[0-9]*$')
  [[ $ms =~ ^[0-9]+$ ]] || ms=400
  echo "$ms"
}

# The pointer of the shell, through a virtual input device of its own (the
# device that org.gnome.Mutter.RemoteDesktop hands out): a move (e2e_gnome_move)
# and the button pressed and released.
#   e2e_gnome_click X Y [BUTTON] [COUNT]     (X Y of the stage: e2e_gnome_stage_point)
e2e_gnome_pointer() {
  e2e_gnome_eval "$(e2e_gnome_device_js pointer POINTER_DEVICE) $1; true" >/dev/null
}

# JavaScript that makes a virtual input device of the shell's own, once, and
# names it: e2e_gnome_device_js NAME POINTER_DEVICE|KEYBOARD_DEVICE
e2e_gnome_device_js() {
  echo "const { Clutter, GLib } = imports.gi;
    if (!global._tovrel_$1)
      global._tovrel_$1 = Clutter.get_default_backend().get_default_seat()
        .create_virtual_device(Clutter.InputDeviceType.$2);
    const $1 = global._tovrel_$1;"
}

# Whether the shell's pointer, at X Y of the stage, is over an X window: the
# window actor that the shell picks there (input shapes honoured) is an X11 one.
e2e_gnome_x_window_at() {
  [ "$(e2e_gnome_eval "
    const { Clutter, Meta } = imports.gi;
    let actor = global.stage.get_actor_at_pos(Clutter.PickMode.REACTIVE, $1, $2);
    while (actor && !(actor instanceof Meta.WindowActor)) actor = actor.get_parent();
    String(!!actor && actor.meta_window.get_client_type() === Meta.WindowClientType.X11)")" = true ]
}

# Whether XWayland's pointer is at X Y (within a pixel): e2e_x_pointer_at X Y
e2e_x_pointer_at() {
  local at
  at=$(xdotool getmouselocation 2>/dev/null) || return 1
  [[ $at =~ ^x:([0-9]+)\ y:([0-9]+) ]] || return 1
  local dx=$((BASH_REMATCH[1] - $1)) dy=$((BASH_REMATCH[2] - $2))
  [ "${dx#-}" -le 1 ] && [ "${dy#-}" -le 1 ]
}

# The shell's stage and XWayland's screen, in their own pixels: "X_WIDTH STAGE_WIDTH".
# They differ where XWayland scales itself (GNOME 48 at 200 %: X has device
# pixels, the stage logical ones).
e2e_gnome_widths() {
  echo "$(xdpyinfo | awk '/dimensions:/ {split($2, size, "x"); print size[1]}')" \
    "$(e2e_gnome_eval 'String(global.stage.width)')"
}

# A point of XWayland's screen as a point of the shell's stage ("X Y", maybe
# with halves): e2e_gnome_stage_point X Y
e2e_gnome_stage_point() {
  local widths
  widths=$(e2e_gnome_widths)
  awk -v x="$1" -v y="$2" -v widths="$widths" \
    'BEGIN {split(widths, w, " "); printf "%g %g\n", x * w[2] / w[1], y * w[2] / w[1]}'
}

# Moves the pointer to X Y of the stage as a hand does, in small steps.
# XWayland takes the pointer's place from a move within its window, not from
# the entry into it (and the shell folds moves of one frame together), so a
# jump alone leaves X's pointer where it was and a press goes there. Over an X
# window the hand moves on a pixel and back until X's pointer is there.
e2e_gnome_move() {
  local x=$1 y=$2 x_point
  e2e_gnome_pointer "pointer.notify_absolute_motion(GLib.get_monotonic_time(), $x, $y)"
  if e2e_gnome_x_window_at "$x" "$y"; then
    x_point=$(awk -v x="$x" -v y="$y" -v widths="$(e2e_gnome_widths)" \
      'BEGIN {split(widths, w, " "); printf "%d %d\n", x * w[1] / w[2] + 0.5, y * w[1] / w[2] + 0.5}')
    # shellcheck disable=SC2086 # "X Y"
    e2e_wait_until 20 e2e_gnome_step_until_x_pointer_at "$x" "$y" $x_point ||
      e2e_fail "XWayland's pointer did not come to $x_point (at $(xdotool getmouselocation))"
  else
    # Over the shell or a Wayland window: the pointer's entry there has no
    # state to wait for outside the shell.
    sleep 0.3
  fi
}
e2e_gnome_step_until_x_pointer_at() {
  e2e_x_pointer_at "$3" "$4" && return
  e2e_gnome_pointer "pointer.notify_absolute_motion(GLib.get_monotonic_time(), $1 - 1, $2)"
  sleep 0.1
  e2e_gnome_pointer "pointer.notify_absolute_motion(GLib.get_monotonic_time(), $1, $2)"
  sleep 0.1
  e2e_x_pointer_at "$3" "$4"
}

e2e_gnome_click() {
  local x=$1 y=$2 button=${3:-1} count=${4:-1}
  e2e_gnome_move "$x" "$y"
  if [ "$count" = 1 ]; then
    # Held a moment, as a hand holds it.
    e2e_gnome_pointer "pointer.notify_button(GLib.get_monotonic_time(), $button, Clutter.ButtonState.PRESSED)"
    sleep 0.15
    e2e_gnome_pointer "pointer.notify_button(GLib.get_monotonic_time(), $button, Clutter.ButtonState.RELEASED)"
    return
  fi
  e2e_gnome_pointer "
    for (let i = 0; i < $count; i++) {
      pointer.notify_button(GLib.get_monotonic_time(), $button, Clutter.ButtonState.PRESSED);
      pointer.notify_button(GLib.get_monotonic_time(), $button, Clutter.ButtonState.RELEASED);
    }"
}

# GNOME Shell's own lists, for the windows of a process: "tab" (Alt+Tab and
# the window switcher: the display's tab list as they filter it), "taskbar" (windows without
# skip-taskbar: the overview and the dash count these), "apps" (running apps
# with a window of the process: the dash and the app switcher), "focusApp"
# (the app the top bar names), "windows" (all its windows, title|type).
#   e2e_gnome_view PID  -> one JSON object
e2e_gnome_view() {
  e2e_gnome_eval "
    const { Meta, Shell } = imports.gi;
    const pid = $1;
    const mine = global.get_window_actors().map(a => a.meta_window).filter(w => w.get_pid() === pid);
    // What Alt+Tab and the window switcher offer (ui/altTab.js getWindows).
    const tab = global.display.get_tab_list(Meta.TabList.NORMAL_ALL, null)
      .map(w => w.is_attached_dialog() ? w.get_transient_for() : w)
      .filter((w, i, a) => !w.skip_taskbar && a.indexOf(w) === i && w.get_pid() === pid);
    const apps = Shell.AppSystem.get_default().get_running()
      .filter(a => a.get_windows().some(w => w.get_pid() === pid));
    const focus = Shell.WindowTracker.get_default().focus_app;
    JSON.stringify({
      windows: mine.map(w => w.get_title() + '|' + w.get_window_type()),
      tab: tab.map(w => w.get_title()),
      taskbar: mine.filter(w => !w.is_skip_taskbar()).map(w => w.get_title()),
      apps: apps.map(a => a.get_name()),
      focusApp: focus ? focus.get_name() : null,
      focus: global.display.focus_window ? global.display.focus_window.get_title() : null,
    })"
}

# The program's StatusNotifier icon in the top bar: "x y width height".
e2e_gnome_indicator_geometry() {
  e2e_gnome_eval "
    const icon = Object.values(Main.panel.statusArea)
      .find(i => i._indicator && i._indicator.busName && i.visible && i.get_stage());
    if (!icon) throw new Error('none');
    const [x, y] = icon.get_transformed_position(); const [w, h] = icon.get_transformed_size();
    [x, y, w, h].map(Math.round).join(' ')"
}

# Whether the indicator's menu is open.
e2e_gnome_indicator_menu_open() {
  [ "$(e2e_gnome_eval "Object.values(Main.panel.statusArea)
    .some(i => i._indicator && i.menu && i.menu.isOpen)")" = true ]
}

# Activates a window by its title, as a click on it would: e2e_gnome_activate TITLE
e2e_gnome_activate() {
  e2e_gnome_eval "const w = global.get_window_actors().map(a => a.meta_window)
    .find(w => w.get_title() === '$1'); w.activate(global.get_current_time()); true" >/dev/null
}

# Closes a window by its title, as its close button does: e2e_gnome_close TITLE
e2e_gnome_close() {
  e2e_gnome_eval "const w = global.get_window_actors().map(a => a.meta_window)
    .find(w => w.get_title() === '$1'); w.delete(global.get_current_time()); true" >/dev/null
}

e2e_gnome_focus_is() {
  [ "$(e2e_gnome_eval "global.display.focus_window ? global.display.focus_window.get_title() : ''")" = "$1" ]
}

# A shot of the whole screen as the shell draws it, in PNG, without the
# pointer: e2e_gnome_screenshot PATH
e2e_gnome_screenshot() {
  rm -f "$1" "$1.done"
  e2e_gnome_eval "
    const { Gio, GLib, Shell } = imports.gi;
    const stream = Gio.File.new_for_path('$1').replace(null, false, Gio.FileCreateFlags.NONE, null);
    new Shell.Screenshot().screenshot(false, stream, (shooter, result) => {
      try { shooter.screenshot_finish(result); } finally {
        stream.close(null);
        GLib.file_set_contents('$1.done', '');
      }
    });
    true" >/dev/null || return 1
  e2e_wait_until 20 test -e "$1.done"
}

# Keys pressed and released through a virtual keyboard of the shell's own,
# as from a real keyboard: each argument a key name (End, Home, BackSpace) or
# shift+NAME, or with --text the characters of a text.
#   e2e_gnome_keys End shift+Home BackSpace;  e2e_gnome_keys --text 0.5
e2e_gnome_keys() {
  local keys=() key
  if [ "$1" = --text ]; then
    keys=("$(python3 -c 'import json, sys; print(json.dumps(list(sys.argv[1])))' "$2")")
    keys=("Array.from($keys).map(c => [null, Clutter.unicode_to_keysym(c.codePointAt(0))])")
  else
    for key in "$@"; do
      if [[ $key == shift+* ]]; then
        keys+=("[Clutter.KEY_Shift_L, Clutter.KEY_${key#shift+}]")
      else
        keys+=("[null, Clutter.KEY_$key]")
      fi
    done
    keys=("[$(IFS=,; echo "${keys[*]}")]")
  fi
  e2e_gnome_eval "
    $(e2e_gnome_device_js keyboard KEYBOARD_DEVICE)
    const tap = (keyval, state) => keyboard.notify_keyval(GLib.get_monotonic_time(), keyval, state);
    for (const [modifier, keyval] of ${keys[0]}) {
      if (modifier) tap(modifier, Clutter.KeyState.PRESSED);
      tap(keyval, Clutter.KeyState.PRESSED);
      tap(keyval, Clutter.KeyState.RELEASED);
      if (modifier) tap(modifier, Clutter.KeyState.RELEASED);
    }
    true" >/dev/null
}
