#!/usr/bin/env bash
# Installs the Debian packages that building and testing Tovrel needs, and only
# those that are missing, and the Slovak locale in which the Windows core tests
# run Wine. Runs apt-get as root, or through sudo.
#   install-deps.sh                     everything
#   install-deps.sh --run-only          what building and running the Linux program needs
#   install-deps.sh --windows-package   what cross-building the Windows package needs
#   install-deps.sh --debian-package    what building and checking the Debian package needs
set -euo pipefail

packages=(
  cmake ninja-build g++ clang libclang-rt-dev clang-format pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev libxcb1-dev libxcb-shape0-dev
  qt6-wayland  # Qt's Wayland platform, for a session without XWayland
  # KDE's plasma-shell protocol for Qt's Wayland platform: placing the windows
  # and keeping them out of the taskbar under KWin (built in when found)
  libwayland-dev qt6-base-private-dev plasma-wayland-protocols libwayland-bin
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth trayer openbox xdotool imagemagick x11-utils
  x11-xserver-utils  # xrandr: the placement test's monitors; xmodmap: the test keymap
  xclip              # reads what an error box copies
  python3-xlib       # the X shapes of a window, against its pixels on the screen
  xfce4-panel dbus-x11  # a real panel with a StatusNotifier host, and its session bus
  kwin-wayland xwayland  # KWin as a Wayland compositor with XWayland
  # KDE Plasma on X11 (KWin, plasmashell with its default panel and tray) and
  # GNOME Shell on Wayland with the AppIndicator extension, end to end;
  # weston-eventdemo is a Wayland window that reports the clicks it gets.
  kwin-x11 plasma-workspace plasma-desktop kactivitymanagerd
  qtwayland5  # plasmashell (Qt 5) with its panel on the nested KWin Wayland
  gnome-shell gnome-shell-extension-appindicator weston
  fonts-urw-base35  # a face with the widths of the dialogs' layout font
  fonts-dejavu-core  # the one face of a minimal install, which the displays must fit in too
  # What a screen reader finds (AT-SPI read through pyatspi on a private
  # accessibility bus), and the colour schemes and fonts a user sets through qt6ct
  python3-pyatspi at-spi2-core qt6ct
  qt6-translations-l10n  # Qt's own texts in Slovak, shipped beside the program
  valgrind procps iproute2 locales
  desktop-file-utils appstream
  # The Debian package: dpkg-shlibdeps finds its dependencies (file tells it
  # the binaries), lintian checks it.
  dpkg-dev file lintian xz-utils
  # The Windows cross build and its tests under Wine.
  g++-mingw-w64-x86-64-win32 binutils-mingw-w64-x86-64 googletest wine wine64
  nsis  # the Windows installer (makensis)
  # The Windows program end to end: Wine's own fonts ("MS Sans Serif") and xmodmap.
  fonts-wine x11-xserver-utils
)
windows_package=(cmake ninja-build g++ pkg-config qt6-base-dev libgl-dev
  g++-mingw-w64-x86-64-win32 binutils-mingw-w64-x86-64 nsis)
slovak_locale=yes
case "${1:-}" in
--run-only)
  packages=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev libxcb1-dev
    libxcb-shape0-dev qt6-wayland libwayland-dev qt6-base-private-dev plasma-wayland-protocols
    libwayland-bin)
  slovak_locale=no
  ;;
--debian-package)
  packages=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev libxcb1-dev
    libxcb-shape0-dev libwayland-dev qt6-base-private-dev plasma-wayland-protocols libwayland-bin
    dpkg-dev file lintian xz-utils appstream desktop-file-utils)
  slovak_locale=no
  ;;
--windows-package)
  packages=("${windows_package[@]}")
  slovak_locale=no
  ;;
esac

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get -o DPkg::Lock::Timeout=600 update -q
  # apt installs all or nothing: what this release does not have (testing
  # lacks a package now and then) is named and left out, and the rest installed.
  available=()
  for p in "${missing[@]}"; do
    # Read whole before it is searched: grep -q would end the pipe early.
    policy=$(apt-cache policy "$p" 2>/dev/null)
    if grep -q 'Candidate: [^(]' <<<"$policy"; then
      available+=("$p")
    else
      echo "== Not in Debian $(. /etc/os-release && echo "$VERSION_CODENAME"): $p (left out)" >&2
    fi
  done
  [ ${#available[@]} -eq 0 ] ||
    $sudo apt-get -o DPkg::Lock::Timeout=600 install -y -q --no-install-recommends "${available[@]}"
fi

# The window tests run the program in the Slovak locale, and Wine takes the
# Windows ANSI code page from it: sk_SK.UTF-8 gives Windows-1250.
if [ "$slovak_locale" = yes ] && ! locale -a 2>/dev/null | grep -qix 'sk_SK\.utf-\?8'; then
  $sudo localedef -i sk_SK -c -f UTF-8 sk_SK.UTF-8
fi
