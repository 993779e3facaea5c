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

# KWin's view of the program's windows, one a line: whether it keeps each out
# of the switcher and the taskbar, the right and bottom edges of its frame
# (KWin's title bar and borders included) and the size of its client area:
#   "caption|skipSwitcher|skipTaskbar|right,bottom,width,height"
# The main window: 173 x 262 at the bottom-right corner of the 1024 x 768
# screen, 30 px above the bottom edge (no panel here). The dialog: 240 x 98
# within KWin's frame, whose right and bottom edges are 30 and 60 px from the
# screen's.
readonly MAIN="Tovrel|true|true|1024,738,173,262"
readonly DIALOG="Nastavenia|true|true|994,708,240,98"
kwin_windows() {
  cat >"$E2E_TMP/windows.js" <<EOS
$E2E_KWIN_WINDOWS.forEach(function (c) {
  if (c.pid === $E2E_PID) {
    var f = c.frameGeometry, g = $E2E_KWIN_CLIENT_AREA;
    print(c.caption + "|" + c.skipSwitcher + "|" + c.skipTaskbar + "|" + (f.x + f.width) + "," +
      (f.y + f.height) + "," + g.width + "," + g.height);
  }
});
EOS
  e2e_kwin_script "$E2E_TMP/windows.js" | sort
}
# KWin's view is the lines given.
windows_are() { [ "$(kwin_windows | tr '\n' ' ')" = "$(printf '%s\n' "$@" | sort | tr '\n' ' ')" ]; }
# "x y" of a point of the dialog's client area, on the screen.
dialog_at() {
  cat >"$E2E_TMP/dialog.js" <<EOS
$E2E_KWIN_WINDOWS.forEach(function (c) {
  if (c.pid === $E2E_PID && c.caption === "Nastavenia") print($E2E_KWIN_CLIENT_AREA.x + " " + $E2E_KWIN_CLIENT_AREA.y);
});
EOS
  read -r x y <<<"$(e2e_kwin_script "$E2E_TMP/dialog.js")"
  echo $((x + $1)) $((y + $2))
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
  e2e_host_click $((1024 - 173 + 43)) $((738 - 262 + 212))
  expect_windows "the dialog (showing $round) is at its corner, above the screen's bottom by 60 px, \
out of the taskbar and switcher" "$MAIN" "$DIALOG"
  # "OK", 197 x 77 into the dialog's client area.
  # shellcheck disable=SC2046
  e2e_host_click $(dialog_at 197 77)
  expect_windows "\"OK\" closed the dialog (showing $round)" "$MAIN"
done
