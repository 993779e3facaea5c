#!/usr/bin/env bash
# Installs the Debian package as a user would, on a copy of a bare Debian root
# of its release (debootstrap's minimal system, none of Tovrel's build
# packages): apt installs it with its dependencies, an ordinary user starts it
# under a test desktop and saves the settings through the dialog
# (deb_session.sh), then apt removes and purges it and no file of the package
# may be left; the user's own settings stay.
#   deb_install_test.sh RELEASE PACKAGE.deb      (RELEASE: bookworm or trixie)
# Needs root or sudo; the bare root is made once by debian-root.sh --bare and
# copied for each run, so that it stays clean.
set -euo pipefail
release=$1
package=$(realpath "$2")
checkout="$(cd "$(dirname "$0")/../.." && pwd -P)"
cd "$checkout"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

log() { echo "[install] $*" >&2; }
fail() {
  echo "[install] FAIL: $*" >&2
  exit 1
}

bash scripts/debian-root.sh --bare "$release" make
bare=$(bash scripts/debian-root.sh --bare "$release" path)
scratch=$(mktemp -d "$checkout/build/install-root.XXXXXX")
trap '$sudo rm -rf --one-file-system "$scratch"' EXIT
$sudo cp -a "$bare" "$scratch/$release-bare"
# The copy keeps the downloads of its release's other roots.
apt_cache=$(bash scripts/debian-root.sh "$release" cache)
in_root() {
  TOVREL_ROOTS=$scratch TOVREL_APT_CACHE=$apt_cache bash scripts/debian-root.sh --bare "$release" run "$@"
}
# In the user's home, as a log-in gives: the checkout may be closed to the user.
# shellcheck disable=SC2016
as_user() { in_root runuser -u eva -- bash -c 'cd /home/eva && exec env HOME=/home/eva "$@"' as-eva "$@"; }

export DEBIAN_FRONTEND=noninteractive
in_root apt-get update -q >/dev/null
log "apt install $package"
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "$package" >"$scratch/apt-install.log" ||
  { tail -n 30 "$scratch/apt-install.log"; fail "apt could not install the package"; }
in_root dpkg-query -W -f='${Status} ${Version}\n' tovrel
in_root dpkg -L tovrel >"$scratch/files"
log "$(wc -l <"$scratch/files") paths; depends: $(in_root dpkg-query -W -f='${Depends}' tovrel)"
in_root test -x /usr/bin/tovrel || fail "no /usr/bin/tovrel"
# apt brings what the package recommends: the face that the windows' layout is drawn for.
in_root dpkg-query -W -f='${Status}' fonts-urw-base35 2>/dev/null | grep -q "install ok installed" ||
  fail "apt did not bring fonts-urw-base35, the layout's face"
for f in /usr/share/applications/tovrel.desktop /usr/share/metainfo/org.tovrel.Tovrel.metainfo.xml \
  /usr/share/icons/hicolor/16x16/apps/tovrel.png /usr/share/icons/hicolor/256x256/apps/tovrel.png \
  /usr/share/doc/tovrel/copyright /usr/share/tovrel/grafika/cajg2.bmp /usr/lib/tovrel/grafika/cajg4.bmp; do
  in_root test -f "$f" || fail "no $f"
done

log "a test desktop (Xvfb, openbox, trayer) and an ordinary user"
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
  xvfb xauth openbox trayer xdotool x11-utils x11-xserver-utils procps >"$scratch/apt-desktop.log" ||
  { tail -n 30 "$scratch/apt-desktop.log"; fail "the test desktop could not be installed"; }
in_root useradd -m -s /bin/bash eva
# The session's scripts are copied into the root: the checkout may lie in a
# folder the user cannot read (a private folder under /tmp, a home).
$sudo mkdir -p "$scratch/$release-bare/opt/tovrel-tests"
$sudo cp -r tests/e2e tests/install "$scratch/$release-bare/opt/tovrel-tests/"
$sudo chmod -R a+rX "$scratch/$release-bare/opt/tovrel-tests"
as_user bash /opt/tovrel-tests/install/deb_session.sh ||
  fail "the installed program did not work as expected"
in_root test -f /home/eva/.config/tovrel/set.dat || fail "the user's settings are gone"

# The package's paths that are still there: files and links, and folders that
# no other package has.
left_of_package() {
  # shellcheck disable=SC2016
  in_root bash -c 'while read -r path; do
    if [ -L "$path" ] || [ -f "$path" ]; then
      echo "$path"
    elif [ -d "$path" ] && ! dpkg-query -S "$path" >/dev/null 2>&1; then
      echo "$path/"
    fi
  done <"$0"' "$scratch/files"
}
log "apt remove"
in_root env DEBIAN_FRONTEND=noninteractive apt-get remove -y -q tovrel >/dev/null
left=$(left_of_package)
[ -z "$left" ] || fail "left after apt remove: $left"
# Without configuration files the removed package is gone already; a purge then has nothing to do.
log "purge"
in_root dpkg --purge tovrel >/dev/null
in_root dpkg-query -W tovrel >/dev/null 2>&1 && fail "dpkg still knows the package after the purge"
left=$(left_of_package)
[ -z "$left" ] || fail "left after apt purge: $left"
in_root test -f /home/eva/.config/tovrel/set.dat || fail "the purge took the user's settings"
log "$release: installed, started, settings saved in ~/.config/tovrel/set.dat, removed, nothing left: ok"
