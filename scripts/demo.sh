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

# Usage: generate filter-graph output-option... file
generate() { ffmpeg -loglevel error -y -f lavfi -i "$@"; }

scripts/setup.sh
echo "== Building the filter and the example host"
cmake --preset windows --log-level=WARNING >/dev/null
cmake --build --preset windows --target lumaveil play_clip

mkdir -p $out
rm -f $out/before.png $out/after.png
if [[ -z $clip ]]; then
  echo "== Making a clip"
  clip=$out/clip.avi
  # The test source, with its own green taken out, in front of a green screen.
  generate "testsrc2=size=480x270:rate=15:duration=2, format=rgb24,
    geq=r='r(X,Y)':g='min(g(X,Y),max(r(X,Y),b(X,Y)))':b='b(X,Y)', pad=854:480:310:124:0x10D020" \
    -c:v rawvideo -pix_fmt bgr24 $clip
fi

echo "== Making a logo and a background"
generate "color=size=72x72, format=rgba, geq=r=255:g='200-2*Y':b='2*X':
  a='255*clip(9-abs(hypot(X-35.5,Y-35.5)-26),0,1)+255*clip(10-hypot(X-35.5,Y-35.5),0,1)'" -frames:v 1 $out/logo.png
generate "color=size=1280x720, format=rgb24, geq=r='if(lt(Y,560+40*sin(X/130)),20+Y/2.7,30)':
  g='if(lt(Y,560+40*sin(X/130)),30+Y/6,24)':b='if(lt(Y,560+40*sin(X/130)),110-Y/20,60)'" \
  -frames:v 1 $out/background.png

echo "== Registering the filter"
scripts/wine.sh regsvr32 /s build/windows/filter/lumaveil.dll

echo "== Playing"
# While Wine tries its splitters on a bad clip, GStreamer's complaints would bury the host's one line.
if ! scripts/wine.sh build/windows/examples/play_clip.exe "$clip" $out/logo.png $out/background.png \
  $out/before.png $out/after.png 2>$out/errors.log; then
  grep -a '^Cannot ' $out/errors.log >&2 || echo "Cannot play $clip: see $out/errors.log" >&2
  exit 1
fi
echo "== Saved $out/before.png and $out/after.png"
