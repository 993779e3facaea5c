#!/usr/bin/env bash
# Cross-builds the Windows package on Debian with mingw-w64:
#   build/windows-release/packages/tovrel-<version>-windows-x86_64.zip
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --windows-package
cmake -S . -B build/windows-release -G Ninja --toolchain cmake/mingw-w64-x86_64.cmake \
  -DCMAKE_BUILD_TYPE=Release -DTOVREL_TESTS=OFF
cmake --build build/windows-release
(cd build/windows-release && cpack -G ZIP)
