#!/usr/bin/env bash
# Remakes docs/effects.png and docs/overlays.png through the DLL, on Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
out=build/sheets

scripts/setup.sh
cmake --preset windows --log-level=WARNING >/dev/null
cmake --build --preset windows --target contact_sheets
mkdir -p $out
scripts/wine.sh build/windows/docs/sheets/contact_sheets.exe $out/effects.ppm $out/overlays.ppm

# Usage: lay_out name columns-by-rows
lay_out() {
  ffmpeg -loglevel error -y -f ppm_pipe -i "$out/$1.ppm" -vf "tile=$2:padding=2:color=white" -frames:v 1 \
    -pred mixed "docs/$1.png"
}
lay_out effects 6x7
lay_out overlays 4x5
