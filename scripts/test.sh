#!/usr/bin/env bash
# Sets up, checks the formatting, then builds and tests each preset named (by default all three). The Windows
# build's tests also run the demo. Whatever stops it, it ends once all that it started has ended, and the tests
# have put back what they changed.
set -euo pipefail
source "$(dirname "$0")/steps.sh"
cd "$(dirname "$0")/.."

presets=("$@")
((${#presets[@]})) || presets=(linux sanitize windows)

step scripts/setup.sh
echo "== Checking the formatting"
step scripts/format.sh --check

for preset in "${presets[@]}"; do
  echo "== Building: $preset"
  step cmake --preset "$preset" --log-level=WARNING >/dev/null
  step cmake --build --preset "$preset"
  echo "== Testing: $preset"
  # What a run that kill -9 ended left registered is put back before the tests start, where it is said: ctest
  # shows a test's words only when it fails.
  [[ $preset != windows ]] || step tests/support/keep_registration.sh true
  step ctest --preset "$preset" --parallel "$(nproc)"
done
