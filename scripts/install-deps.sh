#!/usr/bin/env bash
# Installs the Debian packages that building and testing Tovrel needs, and only
# those that are missing. Runs apt-get as root, or through sudo.
set -euo pipefail

packages=(
  cmake ninja-build g++ clang libclang-rt-dev clang-format pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev libxcb1-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth trayer openbox xdotool imagemagick x11-utils
  x11-xserver-utils  # xmodmap: the test keymap
  xclip              # reads what an error box copies
  xfce4-panel dbus-x11  # a real panel with a StatusNotifier host, and its session bus
  fonts-urw-base35  # a face with the widths of the dialogs' layout font
  qt6-translations-l10n  # Qt's own texts in Slovak, shipped beside the program
  valgrind procps iproute2 locales
  desktop-file-utils appstream
)
run_only=""
if [ "${1:-}" = "--run-only" ]; then
  run_only=1
  packages=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev libxcb1-dev)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -q
  $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The window tests run the program in the Slovak locale.
if [ -z "$run_only" ] && ! locale -a 2>/dev/null | grep -qix 'sk_SK\.utf-\?8'; then
  $sudo localedef -i sk_SK -c -f UTF-8 sk_SK.UTF-8
fi
