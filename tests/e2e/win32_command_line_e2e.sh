#!/usr/bin/env bash
# The Windows program's command line under Wine: /?, --help and --version
# answer in a message box and end with 0 once it is closed, an unknown option
# shows the usage after its name and ends with 2; none of them adds the tray
# icon or shows the main window.
#   win32_command_line_e2e.sh tovrel.exe window_probe.exe <build's Wine prefix> <cmake/wine-run.sh> <version>
source "$(dirname "$0")/wine_harness.sh"
wine_setup "$1" "$2" "$3" "$4"
readonly VERSION=$5

# Starts the copied program with arguments; E2E_PID is its process.
start_with() {
  wine_env wineserver -w >/dev/null 2>&1 || true
  (cd "$E2E_PROGRAM_DIR" && exec "${WINE_ENV[@]}" wine "$(basename "$E2E_PROGRAM")" "$@" \
    >>"$E2E_TMP/program.log" 2>&1) &
  E2E_PID=$!
}
box_shown() { [ -n "$(wine_window tovrel)" ]; }
# The box's text, its lines joined by "|".
box_text() { wine_probe box-texts tovrel | paste -sd'|'; }

for case in "/?|Usage: tovrel.exe|0" "--help|Usage: tovrel.exe|0" "--version|Tovrel $VERSION|0" \
  "--bogus|tovrel: unknown option '--bogus'|2"; do
  IFS='|' read -r argument first code <<<"$case"
  start_with "$argument"
  e2e_check "$argument: a box comes up" e2e_wait_for 60 box_shown
  text=$(box_text)
  e2e_log "$argument: the box reads: $text"
  e2e_check "$argument: the box begins with \"$first\" (got \"$text\")" \
    test "${text#"$first"}" != "$text"
  e2e_check "$argument: no icon in the tray" \
    e2e_not e2e_tray_has_icon
  e2e_check "$argument: no main window" e2e_not wine_main_shown
  xdotool windowactivate --sync "$(wine_window tovrel)" key Return 2>/dev/null || true
  wine_wait_program_exit 30
  e2e_check "$argument: the program ends with $code once the box is closed (got $E2E_EXIT_CODE)" \
    test "$E2E_EXIT_CODE" = "$code"
done
