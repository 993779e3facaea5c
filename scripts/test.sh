#!/usr/bin/env bash
# Installs what is missing, builds Tovrel and runs every test: the core, window
# and end-to-end tests, the core tests again under AddressSanitizer and
# UndefinedBehaviorSanitizer, the Windows cross build with its tests under Wine
# and its package, and then the Linux and Windows builds and tests again in a
# root of the other Debian release (12 beside 13, 13 beside 12). Each release's
# Debian package is built as scripts/package.sh builds it, then installed with
# apt into a bare root of its release, used and removed (tests/install). The
# roots are made (or brought up to date) beside the tests of this release, and
# the run ends with the time each part took.
#   test.sh                 everything, on both releases
#   test.sh --here          this machine's release alone
#   test.sh --other         the other release alone, in its root (scripts/debian-root.sh)
#   test.sh --release NAME  the Linux and Windows builds and tests in a root of the
#                           Debian release NAME (bookworm, trixie, forky, sid): not
#                           part of the full run, as testing and unstable change daily
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
. /etc/os-release
# Testing and unstable have a code name but no version number.
release="Debian ${VERSION_ID:-$VERSION_CODENAME} ($VERSION_CODENAME)"
# In a root of another release the build folders are its own: the checkout is shared.
build=build
[ -z "${TOVREL_IN_ROOT:-}" ] || build="build/debian-$VERSION_CODENAME"
# A failing test run does not stop the others; the command fails at the end.
failed=()
# How long each part took, printed at the end: where a run's time goes.
timings=()
timed() {
  local name=$1 start=$SECONDS
  shift
  "$@"
  timings+=("$(printf '%3d min %02d s  %s' $(((SECONDS - start) / 60)) $(((SECONDS - start) % 60)) "$name")")
}
# The Debian package's files carry the time of the last commit. git does not
# work in a root of the other release: the run outside hands the time in.
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null || date +%s)
fi
export SOURCE_DATE_EPOCH

# Faults seen on one release's desktops and not mended yet: their tests are not
# run there, and the run says so by name. Each line: release's code name, test, the fault.
known_faults() {
  cat <<'EOF'
EOF
}

# The Linux program with its tests, and the Windows program with its tests under Wine.
linux_and_windows() {
  local not_run=() exclude=() on test fault
  while read -r on test fault; do
    [ "$on" = "$VERSION_CODENAME" ] || continue
    not_run+=("$test")
    echo "== $release: NOT RUN, a fault still open: $test ($fault)"
  done < <(known_faults)
  [ ${#not_run[@]} -eq 0 ] || exclude=(-E "^($(IFS='|' && echo "${not_run[*]}"))\$")
  echo "== $release: build and test"
  cmake -S . -B "$build/test" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOVREL_WERROR=ON
  cmake --build "$build/test" -j "$jobs"
  ctest --test-dir "$build/test" --output-on-failure -j "$jobs" "${exclude[@]}" ||
    failed+=("$release: Linux tests")

  echo "== $release: Windows cross build with mingw-w64, its tests under Wine, the package"
  cmake -S . -B "$build/windows" -G Ninja --toolchain cmake/mingw-w64-x86_64.cmake \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOVREL_WERROR=ON
  cmake --build "$build/windows" -j "$jobs"
  # What the second release's Wine has found so far lay in the end-to-end tests
  # alone (Wine 10's start /wait and shortcuts, the prefix's hard links): in
  # its root those run again, and the core, shared and window tests once, here.
  local only=()
  [ -z "${TOVREL_WINE_E2E_ONLY:-}" ] || only=(-L e2e)
  if ! command -v wine >/dev/null; then
    echo "== $release: NOT RUN, no Wine in this release: the Windows tests"
    return 0
  fi
  ctest --test-dir "$build/windows" --output-on-failure -j "$jobs" "${only[@]}" "${exclude[@]}" ||
    failed+=("$release: Windows tests")
}

# The Debian package of this release, built (and checked by lintian) as
# scripts/package.sh builds it, into $build/deb/out for install_test.
debian_package() {
  echo "== $release: the Debian package"
  bash scripts/package.sh deb "$build/deb" "$build/deb/out" || failed+=("$release: Debian package")
}

# The Debian package that debian_package built for RELEASE in the build folders
# FOLDER, installed with apt into a bare root of RELEASE, started under a test
# desktop, its settings saved through the dialog, then removed.
install_test() {
  local codename=$1 folder=$2 deb
  echo "== Debian '$codename': the package installed, used and removed on a bare system"
  if deb=$(ls "$folder"/deb/out/tovrel_*.deb 2>/dev/null); then
    bash tests/install/deb_install_test.sh "$codename" "$deb" ||
      failed+=("Debian '$codename': the package's install test")
  else
    failed+=("Debian '$codename': no package to install")
  fi
}

formatting() {
  echo "== Formatting"
  git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror
}

# What needs no second release: the sanitizers, the fuzzers, the benchmark.
checks_once() {
  echo "== Core tests under AddressSanitizer and UndefinedBehaviorSanitizer"
  cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTOVREL_UI=OFF \
    -DTOVREL_WERROR=ON -DTOVREL_SANITIZE=address,undefined
  cmake --build build/asan -j "$jobs"
  ctest --test-dir build/asan --output-on-failure -j "$jobs"

  echo "== Fuzzing: a short run of each libFuzzer target (clang)"
  CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTOVREL_FUZZ=ON -DTOVREL_UI=OFF -DTOVREL_TESTS=OFF
  cmake --build build/fuzz -j "$jobs"
  bash fuzz/smoke.sh build/fuzz

  echo "== Performance next to the Qt floor: a short run that proves the comparison works"
  bench/compare --short
}

# The roots that the later parts need, made or brought up to date: the other
# release's, and a bare one of each release for the install tests. Mostly
# downloading and unpacking, so the full run does it beside the tests here.
make_roots() {
  local other
  other=$(bash scripts/debian-root.sh other)
  bash scripts/debian-root.sh --bare "$VERSION_CODENAME" make &&
    bash scripts/debian-root.sh "$other" make &&
    bash scripts/debian-root.sh --bare "$other" make
}

roots_log=build/roots.log
make_roots_beside() {
  mkdir -p build
  echo "== The Debian roots made beside the tests here (their output: $roots_log)"
  make_roots >"$roots_log" 2>&1 &
  roots_pid=$!
}

roots_made=no
wait_for_roots() {
  echo "== Waiting for the Debian roots"
  if wait "$roots_pid"; then
    roots_made=yes
  else
    tail -n 40 "$roots_log"
    failed+=("the Debian roots could not be made (see $roots_log)")
  fi
}

# A checkout under /tmp, in a folder with a space, or behind a symlink reaches
# a root as this one does.
root_paths() {
  echo "== A checkout under /tmp, with a space and through a symlink, in a root"
  bash tests/install/root_paths_test.sh "$VERSION_CODENAME" || failed+=("a checkout's path in a root")
}

other_release() {
  release_in_root "$(bash scripts/debian-root.sh other)" TOVREL_WINE_E2E_ONLY=1
}

# The tests of --here in the root of Debian NAME, with the settings VAR=VALUE given.
release_in_root() {
  local name=$1
  shift
  echo "== Debian '$name' in its root"
  bash scripts/debian-root.sh "$name" run env SOURCE_DATE_EPOCH="$SOURCE_DATE_EPOCH" "$@" \
    bash scripts/test.sh --here || failed+=("Debian '$name' in its root")
}

other_install_test() {
  local other
  other=$(bash scripts/debian-root.sh other)
  # The bare root is reached from here only; the package is in the root's build folders.
  install_test "$other" "build/debian-$other"
}

case "${1:-}" in
--here)
  timed "packages" bash scripts/install-deps.sh
  [ -n "${TOVREL_IN_ROOT:-}" ] || timed "formatting" formatting
  timed "Linux and Windows builds and tests" linux_and_windows
  timed "Debian package" debian_package
  if [ -z "${TOVREL_IN_ROOT:-}" ]; then
    timed "sanitizers, fuzzers, benchmark" checks_once
    timed "install test" install_test "$VERSION_CODENAME" "$build"
  fi
  ;;
--other)
  other=$(bash scripts/debian-root.sh other)
  timed "the root of Debian '$other'" bash scripts/debian-root.sh "$other" make
  timed "Debian '$other' in its root" other_release
  timed "Debian '$other': install test" other_install_test
  ;;
--release)
  name=${2:?usage: $0 --release NAME}
  timed "the root of Debian '$name'" bash scripts/debian-root.sh "$name" make
  timed "Debian '$name' in its root" release_in_root "$name"
  ;;
"")
  timed "packages" bash scripts/install-deps.sh
  make_roots_beside
  timed "formatting" formatting
  timed "Linux and Windows builds and tests" linux_and_windows
  timed "Debian package" debian_package
  timed "sanitizers, fuzzers, benchmark" checks_once
  timed "waiting for the roots" wait_for_roots
  if [ "$roots_made" = yes ]; then
    timed "install test" install_test "$VERSION_CODENAME" "$build"
    timed "checkout paths in a root" root_paths
    timed "the other release in its root" other_release
    timed "the other release: install test" other_install_test
  fi
  ;;
*)
  echo "usage: $0 [--here | --other | --release NAME]" >&2
  exit 2
  ;;
esac

echo "== $release: where the time went"
printf '   %s\n' "${timings[@]}"
echo "   $((SECONDS / 60)) min $((SECONDS % 60)) s in all"
if [ ${#failed[@]} -gt 0 ]; then
  printf '== Failed: %s\n' "${failed[@]}" >&2
  exit 1
fi
echo "== All passed"
