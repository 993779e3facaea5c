#!/usr/bin/env bash
# Cross-builds the Windows package and installer on Debian with mingw-w64 and NSIS:
#   build/windows-release/packages/tovrel-<version>-windows-x86_64.zip
#   build/windows-release/packages/tovrel-<version>-windows-x86_64-setup.exe
# Both are the same bytes whenever and wherever they are built from the same
# commit: their times are the last commit's (SOURCE_DATE_EPOCH).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --windows-package
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
  export SOURCE_DATE_EPOCH
fi
build=${TOVREL_WINDOWS_BUILD:-build/windows-release}
cmake -S . -B "$build" -G Ninja --toolchain cmake/mingw-w64-x86_64.cmake \
  -DCMAKE_BUILD_TYPE=Release -DTOVREL_TESTS=OFF
cmake --build "$build"
(cd "$build" && cpack -G ZIP)
cmake --build "$build" --target windows_installer
