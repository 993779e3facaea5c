#!/usr/bin/env bash
# install_test.sh <build-dir> <source-dir>
set -euo pipefail
build=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# A prefix with a space in it: the desktop entry must quote the path.
prefix="$work/opt/Tovrel app"
cmake --install "$build" --prefix "$prefix" >/dev/null

for f in tovrel tovrel-desktop grafika/cajg2.bmp grafika/cajg3.bmp grafika/cajg4.bmp translations/qtbase_sk.qm \
  share/applications/tovrel.desktop.in share/metainfo/org.tovrel.Tovrel.metainfo.xml \
  share/icons/hicolor/32x32/apps/tovrel.png share/icons/hicolor/256x256/apps/tovrel.png; do
  [ -e "$prefix/$f" ] || fail "missing $f in the installed folder"
done
[ -x "$prefix/tovrel" ] || fail "the program is not executable"
appstreamcli validate --no-net "$prefix/share/metainfo/org.tovrel.Tovrel.metainfo.xml" >/dev/null ||
  fail "the metainfo does not validate"

export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
entry="$XDG_DATA_HOME/applications/tovrel.desktop"
autostart="$XDG_CONFIG_HOME/autostart/tovrel.desktop"

# Menu entry only.
"$prefix/tovrel-desktop" install >/dev/null
desktop-file-validate "$entry" || fail "the desktop entry does not validate"
grep -qx "Exec=\"$prefix/tovrel\"" "$entry" || fail "Exec does not name the installed program: $(grep ^Exec "$entry")"
grep -qx "Icon=tovrel" "$entry" || fail "no icon in the entry"
grep -qx "Categories=Utility;" "$entry" || fail "not in Utility"
[ -f "$XDG_DATA_HOME/icons/hicolor/48x48/apps/tovrel.png" ] || fail "icon not installed for the user"
[ ! -e "$autostart" ] || fail "autostart without being asked"

# Autostart is opt-in.
"$prefix/tovrel-desktop" install --autostart >/dev/null
desktop-file-validate "$autostart" || fail "the autostart entry does not validate"
grep -qx "Exec=\"$prefix/tovrel\"" "$autostart" || fail "autostart Exec is wrong"

# Uninstall removes everything it added and nothing else.
"$prefix/tovrel-desktop" uninstall >/dev/null
left=$(find "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" -type f -name 'tovrel*' -o -type f -name '*Tovrel*')
[ -z "$left" ] || fail "left behind: $left"
[ -x "$prefix/tovrel" ] || fail "uninstall removed the program folder"

"$prefix/tovrel-desktop" bogus 2>/dev/null && fail "an unknown command was accepted"

# The portable archive holds the same folder.
(cd "$build" && cpack -G TGZ >/dev/null) || fail "cpack failed"
archive=$(ls "$build"/packages/tovrel-*.tar.gz | head -n 1)
listing=$(tar -tzf "$archive")
grep -q '/grafika/cajg2.bmp$' <<<"$listing" || fail "the archive has no pictures"
grep -q '/tovrel$' <<<"$listing" || fail "the archive has no program"
grep -q '/translations/qtbase_sk.qm$' <<<"$listing" || fail "the archive has no Slovak Qt texts"
echo "install, desktop entry, autostart, uninstall and archive: ok"
