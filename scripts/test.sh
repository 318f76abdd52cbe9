#!/usr/bin/env bash
# Sets up, checks the formatting, then builds and tests each preset named (by default all three). The Windows
# build's tests also run the demo. Whatever stops it, it ends of the signal once all that it started has ended.
set -euo pipefail
source "$(dirname "$0")/steps.sh"
cd "$(dirname "$0")/.."

presets=("$@")
((${#presets[@]})) || presets=(linux sanitize windows)

step scripts/setup.sh
echo "== Checking the formatting"
step scripts/format.sh --check

mkdir -p build
for preset in "${presets[@]}"; do
  echo "== Building: $preset"
  # One run at a time tests a build, and one at a time builds it: the demo builds the Windows one too, also as
  # one of its tests.
  steps_lock "build/$preset.test.lock" "another run that tests build/$preset"
  steps_build "$preset"
  echo "== Testing: $preset"
  # The first run makes the Wine prefix before the tests start, where it is said: ctest shows a test's words
  # only when it fails.
  [[ $preset != windows ]] || step scripts/wine.sh
  step ctest --preset "$preset" --parallel "$(nproc)"
  steps_unlock "build/$preset.test.lock"
done
