#!/usr/bin/env bash
# Plays a clip through the filter on Wine, and saves a frame before and after under build/demo/.
# Usage: demo.sh [clip]    It plays the start of any clip that ffmpeg reads, or else makes one.
set -euo pipefail
# ffmpeg, cmake and Wine would each read the caller's input, such as the rest of a list in a loop.
exec </dev/null

if (($#)) && [[ ! -f $1 || ! -r $1 ]]; then
  echo "Cannot play $1: there is no such file, or it is not readable" >&2
  exit 1
fi
clip=${1:+$(realpath -- "$1")}
cd "$(dirname "$0")/.."
out=build/demo

# Usage: generate filter-graph output-option... file
generate() { ffmpeg -loglevel error -y -f lavfi -i "$@"; }

# Usage: probe entry file
probe() { ffprobe -loglevel quiet -select_streams V:0 -show_entries "$1" -of csv=p=0 "$2"; }

# Usage: decode clip avi    Wine plays little but raw video, so the size and the rate are kept modest.
# ffmpeg would also make a film of a text file, or of a single picture.
decode() {
  [[ $(probe format=format_name "$1") != tty ]] &&
    ffmpeg -nostdin -loglevel quiet -y -i "$1" -map 0:V:0 -t 3 -c:v rawvideo -pix_fmt bgr24 -f avi -vf \
      "setpts=PTS-STARTPTS, fps=15, scale='min(iw,1920)':'min(ih,1080)':force_original_aspect_ratio=decrease" "$2.part" &&
    [[ $(probe stream=nb_frames "$2.part") =~ ^([2-9]|[0-9]{2,})$ ]] && mv "$2.part" "$2"
}

scripts/setup.sh
# Each run works in a folder of its own that goes when the run ends, however it ends. Runs side by side also
# share the build, the Wine prefix and the two pictures: a lock lets one change them while none uses them.
mkdir -p $out
work=$(mktemp -d $out/run.XXXXXX)
trap 'rm -rf "$work"' EXIT
lock=$out/.lock
# Earlier runs also left their clip, logo and background here.
flock -x $lock rm -f $out/{before.png,after.png,clip.avi,clip.avi.part,logo.png,background.png}
if [[ -n $clip ]]; then
  if ! decode "$clip" "$work/clip.avi"; then
    echo "Cannot play $1: it holds no video that ffmpeg can read" >&2
    exit 1
  fi
else
  echo "== Making a clip"
  # The test source, with its own green taken out, in front of a green screen.
  generate "testsrc2=size=480x270:rate=15:duration=2, format=rgb24,
    geq=r='r(X,Y)':g='min(g(X,Y),max(r(X,Y),b(X,Y)))':b='b(X,Y)', pad=854:480:310:124:0x10D020" \
    -c:v rawvideo -pix_fmt bgr24 "$work/clip.avi"
fi

echo "== Building the filter and the example host"
flock -o -x $lock cmake --preset windows --log-level=WARNING >/dev/null
flock -o -x $lock cmake --build --preset windows --target lumaveil play_clip

echo "== Making a logo and a background"
generate "color=size=72x72, format=rgba, geq=r=255:g='200-2*Y':b='2*X':
  a='255*clip(9-abs(hypot(X-35.5,Y-35.5)-26),0,1)+255*clip(10-hypot(X-35.5,Y-35.5),0,1)'" -frames:v 1 "$work/logo.png"
generate "color=size=1280x720, format=rgb24, geq=r='if(lt(Y,560+40*sin(X/130)),20+Y/2.7,30)':
  g='if(lt(Y,560+40*sin(X/130)),30+Y/6,24)':b='if(lt(Y,560+40*sin(X/130)),110-Y/20,60)'" \
  -frames:v 1 "$work/background.png"

echo "== Registering the filter"
flock -o -x $lock scripts/wine.sh regsvr32 /s build/windows/filter/lumaveil.dll

echo "== Playing"
flock -o -s $lock scripts/wine.sh build/windows/examples/play_clip.exe \
  "$work"/{clip.avi,logo.png,background.png,before.png,after.png}
flock -x $lock mv -f "$work/before.png" "$work/after.png" $out/
echo "== Saved $out/before.png and $out/after.png"
