#!/usr/bin/env bash
# Remakes docs/effects.png and docs/overlays.png through the DLL, on Wine. Whatever stops it, it ends of the
# signal once all that it started has ended.
set -euo pipefail
source "$(dirname "$0")/steps.sh"
cd "$(dirname "$0")/.."
out=build/sheets

step scripts/setup.sh
steps_build windows contact_sheets
mkdir -p $out
step scripts/wine.sh build/windows/docs/sheets/contact_sheets.exe $out/effects.ppm $out/overlays.ppm

# Usage: lay_out name columns-by-rows
lay_out() {
  step ffmpeg -nostdin -loglevel error -y -f ppm_pipe -i "$out/$1.ppm" -vf "tile=$2:padding=2:color=white" \
    -frames:v 1 -pred mixed "docs/$1.png"
}
lay_out effects 6x7
lay_out overlays 4x5
