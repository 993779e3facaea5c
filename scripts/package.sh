#!/usr/bin/env bash
# Makes every package of Tovrel into build/packages/: the Debian package of
# Debian 12 and of Debian 13 (this machine's release built here, the other one
# in its root, scripts/debian-root.sh), the Windows ZIP and installer
# (scripts/windows-package.sh), and SHA256SUMS of them. Installs what it needs.
#   package.sh                 all of them
#   package.sh --check         all of them twice, each time in fresh build
#                              folders, and compares the two byte for byte;
#                              each .deb is also installed, used and removed in
#                              a bare root of its release (tests/install)
#   package.sh deb BUILD OUT   the Debian package of the release this runs on,
#                              built in BUILD (made afresh) into OUT
# Every file is stamped with the time of the last commit (SOURCE_DATE_EPOCH),
# so that the same commit gives the same packages. lintian checks each .deb:
# an error or a warning fails the build.
set -euo pipefail
cd "$(dirname "$0")/.."
checkout=$PWD

# One Debian package: Debian's build flags (hardening, and build paths left
# out of the binary), Debian's layout under /usr, settings in ~/.config/tovrel.
build_deb() {
  local build=$1 out=$2
  : "${SOURCE_DATE_EPOCH:?the time of the last commit is needed}"
  export SOURCE_DATE_EPOCH
  bash scripts/install-deps.sh --debian-package
  rm -rf "$build"
  mkdir -p "$build" "$out"
  build=$(realpath "$build")
  # No debugging information: the package's binary is stripped anyway, and the
  # build ID, which is also reckoned from it, differed between build folders.
  local prefix_map="-ffile-prefix-map=$build=/build -ffile-prefix-map=$checkout=/source -g0"
  local cflags cxxflags ldflags
  export DEB_BUILD_MAINT_OPTIONS=hardening=+all
  cflags="$(dpkg-buildflags --get CFLAGS) $(dpkg-buildflags --get CPPFLAGS) $prefix_map"
  cxxflags="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS) $prefix_map"
  ldflags=$(dpkg-buildflags --get LDFLAGS)
  CFLAGS=$cflags CXXFLAGS=$cxxflags LDFLAGS=$ldflags cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DTOVREL_SETTINGS_IN_CONFIG_HOME=ON -DTOVREL_TESTS=OFF -DTOVREL_WERROR=ON
  cmake --build "$build" -j 2
  (cd "$build" && cpack -G DEB)
  local deb
  deb=$(ls "$build"/packages/tovrel_*.deb)
  echo "== lintian $(basename "$deb")"
  lintian --fail-on error,warning --display-info "$deb"
  cp "$deb" "$out/"
}

# Every package, built in build folders under BUILDS, into OUT.
build_all() {
  local builds=$1 out=$2 this other
  rm -rf "$out"
  mkdir -p "$out"
  this=$(. /etc/os-release && echo "$VERSION_CODENAME")
  other=$(bash scripts/debian-root.sh other)

  echo "== The Debian package for $this"
  build_deb "$builds/debian-$this" "$out"
  echo "== The Debian package for $other, in its root"
  bash scripts/debian-root.sh "$other" run env SOURCE_DATE_EPOCH="$SOURCE_DATE_EPOCH" \
    bash scripts/package.sh deb "$builds/debian-$other" "$out"

  echo "== The Windows ZIP and installer"
  rm -rf "$builds/windows"
  TOVREL_WINDOWS_BUILD="$builds/windows" bash scripts/windows-package.sh
  cp "$builds"/windows/packages/tovrel-*.zip "$out/"
  if compgen -G "$builds/windows/packages/*.exe" >/dev/null; then
    cp "$builds"/windows/packages/*.exe "$out/"
  else
    echo "== NOTE: windows-package.sh made no installer; only the ZIP is packaged" >&2
  fi
  (cd "$out" && sha256sum -- * >SHA256SUMS)
  ls -l "$out"
}

if [ "${1:-}" = deb ]; then
  build_deb "$2" "$3"
  exit 0
fi

SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
export SOURCE_DATE_EPOCH
case "${1:-}" in
"")
  build_all build/package build/packages
  ;;
--check)
  build_all build/package build/packages
  this=$(. /etc/os-release && echo "$VERSION_CODENAME")
  other=$(bash scripts/debian-root.sh other)
  for release in "$this" "$other"; do
    echo "== Installed, used and removed on a bare $release"
    bash tests/install/deb_install_test.sh "$release" build/packages/tovrel_*~deb"$(
      [ "$release" = bookworm ] && echo 12 || echo 13)"_*.deb
  done
  build_all build/package-again build/packages-again
  if diff build/packages/SHA256SUMS build/packages-again/SHA256SUMS; then
    echo "== Reproducible: both builds gave the same files, byte for byte"
  else
    echo "== NOT reproducible: the files above differ (diffoscope shows where)" >&2
    exit 1
  fi
  ;;
*)
  sed -n '2,13p' "$0" | sed 's/^# \{0,1\}//' >&2
  exit 2
  ;;
esac
