#!/usr/bin/env bash
# The main window under the colour schemes a user may choose, over a desktop of
# one known colour: Qt's own light palette, and through qt6ct's palette a dark
# scheme ("darker", as qt6ct ships it) and two high-contrast ones (white faces
# with black text, and black faces with white text). In each, with the counter,
# the energy and then the cost reached by Tab (a display reached so selects its
# text), no pixel of the desktop may show inside a button or a display, and the
# text of every display that is not selected must stand out from its face by a
# contrast of at least 4.5:1.
#   colour_schemes_e2e.sh /path/to/tovrel
# Prints one line per scheme: the desktop's pixels inside each control (the
# most seen over the three focused displays) and each display's contrast.
source "$(dirname "$0")/harness.sh"
command -v qt6ct >/dev/null || { echo "qt6ct is not installed (scripts/install-deps.sh)" >&2; exit 77; }
e2e_setup "$1"
e2e_private_home

readonly DESKTOP="18,171,52" # #12ab34, a colour that no scheme below uses
xsetroot -solid '#12ab34'

# The controls in the window: name x y width height. A button's outermost two
# pixels are its rounded frame and the window's white around it; a display is
# counted whole, its one-pixel border too.
readonly CONTROLS="Skryť 7 232 161 21
Koniec 97 202 71 21
Nastavenia 7 202 72 21
counter 5 105 166 26
energy 5 135 166 26
cost 5 165 166 26"

# qt6ct's colour schemes: the 21 colours of each group in the order of Qt's
# palette roles (window text, button, light, midlight, dark, mid, text, bright
# text, button text, base, window, shadow, highlight, highlighted text, link,
# visited link, alternate base, no role, tool-tip base, tool-tip text,
# placeholder text).
scheme_file() {
  local name=$1 colours=$2 file="$E2E_TMP/$1.conf"
  printf '[ColorScheme]\nactive_colors=%s\ndisabled_colors=%s\ninactive_colors=%s\n' \
    "$colours" "$colours" "$colours" >"$file"
  echo "$file"
}
high_white=$(scheme_file high-contrast-white "#ff000000, #ffffffff, #ffffffff, #ffffffff, \
#ff000000, #ff808080, #ff000000, #ff000000, #ff000000, #ffffffff, #ffffffff, #ff000000, #ff37006e, \
#ffffffff, #ff00009f, #ff00009f, #ffffffff, #ff000000, #ffffffff, #ff000000, #ff808080")
high_black=$(scheme_file high-contrast-black "#ffffffff, #ff000000, #ffffffff, #ff000000, \
#ffffffff, #ff808080, #ffffffff, #ffffffff, #ffffffff, #ff000000, #ff000000, #ffffffff, #ff1aebff, \
#ff000000, #ffffff00, #ff00ff00, #ff000000, #ff000000, #ff000000, #ffffffff, #ff808080")

# The program's settings under qt6ct: a scheme file, or none for Qt's own palette.
use_scheme() {
  mkdir -p "$XDG_CONFIG_HOME/qt6ct"
  if [ -z "$1" ]; then
    printf '[Appearance]\ncustom_palette=false\nstyle=Fusion\n' >"$XDG_CONFIG_HOME/qt6ct/qt6ct.conf"
  else
    printf '[Appearance]\ncustom_palette=true\ncolor_scheme_path=%s\nstyle=Fusion\n' "$1" \
      >"$XDG_CONFIG_HOME/qt6ct/qt6ct.conf"
  fi
}

# The pixels of a rectangle of the screen, one "r,g,b" a line: pixels X Y W H
pixels() {
  import -window root -crop "${3}x$4+$1+$2" -depth 8 txt:- 2>/dev/null |
    awk 'NR > 1 { c = $2; gsub(/[()]/, "", c); split(c, v, ","); print v[1] "," v[2] "," v[3] }'
}

# How many pixels of the desktop's colour a rectangle holds: desktop_pixels X Y W H
desktop_pixels() { pixels "$@" | grep -cx "$DESKTOP" || true; }

# The contrast, times 100, between a rectangle's most frequent colour (the
# face) and the colour that stands out most from it (the text):
# text_contrast X Y W H
text_contrast() {
  pixels "$@" | awk -F, '
    function lin(c) { c /= 255; return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ^ 2.4 }
    function lum(r, g, b) { return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b) }
    { n[$0]++ }
    END {
      for (c in n) if (n[c] > most) { most = n[c]; face = c }
      split(face, f, ","); lf = lum(f[1], f[2], f[3]); best = 1
      for (c in n) {
        split(c, t, ","); lt = lum(t[1], t[2], t[3])
        r = (lt > lf) ? (lt + 0.05) / (lf + 0.05) : (lf + 0.05) / (lt + 0.05)
        if (r > best) best = r
      }
      printf "%d\n", best * 100
    }'
}

# The colours that cover at least 40 pixels of a rectangle: main_colours X Y W H
main_colours() { pixels "$@" | sort | uniq -c | awk '$1 >= 40 {print $2}'; }
# Whether a rectangle has taken a main colour that it did not have before:
#   new_main_colour "COLOURS BEFORE" X Y W H
new_main_colour() {
  [ -n "$(comm -13 <(sort <<<"$1") <(main_colours "${@:2}" | sort))" ]
}

# Whether the counter shows its reading (text of another colour than its face).
counter_shows() {
  local x y
  read -r x y _ <<<"$(e2e_window_geometry "$(e2e_main_window)")"
  [ "$(text_contrast $((x + 7)) $((y + 107)) 162 22)" -gt 150 ]
}

failures=""
for scheme in "Qt's light palette:" "darker:/usr/share/qt6ct/colors/darker.conf" \
  "high contrast, white:$high_white" "high contrast, black:$high_black"; do
  name=${scheme%%:*} file=${scheme#*:}
  use_scheme "$file"
  QT_QPA_PLATFORMTHEME=qt6ct e2e_start_program
  e2e_wait_for 10 e2e_tray_has_icon || e2e_fail "$name: no icon in the tray"
  e2e_show_by_icon || e2e_fail "$name: the window did not show"
  main=$(e2e_main_window)
  e2e_wait_still "$main" || e2e_fail "$name: the window does not stand still"
  e2e_wait_focus "$main" || e2e_fail "$name: the window did not get the keyboard focus"
  e2e_wait_for 10 counter_shows || e2e_fail "$name: the counter shows no reading"
  read -r wx wy _ <<<"$(e2e_window_geometry "$main")"
  declare -A most=() low=()
  # "Skryť" has the focus; three Tabs reach the counter, then the energy and the cost.
  xdotool key Tab Tab
  for focused in counter energy cost; do
    # Tab selects the display's text: it is drawn on the scheme's highlight, a
    # colour that the display did not show before, in the same paint that
    # takes the selection off the display before it. The counter's text
    # changes at every tick, which takes its selection away again at once;
    # the energy and the cost (0 W here) keep theirs.
    read -r _ x y w h <<<"$(grep "^$focused " <<<"$CONTROLS")"
    before=$(main_colours $((wx + x)) $((wy + y)) "$w" "$h")
    xdotool key Tab
    if [ "$focused" != counter ]; then
      e2e_wait_for 10 new_main_colour "$before" $((wx + x)) $((wy + y)) "$w" "$h" ||
        e2e_fail "$name: the $focused's selection is not drawn"
    fi
    while read -r control x y w h; do
      seen=$(desktop_pixels $((wx + x)) $((wy + y)) "$w" "$h")
      [ "${most[$control]:--1}" -ge "$seen" ] || most[$control]=$seen
    done <<<"$CONTROLS"
    # The displays not focused show their text unselected.
    while read -r control x y w h; do
      case $control in counter | energy | cost) ;; *) continue ;; esac
      [ "$control" != "$focused" ] || continue
      contrast=$(text_contrast $((wx + x + 2)) $((wy + y + 2)) $((w - 4)) $((h - 4)))
      [ "${low[$control]:-9999}" -le "$contrast" ] || low[$control]=$contrast
    done <<<"$CONTROLS"
  done
  line="$name: desktop pixels"
  for control in Skryť Koniec Nastavenia counter energy cost; do
    line+=" $control ${most[$control]}"
    [ "${most[$control]}" = 0 ] || failures+="$name: $control lets ${most[$control]} pixels of the desktop through; "
  done
  line+="; text contrast"
  for control in counter energy cost; do
    line+=" $control $(awk -v c="${low[$control]}" 'BEGIN { printf "%.2f", c / 100 }')"
    [ "${low[$control]}" -ge 450 ] || failures+="$name: the $control's text has a contrast of ${low[$control]}/100; "
  done
  e2e_log "$line"
  unset most low
  kill -TERM "$E2E_PID"
  e2e_wait_program_exit 10
done
e2e_check "no desktop inside a control and readable displays in every scheme ($failures)" \
  [ -z "$failures" ]
e2e_log "all passed"
