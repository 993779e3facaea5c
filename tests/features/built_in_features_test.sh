#!/usr/bin/env bash
# Fails where configure left a feature out of the program although every Debian
# package it is built with is installed: a build that finds less than the
# machine has must not pass unnoticed.
#   built_in_features_test.sh <build-dir>/built_in_features.tsv
set -euo pipefail
table=$1
command -v dpkg-query >/dev/null || { echo "not a Debian system: no dpkg-query" >&2; exit 77; }
[ -s "$table" ] || { echo "FAIL: configure wrote no features to $table" >&2; exit 1; }

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }

failed=0
while IFS=$'\t' read -r id state title packages; do
  missing=()
  for package in $packages; do installed "$package" || missing+=("$package"); done
  case "$state" in
  yes | qt) echo "$title: built in" ;;
  no)
    if [ -z "$packages" ]; then
      echo "$title: left out, and no package brings it with this Qt"
    elif [ ${#missing[@]} -gt 0 ]; then
      echo "$title: left out; not installed: ${missing[*]}"
    else
      echo "FAIL: $title ($id) is left out although $packages is installed (configure again?)" >&2
      failed=1
    fi
    ;;
  *)
    echo "FAIL: $title ($id) has no known state: '$state'" >&2
    failed=1
    ;;
  esac
done <"$table"
exit $failed
