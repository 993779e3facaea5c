#!/bin/sh
# Runs a Windows program under Wine for CTest and for test discovery:
#   wine-run.sh <prefix folder> <program.exe> [arguments...]
# The prefix is the build folder's own, made on first use. Wine's background
# services inherit the output of the first program that starts them and outlive
# it, which would keep CTest waiting on the pipe; so the program writes into
# files, shown once it has ended.
set -u
prefix=$1
shift

export WINEPREFIX="$prefix"
export WINEARCH=win64
export WINEDEBUG=-all
# No .NET or Gecko installer dialogs, no desktop menu entries.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

# Tests run side by side: one of them makes the prefix, the others wait for it.
mkdir -p "$(dirname "$prefix")"
if [ ! -f "$prefix/.tovrel-ready" ]; then
  (
    flock 9
    if [ ! -f "$prefix/.tovrel-ready" ]; then
      {
        wineboot -i &&
          # A crash prints its backtrace instead of waiting on a dialog.
          wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f &&
          wineserver -w
      } </dev/null >"$prefix.log" 2>&1 || {
        cat "$prefix.log" >&2
        exit 1
      }
      touch "$prefix/.tovrel-ready"
    fi
  ) 9>"$prefix.lock" || exit 1
fi

# One server for the whole test run: it stays 15 seconds after the last program
# ends, so that each test does not start Wine's services anew. When one is
# already running, this one ends at once.
wineserver -p15 </dev/null >>"$prefix.log" 2>&1

out=$(mktemp) && err=$(mktemp) || exit 1
trap 'rm -f "$out" "$err"' EXIT
wine "$@" </dev/null >"$out" 2>"$err"
status=$?
cat "$out"
cat "$err" >&2
exit $status
