#!/usr/bin/env bash
# A checkout anywhere reaches a Debian root: under /tmp (which the root gets
# a tmpfs of its own for), in a folder with a space in its name, and through a
# symlinked folder. For each, a copy of debian-root.sh in a scratch checkout
# runs a command in the bare root of RELEASE, which must start in the checkout
# and see a file of it, and what it writes there must be seen outside.
#   root_paths_test.sh RELEASE
# Needs root or sudo; makes the bare root if it is not there yet.
set -euo pipefail
release=$1
here="$(cd "$(dirname "$0")/../.." && pwd -P)"

fail() {
  echo "[root-paths] FAIL: $*" >&2
  exit 1
}

bash "$here/scripts/debian-root.sh" --bare "$release" make
scratch=$(mktemp -d /tmp/tovrel-root-paths.XXXXXX)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/with space/checkout/scripts"
cp "$here/scripts/debian-root.sh" "$scratch/with space/checkout/scripts/"
ln -s "$scratch/with space" "$scratch/link"

for checkout in "$scratch/with space/checkout" "$scratch/link/checkout"; do
  physical=$(cd "$checkout" && pwd -P)
  token=$RANDOM$RANDOM
  echo "$token" >"$checkout/marker"
  rm -f "$checkout/written"
  # The roots' folder is the run's own user's, as the test command uses it.
  # shellcheck disable=SC2016
  seen=$(bash "$checkout/scripts/debian-root.sh" --bare "$release" run \
    bash -c 'echo "$PWD"; cat marker; echo inside >written')
  [ "$seen" = "$physical"$'\n'"$token" ] ||
    fail "$checkout: the root started in or saw something else: $seen"
  [ "$(cat "$checkout/written" 2>/dev/null)" = inside ] ||
    fail "$checkout: what the root wrote in the checkout is not seen outside"
  echo "[root-paths] $release from '$checkout': ok"
done
