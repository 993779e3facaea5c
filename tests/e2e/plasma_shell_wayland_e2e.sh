#!/usr/bin/env bash
# The program on Qt's Wayland platform under KWin, which offers KDE's
# plasma-shell protocol: the main window sits at its corner of the screen and
# KWin keeps it out of the taskbar and the window switcher; after hiding and
# showing again (a new surface) it still does; so does the settings dialog.
#   plasma_shell_wayland_e2e.sh /path/to/tovrel
source "$(dirname "$0")/harness.sh"
source "$(dirname "$0")/kwin_wayland.sh"
source "$(dirname "$0")/desktops.sh"
e2e_setup_kwin_wayland "$1"

# The main window: 173 x 262 at the bottom-right corner of the 1024 x 768
# screen, 30 px above the bottom edge (no panel here). The dialog: 240 x 98
# under KWin's title bar, its frame's right and bottom edges 30 and 60 px from
# the screen's.
readonly MAIN="Tovrel|true|true|851,476,173,262"
readonly DIALOG="Nastavenia|true|true|754,*,240,*"

# KWin's view of the program's windows, one a line:
#   "caption|skipSwitcher|skipTaskbar|x,y,width,height"
kwin_windows() {
  cat >"$E2E_TMP/windows.js" <<EOS
workspace.clientList().forEach(function (c) {
  if (c.pid === $E2E_PID) {
    var g = c.frameGeometry;
    print(c.caption + "|" + c.skipSwitcher + "|" + c.skipTaskbar + "|" + g.x + "," + g.y + "," + g.width + "," + g.height);
  }
});
EOS
  e2e_kwin_script "$E2E_TMP/windows.js" | sort
}
# KWin's view matches the lines given (glob patterns).
windows_are() {
  local got want
  got=$(kwin_windows | tr '\n' ' ')
  want=$(printf '%s\n' "$@" | sort | tr '\n' ' ')
  # shellcheck disable=SC2053
  [[ "$got" == $want ]]
}
# Waits for KWin's view to match, then checks it.
expect_windows() {
  local what=$1
  shift
  e2e_wait_until 90 windows_are "$@" || true
  e2e_check "$what (got: $(kwin_windows | tr '\n' ' '))" windows_are "$@"
}

# Settings on file: the dialog's "OK" takes them as they are.
e2e_write_settings
# Without a tray the program shows its window after a few seconds.
(cd "$E2E_PROGRAM_DIR" && exec env QT_QPA_PLATFORM=wayland "$E2E_PROGRAM" >"$E2E_TMP/program.log" 2>&1) &
E2E_PID=$!
expect_windows "KWin shows the main window at the corner, out of the taskbar and switcher" "$MAIN"

# "Nastavenia" opens the dialog; Qt makes a new surface each time it is shown.
for round in 1 2; do
  e2e_host_click $((851 + 43)) $((476 + 212))
  expect_windows "the dialog (showing $round) is at its corner, out of the taskbar and switcher" \
    "$MAIN" "$DIALOG"
  IFS=, read -r _ top _ height <<<"$(kwin_windows | sed -n 's/^Nastavenia|[^|]*|[^|]*|//p')"
  e2e_check "its frame's bottom is 60 px above the screen's (got $((top + height)))" \
    [ $((top + height)) = 708 ]
  # "OK", 197 x 77 into the dialog's client area, below KWin's title bar.
  e2e_host_click $((754 + 197)) $((top + height - 98 + 77))
  expect_windows "\"OK\" closed the dialog (showing $round)" "$MAIN"
done
