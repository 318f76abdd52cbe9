#!/usr/bin/env bash
# Sets up, checks the formatting, then builds and tests each preset named (by default all three). The Windows
# build's tests also run the demo.
set -euo pipefail
cd "$(dirname "$0")/.."

presets=("$@")
((${#presets[@]})) || presets=(linux sanitize windows)

scripts/setup.sh
echo "== Checking the formatting"
scripts/format.sh --check

for preset in "${presets[@]}"; do
  echo "== Building: $preset"
  cmake --preset "$preset" --log-level=WARNING >/dev/null
  cmake --build --preset "$preset"
  echo "== Testing: $preset"
  ctest --preset "$preset" --parallel "$(nproc)"
done
