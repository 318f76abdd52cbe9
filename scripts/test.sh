#!/usr/bin/env bash
# Sets up, checks the formatting, then builds and tests each preset named (by default all three), and after the
# Windows build runs the demo.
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

# The README's first command, on its own clip: it saves a frame as it went in and as the filter changed it.
if [[ " ${presets[*]} " == *" windows "* ]]; then
  echo "== Running the demo"
  rm -f build/demo/before.png build/demo/after.png
  scripts/demo.sh
  [[ -s build/demo/before.png && -s build/demo/after.png ]] && ! cmp -s build/demo/before.png build/demo/after.png
fi
