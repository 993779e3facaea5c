#!/bin/bash
# The command line answers without a display: --help and -h print the usage on
# standard output, --version the name and version, and an unknown option the
# usage on standard error with exit code 2. Started where no display answers,
# the program says so in one line on standard error and ends with 1, instead
# of Qt's text and an abort.
# The manual page lists the same options.
#   command_line_e2e.sh <tovrel> <version> <tovrel.1.in>
set -u
readonly TOVREL=$1 VERSION=$2 MANUAL=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# Runs the program with no display at all (a display would not be needed);
# leaves out, err and code.
run() {
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$work" \
    "$@" >"$work/out" 2>"$work/err"
  code=$?
  out=$(cat "$work/out")
  err=$(cat "$work/err")
}
check() {
  local what=$1
  shift
  if "$@"; then
    echo "ok: $what"
  else
    echo "FAIL: $what" >&2
    echo "  exit code $code; standard output:" >&2
    sed 's/^/    /' "$work/out" >&2
    echo "  standard error:" >&2
    sed 's/^/    /' "$work/err" >&2
    failures=$((failures + 1))
  fi
}

run "$TOVREL" --help
usage=$out
check "--help prints the usage on standard output and ends with 0" \
  test "$code" = 0 -a -z "$err"
names_all() { grep -q '^Usage: tovrel ' "$work/out" && grep -q -- '-h, --help' "$work/out" &&
  grep -q -- '--version' "$work/out"; }
check "the usage names the program and its options" names_all
check "the usage says what the program does" grep -q 'energy' "$work/out"

run "$TOVREL" -h
check "-h prints the same usage" test "$code" = 0 -a "$out" = "$usage" -a -z "$err"

run "$TOVREL" --version
check "--version prints the name and version and ends with 0" \
  test "$code" = 0 -a "$out" = "Tovrel $VERSION" -a -z "$err"

run "$TOVREL" --bogus
check "an unknown option prints the usage on standard error and ends with 2" \
  test "$code" = 2 -a -z "$out" -a "$err" = "tovrel: unknown option '--bogus'"$'\n'"$usage"

run "$TOVREL" -platform offscreen --bogus
check "Qt's own options pass, the unknown one after them does not" \
  test "$code" = 2 -a "$(head -n1 "$work/err")" = "tovrel: unknown option '--bogus'"

readonly NO_SESSION="tovrel: no graphical session: start it from a desktop"
run "$TOVREL"
check "with no display, one line on standard error and exit code 1" \
  test "$code" = 1 -a -z "$out" -a "$err" = "$NO_SESSION"

# A display that no X server answers, and a compositor's socket that is not there.
free=99
while [ -e "/tmp/.X11-unix/X$free" ] || [ -e "/tmp/.X$free-lock" ]; do free=$((free + 1)); done
run env DISPLAY=":$free" "$TOVREL"
check "a display no X server answers is no display" \
  test "$code" = 1 -a -z "$out" -a "$err" = "$NO_SESSION"
run env WAYLAND_DISPLAY=wayland-gone QT_QPA_PLATFORM=wayland "$TOVREL"
check "nor is a Wayland socket that is not there, when Qt's Wayland platform is asked for" \
  test "$code" = 1 -a -z "$out" -a "$err" = "$NO_SESSION"

# The options as man(7) writes them: \-h, \-\-help, \-\-version.
for option in '\-h' '\-\-help' '\-\-version'; do
  check "the manual page lists $option under OPTIONS" \
    grep -qF -- "$option" <(sed -n '/^\.SH OPTIONS/,/^\.SH FILES/p' "$MANUAL")
done

[ "$failures" = 0 ]
