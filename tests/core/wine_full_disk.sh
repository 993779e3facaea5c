#!/bin/sh
# A drive that the full-disk test under Wine can fill: a 64 KiB tmpfs mounted
# at <folder> and linked as drive T: of the build's Wine prefix.
#   wine_full_disk.sh mount <prefix> <folder>
#   wine_full_disk.sh unmount <prefix> <folder>
# Mounting needs root; without it there is no drive T: and the test skips.
set -u
action=$1
prefix=$2
folder=$3
drive="$prefix/dosdevices/t:"

case $action in
mount)
  # The prefix must be whole before its drives change: a prefix folder that
  # holds only dosdevices/ would look made already and never be set up.
  if [ ! -f "$prefix/.tovrel-ready" ]; then
    sh "$(dirname "$0")/../../cmake/wine-run.sh" "$prefix" cmd.exe /c exit 0 || exit 1
  fi
  mkdir -p "$folder" || exit 1
  if ! mountpoint -q "$folder" &&
    ! mount -t tmpfs -o size=64k,mode=0777 tovrel-full-disk "$folder" 2>/dev/null; then
    echo "No tmpfs could be mounted at $folder (not root?): the full-disk test will skip."
    exit 0
  fi
  rm -f "$drive"
  ln -s "$folder" "$drive"
  ;;
unmount)
  rm -f "$drive"
  if mountpoint -q "$folder"; then umount "$folder"; fi
  ;;
*)
  echo "usage: $0 mount|unmount <prefix> <folder>" >&2
  exit 2
  ;;
esac
