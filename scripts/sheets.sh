#!/usr/bin/env bash
# Remakes docs/effects.png and docs/overlays.png through the DLL, on Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
out=build/sheets
# On Wine in the prefix of the checkout's own runs, never in a host's.
export LUMAVEIL_OWN_PREFIX=1

scripts/setup.sh
# One run at a time builds the build folder, as the tests and the demo do.
mkdir -p $out
flock -o build/windows.build.lock cmake --preset windows --log-level=WARNING >/dev/null
flock -o build/windows.build.lock cmake --build --preset windows --target contact_sheets
scripts/wine.sh build/windows/docs/sheets/contact_sheets.exe $out/effects.ppm $out/overlays.ppm

# Usage: lay_out name columns-by-rows
lay_out() {
  ffmpeg -loglevel error -y -f ppm_pipe -i "$out/$1.ppm" -vf "tile=$2:padding=2:color=white" -frames:v 1 \
    -pred mixed "docs/$1.png"
}
lay_out effects 6x7
lay_out overlays 4x5
