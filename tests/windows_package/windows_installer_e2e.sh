#!/usr/bin/env bash
# The Windows installer under Wine, as a user and one who deploys it meet it,
# in its own X server with openbox and a tray host along the bottom:
# - silent (/S): the program folder under %LOCALAPPDATA%\Programs\Tovrel, the
#   Start-menu shortcut, the log-on start and the "Apps" entry in the registry
#   ("Apps" itself is no part of Wine: its values are read instead);
# - the program started from the shortcut, its settings saved through the dialog;
# - a newer installer over it, silent, while it runs: it ends (exit code 0),
#   set.dat stays, the entry has the new version;
# - the uninstaller with its pages, the program running: the settings kept
#   when the question is answered by Enter (no), the rest gone;
# - the installer with its pages pressed through, the log-on start unticked,
#   the program started by the last page; a silent uninstall keeps set.dat;
# - the uninstaller with its pages once more, the question answered yes: the
#   folder gone too.
# Both installers are made here from the build's script and program folder,
# the second with the next version number.
#   windows_installer_e2e.sh <makensis> <tovrel.nsi> <cmake> <build folder> <version>
#                            <window_probe.exe> <build's Wine prefix> <cmake/wine-run.sh>
source "$(dirname "$0")/../e2e/wine_harness.sh"
makensis=$1 script=$2 cmake=$3 build=$4 version=$5
WINE_PROBE=$6
prefix=$7 wine_run=$8

e2e_make_run_folder wine_cleanup
wine_locale
wine_prefix "$prefix" "$wine_run"
e2e_start_display
e2e_start_wm
wine_start_tray
E2E_ICON_PRESS=wine_x_press
E2E_DOUBLE_CLICK_READER=wine_double_click_ms

e2e_log "the installers of $version and of the next version"
"$cmake" --install "$build" --prefix "$E2E_TMP/stage" --strip >"$E2E_TMP/stage.log" 2>&1 ||
  e2e_fail "cmake --install failed: $(cat "$E2E_TMP/stage.log")"
IFS=. read -r major minor patch <<<"$version"
newer="$major.$minor.$((patch + 1))"
make_installer() {
  "$makensis" -V2 -INPUTCHARSET UTF8 "-DSTAGE=$E2E_TMP/stage" "-DVERSION=$1" \
    "-DOUTFILE=$E2E_TMP/setup-$1.exe" "$script" >"$E2E_TMP/makensis-$1.log" 2>&1 ||
    e2e_fail "makensis failed: $(cat "$E2E_TMP/makensis-$1.log")"
}
make_installer "$version"
make_installer "$newer"

# Where the user's folders are in this prefix.
windows_folder() { wine_env wine cmd /c echo "%$1%" 2>/dev/null | tr -d '\r'; }
unix_path() { wine_env winepath -u "$1" 2>/dev/null; }
readonly WIN_DIR="$(windows_folder LOCALAPPDATA)\\Programs\\Tovrel"
readonly WIN_EXE="$WIN_DIR\\tovrel.exe"
readonly WIN_LINK="$(windows_folder APPDATA)\\Microsoft\\Windows\\Start Menu\\Programs\\Tovrel.lnk"
DIR=$(unix_path "$WIN_DIR")
LINK=$(unix_path "$WIN_LINK")
readonly DIR LINK SETTINGS="$DIR/set.dat"
readonly UNINSTALL_KEY='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tovrel'
readonly RUN_KEY='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'
e2e_log "the program's folder: $WIN_DIR ($DIR)"

# A value as "wine reg query" gives it (REG_DWORD as 0x...): reg_value KEY NAME
reg_value() {
  wine_env wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' |
    sed -nE "s/^ +$2 +REG_[A-Z_]+ +//p"
}
# The "Apps" entry, all its values read at once into ENTRY, one "NAME TYPE
# DATA" a line. The key's own line heads what reg.exe lists; without it the
# read failed (a Wine program can fail to start while the wineserver ends)
# and is made again, for at most 30 seconds.
read_entry() {
  local end=$((SECONDS + 30))
  until ENTRY=$(wine_env wine reg query "$UNINSTALL_KEY" 2>/dev/null </dev/null | tr -d '\r') &&
    grep -qiF "${UNINSTALL_KEY#HKCU\\}" <<<"$ENTRY"; do
    [ "$SECONDS" -lt "$end" ] || return 1
    sleep 0.5
  done
}
# A value of the entry last read: entry_value NAME
entry_value() { sed -nE "s/^ +$1 +REG_[A-Z_]+ +//p" <<<"$ENTRY"; }
reg_key_exists() { wine_env wine reg query "$1" >/dev/null 2>&1; }
# Waits until a command succeeds, by the clock: each try of one that runs a
# Wine program takes a while. probe_wait_for SECONDS COMMAND...
probe_wait_for() {
  local end=$((SECONDS + $1))
  shift
  until "$@" >/dev/null 2>&1; do
    [ "$SECONDS" -lt "$end" ] || return 1
    sleep 0.2
  done
}
# Runs an installer or uninstaller without a window: silent FILE [ARGUMENTS]
silent() { wine_env wine "$@" /S </dev/null >>"$E2E_TMP/setup.log" 2>&1; }
# A silent installation, done when the installer's process has ended: wine
# returns with its exit, and no process of it is left (Wine names a process by
# its Windows path). install_silently VERSION WHAT
installer_running() { pgrep -f 'setup-[0-9.]+\.exe' >/dev/null; }
install_silently() {
  silent "$E2E_TMP/setup-$1.exe" || e2e_fail "$2 failed ($?)"
  e2e_check "the installer has ended" e2e_wait_for 30 e2e_not installer_running
}

# A running Tovrel of the installed folder (Wine names the process by its
# Windows path), and the uninstaller, which runs from a copy in %TEMP%.
installed_running() { pgrep -f 'Programs\\Tovrel\\tovrel\.exe' >/dev/null; }
uninstaller_running() { pgrep -f '~nsu' >/dev/null; }
uninstaller_ended() { ! uninstaller_running; }

installed_files() { (cd "$DIR" 2>/dev/null && find . -type f | sort); }
readonly PROGRAM_FILES='./README.txt
./grafika/cajg2.bmp
./grafika/cajg3.bmp
./grafika/cajg4.bmp
./tovrel.exe
./uninstall.exe'

# What every installation leaves: the files, the shortcut, the "Apps" entry
# with the version given: check_installed VERSION
check_installed() {
  local size
  e2e_check "the program folder holds the program (got $(installed_files | tr '\n' ' '))" \
    test "$(installed_files | grep -v '^./set.dat$')" = "$PROGRAM_FILES"
  e2e_check "tovrel.exe is the stripped program of the build" \
    cmp -s "$E2E_TMP/stage/tovrel.exe" "$DIR/tovrel.exe"
  e2e_check "the Start-menu shortcut is there" test -s "$LINK"
  e2e_check "the shortcut leads to the installed tovrel.exe" \
    bash -c "iconv -f UTF-16LE -t UTF-8 <'$LINK' 2>/dev/null | tr -d '\0' | grep -qF '$WIN_EXE' ||
      grep -qaF '$WIN_EXE' '$LINK'"
  # The installer has ended: its entry is read once, whole.
  read_entry || e2e_fail "no \"Apps\" entry (reg query gave: $ENTRY)"
  e2e_log "the \"Apps\" entry: $(tr -s ' ' <<<"$ENTRY" | paste -sd'|')"
  e2e_check "DisplayName is Tovrel" test "$(entry_value DisplayName)" = Tovrel
  e2e_check "DisplayVersion is $1 (got $(entry_value DisplayVersion))" \
    test "$(entry_value DisplayVersion)" = "$1"
  e2e_check "DisplayIcon is the program's icon" \
    test "$(entry_value DisplayIcon)" = "$WIN_EXE,0"
  e2e_check "Publisher is set" test -n "$(entry_value Publisher)"
  e2e_check "InstallLocation is the program's folder" \
    test "$(entry_value InstallLocation)" = "$WIN_DIR"
  e2e_check "UninstallString runs uninstall.exe" \
    test "$(entry_value UninstallString)" = "\"$WIN_DIR\\uninstall.exe\""
  e2e_check "QuietUninstallString runs it with /S" \
    test "$(entry_value QuietUninstallString)" = "\"$WIN_DIR\\uninstall.exe\" /S"
  e2e_check "NoModify and NoRepair are 1 (got $(entry_value NoModify) $(entry_value NoRepair))" \
    test "$(entry_value NoModify) $(entry_value NoRepair)" = "0x1 0x1"
  # The size in KiB that "Apps" shows: the folder's, each file rounded up.
  size=$(find "$DIR" -type f -printf '%s\n' | awk '{k += int(($1 + 1023) / 1024)} END {print k}')
  e2e_check "EstimatedSize is the folder's $size KiB (got $(entry_value EstimatedSize))" \
    test "$(($(entry_value EstimatedSize)))" -ge $((size - 8)) -a \
    "$(($(entry_value EstimatedSize)))" -le $((size + 8))
}
starts_at_log_on() { [ "$(reg_value "$RUN_KEY" Tovrel)" = "\"$WIN_EXE\"" ]; }
no_log_on_start() { [ -z "$(reg_value "$RUN_KEY" Tovrel)" ]; }
# What an uninstallation leaves: at most set.dat, kept: check_uninstalled KEPT
check_uninstalled() {
  if [ "$1" = kept ]; then
    e2e_check "only set.dat is left in the folder (got $(installed_files | tr '\n' ' '))" \
      test "$(installed_files)" = ./set.dat
    e2e_check "set.dat is the one saved" test "$(md5sum <"$SETTINGS")" = "$settings_sum"
  else
    e2e_check "the program folder is gone" test ! -e "$DIR"
  fi
  e2e_check "no grafika folder is left" test ! -e "$DIR/grafika"
  e2e_check "the shortcut is gone" test ! -e "$LINK"
  e2e_check "the \"Apps\" entry is gone" e2e_not reg_key_exists "$UNINSTALL_KEY"
  e2e_check "the log-on start is gone" no_log_on_start
}

e2e_log "silent installation"
install_silently "$version" "the silent installation"
check_installed "$version"
e2e_check "Tovrel starts at log-on, the installer's default" starts_at_log_on
e2e_check "no set.dat before the first save" test ! -e "$SETTINGS"

e2e_log "the program from the Start-menu shortcut; its settings saved through the dialog"
wine_env wineserver -w >/dev/null 2>&1 || true
(exec "${WINE_ENV[@]}" wine start "$WIN_LINK" >>"$E2E_TMP/program.log" 2>&1) &
e2e_check "the shortcut starts the installed program: its icon is in the tray" \
  e2e_wait_for 60 e2e_tray_has_icon
e2e_check "it runs from the installed folder" installed_running
# The shell hands out no process of what a shortcut started (Wine 10's
# "start /wait" returns at once): a watcher holds the program and ends with
# its exit code, which wine_wait_program_exit reads.
(exec "${WINE_ENV[@]}" wine "$WINE_PROBE" exit-code tovrel.exe >"$E2E_TMP/watcher.log" 2>&1) &
E2E_PID=$!
e2e_check "a watcher holds the running program" \
  e2e_wait_for 30 grep -qx waiting "$E2E_TMP/watcher.log"
# The main window above the 32-pixel tray host, as in win32_e2e.sh.
readonly LEFT=851 TOP=474
wine_press_icon 1
e2e_check "a press on the icon shows the window" e2e_wait_for 20 wine_main_shown
xdotool mousemove $((LEFT + 80)) $((TOP + 118)) click 1
e2e_wait_for 10 wine_main_focused || e2e_fail "the window did not get the keyboard focus"
sleep 0.3
xdotool key --delay 100 Tab Tab Return
e2e_check "Nastavenia opens the dialog" e2e_wait_for 10 wine_dialog_shown
e2e_wait_for 10 wine_dialog_focused || e2e_fail "the dialog did not get the keyboard focus"
# Each field's text is selected when it gets the focus: typing replaces it.
xdotool type --delay 60 '2'
xdotool key --delay 60 Tab
xdotool type --delay 60 '100'
xdotool key --delay 60 Tab
xdotool type --delay 60 'EUR'
probe_wait_for 10 wine_fields_are "2|100|EUR" || true
e2e_check "the fields hold what was typed (got $(wine_dialog_fields))" wine_fields_are "2|100|EUR"
wine_click_in_dialog $((160 + 37)) $((65 + 12))  # OK
e2e_check "OK closes the dialog" e2e_wait_for 10 wine_dialog_gone
settings_saved() {
  printf ' 2.00000000000000E+0000\r\n 1.00000000000000E+0002\r\nEUR\r\n' >"$E2E_TMP/expected"
  cmp -s "$E2E_TMP/expected" "$SETTINGS"
}
e2e_check "set.dat beside the installed tovrel.exe holds them" e2e_wait_for 5 settings_saved
settings_sum=$(md5sum <"$SETTINGS")

e2e_log "the newer installer, silent, over the running program"
install_silently "$newer" "the silent installation over it"
wine_wait_program_exit 30 && code=$E2E_EXIT_CODE
e2e_check "the running program ended with exit code 0 (got $code)" test "$code" = 0
e2e_check "its icon is gone from the tray" e2e_wait_for 10 e2e_tray_empty
check_installed "$newer"
e2e_check "set.dat is kept" test "$(md5sum <"$SETTINGS")" = "$settings_sum"
e2e_check "the log-on start chosen before is kept" starts_at_log_on

# The visible windows whose title starts with the wizard's caption (NSIS
# gives the wizard a space after it, its message boxes none), by title.
wizard_titles() {
  local id
  for id in $(xdotool search --onlyvisible --name "^$1" 2>/dev/null); do
    xdotool getwindowname "$id" 2>/dev/null || true
  done | sort -u
}
# The texts of the wizard's window and of its page, one a line.
wizard_texts() {
  local title
  wizard_titles "$1" | while IFS= read -r title; do wine_probe all-texts "$title"; done
}
wizard_says() { wizard_texts "$1" | grep -qF "$2"; }
# Whether the wizard or its message box has the keyboard focus.
wizard_focused() { [[ "$(xdotool getwindowfocus getwindowname 2>/dev/null)" == "$1"* ]]; }
focus_wizard() {
  local id
  wizard_focused "$1" && return 0
  id=$(xdotool search --onlyvisible --name "^$1" 2>/dev/null | tail -1)
  [ -z "$id" ] || xdotool windowactivate "$id" 2>/dev/null || true
  e2e_wait_for 10 wizard_focused "$1" || e2e_fail "the window \"$1\" has no keyboard focus"
}
# The question of the uninstaller's message box, and the box with the focus.
settings_question() { wine_probe box-texts "$UNINSTALL_CAPTION" | grep -q 'set.dat'; }
box_focused() { [ "$(xdotool getwindowfocus getwindowname 2>/dev/null)" = "$UNINSTALL_CAPTION" ]; }
focus_box() {
  box_focused && return 0
  xdotool windowactivate "$(wine_window "$UNINSTALL_CAPTION")" 2>/dev/null || true
  e2e_wait_for 10 box_focused || e2e_fail "the uninstaller's question has no keyboard focus"
}
# NSIS's own texts in the language the wizard runs in (Slovak, the locale's).
readonly LANGUAGE_FILE="$(dirname "$(readlink -f "$makensis")")/../share/nsis/Contrib/Language files/Slovak"
nsis_text() {
  { tr -d '\r' <"$LANGUAGE_FILE.nsh" | sed -n "s/^ *\${LangFileString} $1 \"\(.*\)\"$/\1/p"
    tr -d '\r' <"$LANGUAGE_FILE.nlf" | sed -n "/^# \\^$1$/{n;p;}"; } |
    sed 's/\$(^NameDA)/Tovrel/g; s/\$(^Name)/Tovrel/g; s/&//g' | sed -n 1p
}

e2e_log "the uninstaller with its pages, the program running; Enter keeps the settings"
E2E_PROGRAM_DIR=$DIR E2E_PROGRAM="$DIR/tovrel.exe"
wine_start_program
e2e_check "the installed program runs again" e2e_wait_for 60 e2e_tray_has_icon
(exec "${WINE_ENV[@]}" wine "$DIR/uninstall.exe" >>"$E2E_TMP/setup.log" 2>&1) &
UNINSTALL_CAPTION=$(nsis_text UninstallCaption)
e2e_log "the uninstaller's caption: $UNINSTALL_CAPTION"
e2e_check "the uninstaller shows its confirmation page" \
  probe_wait_for 60 wizard_says "$UNINSTALL_CAPTION" "$(nsis_text MUI_UNTEXT_CONFIRM_TITLE)"
focus_wizard "$UNINSTALL_CAPTION"
xdotool key Return
e2e_check "it asks whether to remove the settings" probe_wait_for 60 settings_question
wine_wait_program_exit 10 && code=$E2E_EXIT_CODE
e2e_check "the running program ended first, with exit code 0 (got $code)" test "$code" = 0
focus_box
xdotool key Return
e2e_check "the last page says it is done" \
  probe_wait_for 60 wizard_says "$UNINSTALL_CAPTION" "$(nsis_text MUI_UNTEXT_FINISH_TITLE)"
focus_wizard "$UNINSTALL_CAPTION"
xdotool key Return
e2e_check "the uninstaller closes" e2e_wait_for 30 uninstaller_ended
check_uninstalled kept

e2e_log "the installer with its pages: the log-on start unticked, the program started at the end"
(exec "${WINE_ENV[@]}" wine "$E2E_TMP/setup-$newer.exe" >>"$E2E_TMP/setup.log" 2>&1) &
setup_pid=$!
CAPTION=$(nsis_text SetupCaption)
e2e_log "the installer's caption: $CAPTION"
e2e_check "the installer shows the components page" \
  probe_wait_for 60 wizard_says "$CAPTION" "$(nsis_text MUI_TEXT_COMPONENTS_TITLE)"
focus_wizard "$CAPTION"
# The components are a tree, which has the focus: its first item, the program,
# cannot be unticked; Space on the second unticks the start at log-on (seen in
# the registry below).
xdotool key --delay 150 Home Down space
sleep 0.5
xdotool key Return
e2e_check "Next leads to the folder page" \
  probe_wait_for 30 wizard_says "$CAPTION" "$(nsis_text MUI_TEXT_DIRECTORY_TITLE)"
e2e_check "which offers the program's folder" probe_wait_for 30 wizard_says "$CAPTION" "$WIN_DIR"
focus_wizard "$CAPTION"
xdotool key Return
e2e_check "Install leads to the last page" \
  probe_wait_for 60 wizard_says "$CAPTION" "$(nsis_text MUI_TEXT_FINISH_INFO_TITLE)"
e2e_check "which offers to start Tovrel" \
  probe_wait_for 30 wizard_says "$CAPTION" "$(nsis_text MUI_TEXT_FINISH_RUN)"
focus_wizard "$CAPTION"
xdotool key Return
e2e_check "Finish starts the program" e2e_wait_for 60 e2e_tray_has_icon
e2e_check "the installed one" installed_running
e2e_check "the installer ends" e2e_wait_for 30 e2e_ended "$setup_pid"
check_installed "$newer"
e2e_check "set.dat is kept" test "$(md5sum <"$SETTINGS")" = "$settings_sum"
e2e_check "Tovrel does not start at log-on, as chosen" no_log_on_start

e2e_log "silent uninstallation, the program running: the settings kept"
silent "$DIR/uninstall.exe" || e2e_fail "the silent uninstallation failed ($?)"
e2e_check "the uninstaller ends" e2e_wait_for 60 uninstaller_ended
e2e_check "the running program ended" e2e_wait_for 10 e2e_not installed_running
e2e_check "its icon is gone from the tray" e2e_wait_for 10 e2e_tray_empty
check_uninstalled kept

e2e_log "the uninstaller with its pages; yes removes the settings too"
install_silently "$version" "the silent installation"
check_installed "$version"
(exec "${WINE_ENV[@]}" wine "$DIR/uninstall.exe" >>"$E2E_TMP/setup.log" 2>&1) &
e2e_check "the uninstaller shows its confirmation page" \
  probe_wait_for 60 wizard_says "$UNINSTALL_CAPTION" "$(nsis_text MUI_UNTEXT_CONFIRM_TITLE)"
focus_wizard "$UNINSTALL_CAPTION"
xdotool key Return
e2e_check "it asks whether to remove the settings" probe_wait_for 60 settings_question
focus_box
# No is the default: Tab goes to Yes.
xdotool key --delay 150 Tab Return
e2e_check "the last page says it is done" \
  probe_wait_for 60 wizard_says "$UNINSTALL_CAPTION" "$(nsis_text MUI_UNTEXT_FINISH_TITLE)"
focus_wizard "$UNINSTALL_CAPTION"
xdotool key Return
e2e_check "the uninstaller closes" e2e_wait_for 30 uninstaller_ended
check_uninstalled removed
e2e_log "PASS"
