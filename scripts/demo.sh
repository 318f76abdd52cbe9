#!/usr/bin/env bash
# Plays a clip through the filter on Wine, and saves a frame before and after under build/demo/.
# Usage: demo.sh [clip.avi]    Without a clip it makes one.
set -euo pipefail

if (($#)) && [[ ! -f $1 || ! -r $1 ]]; then
  echo "Cannot play $1: there is no such file, or it is not readable" >&2
  exit 1
fi
clip=${1:+$(realpath -- "$1")}
cd "$(dirname "$0")/.."
out=build/demo

scripts/setup.sh
echo "== Building the filter and the example host"
cmake --preset windows --log-level=WARNING >/dev/null
cmake --build --preset windows --target lumaveil play_clip

mkdir -p $out
rm -f $out/before.png $out/after.png
if [[ -z $clip ]]; then
  echo "== Making a clip"
  clip=$out/clip.avi
  ffmpeg -loglevel error -y -f lavfi -i testsrc2=size=854x480:rate=15:duration=2 \
    -c:v rawvideo -pix_fmt bgr24 $clip
fi

echo "== Registering the filter"
scripts/wine.sh regsvr32 /s build/windows/filter/lumaveil.dll

echo "== Playing"
# While Wine tries its splitters on a bad clip, GStreamer's complaints would bury the host's one line.
if ! scripts/wine.sh build/windows/examples/play_clip.exe "$clip" $out/before.png $out/after.png \
  2>$out/errors.log; then
  grep -a '^Cannot ' $out/errors.log >&2 || echo "Cannot play $clip: see $out/errors.log" >&2
  exit 1
fi
echo "== Saved $out/before.png and $out/after.png"
