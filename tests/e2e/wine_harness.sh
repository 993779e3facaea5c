#!/usr/bin/env bash
# Helpers for the end-to-end tests of the Windows program under Wine, on top of
# harness.sh: a private X display with openbox and a tray host along the
# bottom, started before Wine so that Wine docks the icon there; a clone of the
# build's Wine prefix, so that this run's wineserver and explorer belong to this
# run's display; the Slovak locale, in which Wine's ANSI code page is 1250; a
# keymap that holds "č" before Wine reads it.
#
# Use:  source wine_harness.sh; wine_setup tovrel.exe window_probe.exe <build prefix> <wine-run.sh>
#       wine_start_program; ...
# With WINE_TRAY_LATER=1 set before wine_setup, no tray host is started; the
# test starts it with wine_start_tray when it will.
# Everything started here is stopped and the temporary folder removed on exit.

source "$(dirname "${BASH_SOURCE[0]}")/harness.sh"

WINE_PREFIX_CLONE=""  # this run's Wine prefix
WINE_LOCPATH=""       # where the Slovak locale was made, if the system has none
WINE_PROBE=""         # window_probe.exe
WINE_ENV=()           # the environment of every Wine command of this run
readonly WINE_TRAY_HEIGHT=32

wine_env() { "${WINE_ENV[@]}" "$@"; }

# The run's wineserver is ended, and with it every Wine process of the run,
# whatever the outcome; then the clone of the prefix goes.
wine_cleanup() {
  if [ -n "$WINE_PREFIX_CLONE" ] && [ -d "$WINE_PREFIX_CLONE" ]; then
    wine_env wineserver -k >/dev/null 2>&1 || true
    wine_env wineserver -w >/dev/null 2>&1 || true
    rm -rf "$WINE_PREFIX_CLONE"
  fi
  e2e_cleanup
}

# Wine reads the ANSI code page from the locale: sk_SK.UTF-8 gives 1250.
wine_locale() {
  locale -a 2>/dev/null | grep -qix 'sk_SK\.utf-\?8' && return 0
  WINE_LOCPATH="$E2E_TMP/locale"
  mkdir -p "$WINE_LOCPATH"
  localedef -i sk_SK -f UTF-8 "$WINE_LOCPATH/sk_SK.UTF-8" >/dev/null 2>&1 ||
    e2e_fail "cannot make the sk_SK.UTF-8 locale (package locales)"
}

# A clone of the build's prefix (made first by the build's Wine wrapper if
# need be). Hard links cost no copy of Wine's hundreds of megabytes of DLLs, so
# the clone lies beside the build's prefix, on its file system: the run's
# folder may be on another (a tmpfs /tmp), where a link fails. What Wine may
# write into is copied, so that nothing of this run reaches the build's prefix:
# the registry (which Wine writes in place when it has other links), the .ini
# files, the users' and the programs' data. Debian's Wine keeps the name of its
# server's folder in the prefix ("wineserver"): the clone gets its own.
wine_prefix() {
  local prefix wine_run=$2 data
  prefix=$(realpath -m "$1")  # Wine takes no relative prefix
  if [ ! -f "$prefix/.tovrel-ready" ]; then
    env -u DISPLAY sh "$wine_run" "$prefix" cmd /c exit >/dev/null 2>&1 ||
      e2e_fail "cannot make the Wine prefix $prefix"
  fi
  WINE_PREFIX_CLONE=$(mktemp -d "$prefix.run.XXXXXX") ||
    e2e_fail "cannot make a folder beside the Wine prefix $prefix"
  WINE_ENV=(env WINEPREFIX="$WINE_PREFIX_CLONE" WINEARCH=win64 WINEDEBUG=-all
    WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
    LANG=sk_SK.UTF-8 LC_ALL=sk_SK.UTF-8)
  [ -z "$WINE_LOCPATH" ] || WINE_ENV+=(LOCPATH="$WINE_LOCPATH")
  cp -al "$prefix/." "$WINE_PREFIX_CLONE/" 2>/dev/null || {
    rm -rf "$WINE_PREFIX_CLONE" && mkdir "$WINE_PREFIX_CLONE" &&
      cp -a "$prefix/." "$WINE_PREFIX_CLONE/" || e2e_fail "cannot copy the Wine prefix $prefix"
  }
  rm -f "$WINE_PREFIX_CLONE/wineserver"
  (cd "$prefix" && find . -maxdepth 3 -type f \( -name '*.reg' -o -name '*.ini' \) -print0 |
    xargs -0 -I{} cp --remove-destination {} "$WINE_PREFIX_CLONE/{}")
  for data in users ProgramData; do
    rm -rf "${WINE_PREFIX_CLONE:?}/drive_c/$data"
    [ ! -d "$prefix/drive_c/$data" ] || cp -a "$prefix/drive_c/$data" "$WINE_PREFIX_CLONE/drive_c/"
  done
  # Wine's own faces, "MS Sans Serif" among them, where Windows keeps its fonts;
  # Debian's Wine does not find them otherwise.
  if [ -d /usr/share/wine/fonts ]; then
    ln -sf /usr/share/wine/fonts/* "$WINE_PREFIX_CLONE/drive_c/windows/Fonts/"
  fi
}

e2e_work_area_bottom() { xprop -root _NET_WORKAREA | awk -F'[=,]' '{print $3 + $5}' | tr -d ' '; }
wine_strut_in_place() { [ "$(e2e_work_area_bottom)" = $((E2E_SCREEN_HEIGHT - WINE_TRAY_HEIGHT)) ]; }

# A tray host along the bottom, its strut taken from the work area. Its width is
# fixed: Wine does not follow a tray host that grows after Wine has seen it,
# and a press on an icon beyond the first width would miss it.
wine_start_tray() {
  e2e_run_tray trayer --edge bottom --align right --widthtype pixel --width 64 \
    --height "$WINE_TRAY_HEIGHT" --SetDockType true --SetPartialStrut true --transparent false \
    --tint 0x808080
  e2e_wait_for 30 wine_strut_in_place ||
    e2e_fail "the tray host's strut is not in the work area"
}

# Copies the program and its pictures into a folder whose name the code page
# 1250 holds but ASCII does not.
wine_copy_program() {
  local exe=$1
  E2E_PROGRAM_DIR="$E2E_TMP/Program Účty"
  mkdir -p "$E2E_PROGRAM_DIR"
  cp "$exe" "$E2E_PROGRAM_DIR/"
  [ -d "$(dirname "$exe")/grafika" ] || e2e_fail "no grafika beside $exe"
  cp -r "$(dirname "$exe")/grafika" "$E2E_PROGRAM_DIR/"
  E2E_PROGRAM="$E2E_PROGRAM_DIR/$(basename "$exe")"
}

# The program folder as the program sees it: Wine's drive Z: is the root.
wine_program_folder() { printf 'Z:%s\\' "$(printf '%s' "$E2E_PROGRAM_DIR" | tr / '\\')"; }

wine_setup() {
  local exe=$1 probe=$2 prefix=$3 wine_run=$4
  e2e_make_run_folder wine_cleanup
  wine_locale
  wine_prefix "$prefix" "$wine_run"
  e2e_start_display
  e2e_start_wm
  # The keymap must hold every character typed before Wine reads it. Wine gives
  # a key it does not know from its layouts no scan code and no character, so
  # "č" takes the place of a known key the tests never type ("`", left of "1").
  xmodmap -e "keycode 49 = ccaron Ccaron"
  [ "${WINE_TRAY_LATER:-0}" = 1 ] || wine_start_tray
  wine_copy_program "$exe"
  WINE_PROBE=$probe
  E2E_ICON_PRESS=wine_x_press
  E2E_DOUBLE_CLICK_READER=wine_double_click_ms
}

# Starts the copied program under Wine; E2E_PID is the program's process.
# A wineserver that is still winding down after the last program ended would
# take the new one in with a desktop that is going away: it is let go first.
wine_start_program() {
  wine_env wineserver -w >/dev/null 2>&1 || true
  (cd "$E2E_PROGRAM_DIR" && exec "${WINE_ENV[@]}" wine "$(basename "$E2E_PROGRAM")" \
    >>"$E2E_TMP/program.log" 2>&1) &
  E2E_PID=$!
}

# Waits for the program to end and sets E2E_EXIT_CODE (137 when it had to be
# killed after the timeout): wine_wait_program_exit [SECONDS]. It polls rather
# than keeping a watchdog in a background subshell: under Wine such a subshell
# was seen to run this script's exit trap, taking the X server down mid-test.
wine_wait_program_exit() {
  local tries=$((${1:-10} * 10))
  while [ "$tries" -gt 0 ] && kill -0 "$E2E_PID" 2>/dev/null; do
    sleep 0.1
    tries=$((tries - 1))
  done
  kill -KILL "$E2E_PID" 2>/dev/null || true
  E2E_EXIT_CODE=0
  wait "$E2E_PID" 2>/dev/null || E2E_EXIT_CODE=$?
  E2E_PID=""
}

# Runs window_probe.exe in this run's prefix: wine_probe box-texts CAPTION
wine_probe() { wine_env wine "$WINE_PROBE" "$@" 2>/dev/null | tr -d '\r'; }

# The visible windows named exactly so, in this case ("Tovrel" is the main
# window, "tovrel" an error box; xdotool's search ignores case): wine_windows NAME
wine_windows() {
  local id
  for id in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null); do
    [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$1" ] && echo "$id"
  done
  return 0
}
wine_window() { wine_windows "$1" | sed -n 1p; }

# The program's main window, and whether it is shown.
wine_main_window() { wine_window Tovrel; }
wine_main_shown() { [ -n "$(wine_main_window)" ]; }
wine_main_hidden() { ! wine_main_shown; }
# The settings dialog, and its three fields' texts as "price|watts|currency"
# (each field comes right after its label).
wine_dialog_shown() { [ -n "$(wine_window Nastavenia)" ]; }
wine_dialog_gone() { ! wine_dialog_shown; }
wine_dialog_fields() { wine_probe control-texts Nastavenia | sed -n '2p;4p;6p' | paste -sd'|'; }
wine_fields_are() { [ "$(wine_dialog_fields)" = "$1" ]; }
# Whether a window named so has the keyboard focus, so that keys typed next
# reach it: wine_focused NAME
wine_focused() {
  local window
  window=$(wine_window "$1")
  [ -n "$window" ] && e2e_holds "$window" "$(xdotool getwindowfocus)"
}
wine_dialog_focused() { wine_focused Nastavenia; }
wine_main_focused() { wine_focused Tovrel; }
# Checks the open dialog's client size and its place at the bottom-right
# corner: wine_check_dialog_placement WIDTH HEIGHT RIGHT_GAP BOTTOM_GAP MAX_FRAME.
# Its frame is Windows' own, as wide on the right as at the bottom: the
# client's right and bottom edges are that far inside the gaps.
wine_check_dialog_placement() {
  local dialog cx cy cw ch right bottom
  dialog=$(wine_window Nastavenia)
  e2e_wait_for 5 bash -c "xprop -id $dialog _NET_FRAME_EXTENTS | grep -q =" || true
  sleep 0.5
  read -r cx cy cw ch <<<"$(e2e_window_geometry "$dialog")"
  e2e_check "the dialog's client area is $1 x $2 (got ${cw}x$ch)" test "$cw $ch" = "$1 $2"
  right=$((E2E_SCREEN_WIDTH - $3 - cx - cw)) bottom=$((E2E_SCREEN_HEIGHT - $4 - cy - ch))
  e2e_check "the dialog is $3 pixels from the right edge and $4 above the bottom (frame $right, $bottom)" \
    test "$right" = "$bottom" -a "$right" -ge 0 -a "$right" -le "$5"
}
# Clicks at a point of the dialog's client area: wine_click_in_dialog X Y
wine_click_in_dialog() {
  local x y
  read -r x y _ <<<"$(e2e_window_geometry "$(wine_window Nastavenia)")"
  xdotool mousemove $((x + $1)) $((y + $2)) click 1
}

# Wine's double-click time: the prefix's DoubleClickSpeed, 500 ms where unset.
wine_double_click_ms() {
  local ms
  ms=$(awk -F'"' '/^\[Control Panel\\\\Mouse\]/ {in_mouse = 1; next} /^\[/ {in_mouse = 0}
    in_mouse && $2 == "DoubleClickSpeed" {print $4}' "$WINE_PREFIX_CLONE/user.reg" 2>/dev/null)
  [[ $ms =~ ^[0-9]+$ ]] || ms=500
  echo "$ms"
}

# A press as a person makes it on an icon of Wine's tray: the pointer comes
# onto the icon from elsewhere, then the button.
wine_x_press() {
  xdotool mousemove 512 300 sleep 0.1 mousemove "$1" "$2" sleep 0.1 click --repeat "$4" --delay 80 "$3"
}

# Presses the icon once it is in the tray, the button 1 unless given, a
# double-click time after the last press on it: wine_press_icon [BUTTON]
wine_press_icon() {
  local pos
  e2e_wait_for 10 e2e_tray_has_icon || true
  pos=$(e2e_tray_icon_centre)
  [ -n "$pos" ] || e2e_fail "no icon in the tray"
  # shellcheck disable=SC2086
  e2e_press_icon_at $pos "${1:-1}"
}

# True when every managed window but the tray host stays out of the taskbar.
wine_no_taskbar_window() {
  local id
  for id in $(xprop -root _NET_CLIENT_LIST | sed 's/.*#//; s/,/ /g'); do
    [ "$((id))" = "$(($(e2e_tray_window)))" ] && continue
    xprop -id "$id" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR || return 1
  done
}

# The managed windows besides the tray host.
wine_client_count() {
  local id count=0
  for id in $(xprop -root _NET_CLIENT_LIST | sed 's/.*#//; s/,/ /g'); do
    [ "$((id))" = "$(($(e2e_tray_window)))" ] || count=$((count + 1))
  done
  echo "$count"
}
