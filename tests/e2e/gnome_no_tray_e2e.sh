#!/usr/bin/env bash
# The program under stock GNOME Shell on Wayland (headless, with XWayland, no
# AppIndicator extension: no tray of any kind). The window shows by itself
# after the grace period, at the bottom-right corner, and, as the one way in
# that has no Alt+Tab, overview or dash entry, it stays above other windows:
# another program's window opened over it and made active stays beneath it.
# GNOME lists none of the program's windows; "Koniec" ends it with exit code 0.
#   gnome_no_tray_e2e.sh /path/to/tovrel
source "$(dirname "$0")/harness.sh"
source "$(dirname "$0")/desktops.sh"
export LC_ALL=C.UTF-8
e2e_setup_gnome "$1" --no-tray

no_watcher() { e2e_bus_lacks org.kde.StatusNotifierWatcher; }

# Whether the meter window is drawn over the other window: the shell's
# stacking order of the two, bottom to top.
tovrel_on_top_of() {
  [ "$(e2e_gnome_eval "
    const wins = global.get_window_actors().map(a => a.meta_window)
      .filter(w => w.get_title() === 'Tovrel' || w.get_title() === '$1');
    global.display.sort_windows_by_stacking(wins).map(w => w.get_title()).join(',')")" = "$1,Tovrel" ]
}

e2e_check "no StatusNotifier host runs" no_watcher
e2e_start_program
e2e_check "the window shows by itself for lack of a tray" e2e_wait_until 30 e2e_main_shown
main=$(e2e_main_window)
e2e_check "the window stands still" e2e_wait_still "$main" 20
geometry=$(e2e_window_geometry "$main")
e2e_check "the window sits at the bottom-right corner (got $geometry)" [ "$geometry" = "851 476 173 262" ]
GNOME_VIEW=$(e2e_gnome_view "$E2E_PID")
e2e_check "GNOME lists the window nowhere: $GNOME_VIEW" python3 -c '
import json, sys
view = json.loads(sys.argv[1])
sys.exit(0 if view["windows"] and not view["tab"] and not view["taskbar"] and not view["apps"] else 1)' \
  "$GNOME_VIEW"

# Another program's window over the corner, made active as a click on it would.
xmessage -title tovrel-cover -geometry 600x500+400+250 cover >/dev/null 2>&1 &
E2E_DESKTOP_PIDS+=("$!")
e2e_check "another window opens over the corner" e2e_wait_until 20 e2e_window_shown '^tovrel-cover$'
e2e_gnome_activate tovrel-cover
e2e_check "and is active" e2e_wait_until 10 e2e_gnome_focus_is tovrel-cover
e2e_check "the window without a tray stays above it" e2e_wait_until 10 tovrel_on_top_of tovrel-cover
sleep 1
e2e_check "and stays so" tovrel_on_top_of tovrel-cover

e2e_gnome_click $((851 + 132)) $((476 + 212))  # Koniec
e2e_wait_program_exit 20
e2e_check "Koniec ends the program with exit code 0 (got $E2E_EXIT_CODE)" [ "$E2E_EXIT_CODE" = 0 ]
e2e_log "all passed"
