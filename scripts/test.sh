#!/usr/bin/env bash
# Installs what is missing, builds Tovrel and runs every test: the core, window
# and end-to-end tests, the core tests again under AddressSanitizer and
# UndefinedBehaviorSanitizer, and the Windows cross build with its core tests
# under Wine and its package.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=$(nproc)

echo "== Formatting"
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

echo "== Build and test"
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOVREL_WERROR=ON
cmake --build build/test -j "$jobs"
ctest --test-dir build/test --output-on-failure -j "$jobs"

echo "== Windows: cross build with mingw-w64, core tests under Wine, the package"
cmake -S . -B build/windows -G Ninja --toolchain cmake/mingw-w64-x86_64.cmake \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOVREL_WERROR=ON
cmake --build build/windows -j "$jobs"
ctest --test-dir build/windows --output-on-failure -j "$jobs"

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
