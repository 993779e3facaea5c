#!/usr/bin/env bash
# Installs what is missing, builds Tovrel in release mode and starts it in the tray.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --run-only
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTOVREL_TESTS=OFF
cmake --build build/release --target tovrel
exec build/release/ui/tovrel
