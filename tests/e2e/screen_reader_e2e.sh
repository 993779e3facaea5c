#!/usr/bin/env bash
# What a screen reader finds of the program, read through AT-SPI (pyatspi) on
# a private session bus and accessibility bus: the main window's buttons by
# their captions, its displays by what they count, no nameless picture; the
# settings dialog's fields by their labels. First with the screen reader on
# before the program starts, then with one that is turned on after the
# program has started (Orca started after log-in), which must find it too.
#   screen_reader_e2e.sh /path/to/tovrel
source "$(dirname "$0")/harness.sh"
command -v /usr/bin/python3 >/dev/null && /usr/bin/python3 -c 'import pyatspi' 2>/dev/null || {
  echo "python3-pyatspi is not installed (scripts/install-deps.sh)" >&2
  exit 77
}
[ -x /usr/libexec/at-spi-bus-launcher ] || { echo "at-spi2-core is not installed" >&2; exit 77; }
e2e_setup "$1"
e2e_private_home
e2e_start_session_bus
readonly TREE="$(dirname "$0")/accessible_tree.py"

# Turns a flag of the accessibility bus on, as a screen reader does when it starts.
a11y_flag_on() {
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.freedesktop.DBus.Properties.Set string:org.a11y.Status "string:$1" variant:boolean:true \
    >/dev/null
}
tree() { timeout 60 /usr/bin/python3 "$TREE" tovrel 2>>"$E2E_TMP/tree.log"; }
# The tree is read whole before it is searched: a grep -q that ends at its
# match would break the reader's pipe, and under pipefail fail the check.
tree_has() {
  local found
  found=$(tree) && grep -qxF "$1" <<<"$found"
}
# Whether the main window's subtree, or the dialog's, is as expected; the
# tree read last is kept for the log. A bridge that is still publishing the
# window shows a part of it for a moment.
main_tree_is() {
  main_tree=$(tree | awk -v main="filler: 'Tovrel'" '/^[^ ]/ { inside = ($0 == main) } inside')
  [ "$main_tree" = "$1" ]
}
dialog_tree_is() {
  dialog_tree=$(tree | awk -v dialog="dialog: 'Nastavenia'" '/^[^ ]/ { inside = ($0 == dialog) } inside')
  [ "$dialog_tree" = "$1" ]
}

readonly MAIN_WINDOW="filler: 'Tovrel'
  push button: 'Skryť'
  push button: 'Koniec'
  push button: 'Nastavenia'
  text: 'Čas od spustenia systému (ms)'
  text: 'Spotrebovaná energia'
  text: 'Cena spotrebovanej energie'"
readonly DIALOG="dialog: 'Nastavenia'
  label: 'Jednotkova cena 1kWatt / 1Hodinu:'
  text: 'Jednotkova cena 1kWatt / 1Hodinu:'
  label: 'Celkový súčet spotrebičov vo Watt:'
  text: 'Celkový súčet spotrebičov vo Watt:'
  label: 'Mena:'
  text: 'Mena:'
  push button: 'OK'"

# The accessibility bus comes up (its launcher sets the X root window's
# AT_SPI_BUS, as at a log-in), with no screen reader yet.
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
  >/dev/null || e2e_fail "the accessibility bus did not start"
# Its registry runs before any program, as on a desktop.
tree >/dev/null

for when in after before; do
  if [ $when = before ]; then a11y_flag_on ScreenReaderEnabled; fi
  e2e_start_program
  e2e_wait_for 10 e2e_tray_has_icon || e2e_fail "no icon in the tray"
  e2e_show_by_icon || e2e_fail "the window did not show"
  if [ $when = after ]; then
    sleep 1 # the program has settled without a screen reader
    a11y_flag_on ScreenReaderEnabled
  fi
  e2e_check "a screen reader turned on $when the start finds the main window" \
    e2e_wait_for 20 tree_has "filler: 'Tovrel'"
  main_tree=""
  e2e_wait_for 20 main_tree_is "$MAIN_WINDOW" || true
  e2e_log "the main window as a screen reader finds it:"$'\n'"$main_tree"
  e2e_check "its controls are named, the picture left out" [ "$main_tree" = "$MAIN_WINDOW" ]

  e2e_press_in_main 43 212 # "Nastavenia"
  e2e_wait_for 10 e2e_dialog_shown || e2e_fail "the settings dialog did not open"
  e2e_check "the dialog is found" e2e_wait_for 20 tree_has "dialog: 'Nastavenia'"
  dialog_tree=""
  e2e_wait_for 20 dialog_tree_is "$DIALOG" || true
  e2e_log "the dialog as a screen reader finds it:"$'\n'"$dialog_tree"
  e2e_check "each field is named by its label" [ "$dialog_tree" = "$DIALOG" ]
  kill -TERM "$E2E_PID"
  e2e_wait_program_exit 10
done
e2e_log "all passed"
