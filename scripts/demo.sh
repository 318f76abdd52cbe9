#!/usr/bin/env bash
# Plays a clip through the filter on Wine, and saves a frame before and after under build/demo/.
# Usage: demo.sh [clip]    It plays the start of any clip that ffmpeg reads, or else makes one.
set -euo pipefail
# Whatever stops the demo, it ends of the signal once all that it started has ended.
source "$(dirname "$0")/steps.sh"
# ffmpeg, cmake and Wine would each read the caller's input, such as the rest of a list in a loop.
exec </dev/null

usage() {
  cat <<'END'
Usage: scripts/demo.sh [CLIP]
Plays a clip through the filter on Wine and saves the frame at one second, or a shorter clip's last, as it went
in and as it came out: build/demo/before.png and build/demo/after.png. Without CLIP it makes a clip of its own,
with a green screen for the chroma key. With CLIP it plays the first three seconds of any clip that ffmpeg
reads, at 15 frames a second, scaled down to fit 1920 x 1080 if it is larger.
END
}
if [[ ${1-} == -h || ${1-} == --help ]]; then
  usage
  exit 0
fi
if (($# > 1)) || [[ ${1-} == -* && ! -e ${1-} ]]; then
  usage >&2
  exit 2
fi
if (($#)); then
  problem=
  if [[ -d $1 ]]; then
    problem="it is a folder, not a clip"
  elif [[ ! -e $1 ]]; then
    problem="there is no such file"
  elif [[ ! -f $1 ]]; then
    problem="it is not a regular file"
  elif [[ ! -r $1 ]]; then
    problem="it is not readable"
  fi
  if [[ -n $problem ]]; then
    echo "Cannot play $1: $problem" >&2
    exit 1
  fi
fi
given=${1-} clip=${1:+$(realpath -- "$1")} caller=$(pwd -P)
cd "$(dirname "$0")/.."
out=build/demo
seconds=3 rate=15 # Wine plays little but raw video, so the length, the size and the rate are kept modest.

# Usage: generate filter-graph output-option... file
generate() { step ffmpeg -loglevel error -y -f lavfi -i "$@"; }

# Usage: probe entries file    Prints the entries asked for, of the file or of its first video stream.
probe() { ffprobe -loglevel quiet -select_streams V:0 -show_entries "$1" -of csv=p=0 "$2"; }

# Usage: fail reason...
fail() {
  echo "Cannot play $given: $*" >&2
  exit 1
}

# Usage: reason clip log    Prints ffmpeg's messages on one line, without the names that it puts before them.
reason() {
  local line reasons=()
  while IFS= read -r line && ((${#reasons[@]} < 3)); do
    line=${line#"$1: "}
    [[ ! $line =~ ^\[[^]]*\]\ (.*) ]] || line=${BASH_REMATCH[1]}
    reasons+=("$line")
  done <"$2"
  printf -v line '%s; ' "${reasons[@]}"
  echo "${line%; }"
}

# Usage: decode clip avi
decode() {
  local format
  format=$(ffprobe -loglevel error -show_entries format=format_name -of csv=p=0 "$1" 2>"$2.log") ||
    fail "ffmpeg cannot read it: $(reason "$1" "$2.log")"
  # ffmpeg would also make a film of a text file, or of a single picture.
  [[ $format != tty ]] || fail "it is text, not a clip"
  [[ $format != image2 && $format != *_pipe ]] || fail "it is a single picture, not a clip"
  [[ -n $(probe stream=index "$1") ]] || fail "it holds no video"
  step ffmpeg -nostdin -loglevel error -y -i "$1" -map 0:V:0 -t $seconds -c:v rawvideo -pix_fmt bgr24 -f avi \
    -vf "setpts=PTS-STARTPTS, fps=$rate,
      scale='min(iw,1920)':'min(ih,1080)':force_original_aspect_ratio=decrease" "$2" 2>"$2.log" ||
    fail "ffmpeg cannot decode its video: $(reason "$1" "$2.log")"
  [[ $(probe stream=nb_frames "$2") =~ ^[1-9] ]] || fail "its video has no frame that ffmpeg can decode"
}

# Usage: changes clip WIDTHxHEIGHT    Prints what the conversion to that size cut or changed, to add to the line
# of what was played.
changes() {
  local width height rotation
  # A stream's size is as it is stored; a rotation in its side data turns it for display, as ffmpeg turned it.
  IFS=, read -r width height _ < <(probe stream=width,height "$1")
  rotation=$(probe stream_side_data=rotation "$1" | grep -m1 .) || true
  # ffprobe writes its figures with a point, and they are read and written so in every language.
  LC_ALL=C awk -v duration="$(probe format=duration "$1")" -v rate_in="$(probe stream=avg_frame_rate "$1")" \
    -v width="$width" -v height="$height" -v rotation="$rotation" -v to="$2" -v seconds=$seconds -v rate=$rate '
    BEGIN {
      if (duration + 0 > seconds + 1 / rate) notes = notes sprintf(", the first %d s of %.1f s", seconds, duration)
      split(rate_in, r, "/")
      if (r[2] > 0 && (r[1] / r[2] < rate - 0.01 || r[1] / r[2] > rate + 0.01))
        notes = notes sprintf(", at %d frames a second rather than %.4g", rate, r[1] / r[2])
      # Anticlockwise, in degrees, from above -180 up to 180; ffmpeg leaves less than a degree alone.
      turn = rotation % 360
      if (turn > 180) turn -= 360
      if (turn <= -180) turn += 360
      if (turn >= 1 || turn <= -1) {
        if (turn == 180) notes = notes ", turned upside down"
        else notes = notes sprintf(", turned %g degrees %s", turn < 0 ? -turn : turn,
                                   turn < 0 ? "clockwise" : "anticlockwise")
        if (turn == 90 || turn == -90) { swap = width; width = height; height = swap }
      }
      if (width "x" height != to) notes = notes ", scaled from " width "x" height " to " to
      if (notes) print ":" substr(notes, 2)
    }'
}

# Usage: report note    Passes the host's output on, adding the note to its line of what it played.
report() {
  local line
  while IFS= read -r line; do
    line=${line%$'\r'}
    [[ $line != Played* ]] || line+=$1
    printf '%s\n' "$line"
  done
}

# Usage: complain copy name    Passes the host's complaints on, with the clip's name where the host names the copy
# that it played.
complain() {
  local line
  while IFS= read -r line; do
    line=${line%$'\r'}
    [[ $line != "Cannot play $1: "* ]] || line="Cannot play $2: ${line#"Cannot play $1: "}"
    printf '%s\n' "$line"
  done
}

step scripts/setup.sh
# Each run works in a folder of its own that goes when the run ends, however it ends, or with the next run after
# kill -9. Runs side by side share the build, the registration and the two pictures, and take turns to change
# each of them.
mkdir -p $out
steps_folder work $out/run.XXXXXX
if [[ -n $clip ]]; then
  decode "$clip" "$work/clip.avi"
else
  echo "== Making a clip"
  # The test source, with its own green taken out, in front of a green screen.
  generate "testsrc2=size=480x270:rate=$rate:duration=2, format=rgb24,
    geq=r='r(X,Y)':g='min(g(X,Y),max(r(X,Y),b(X,Y)))':b='b(X,Y)', pad=854:480:310:124:0x10D020" \
    -c:v rawvideo -pix_fmt bgr24 "$work/clip.avi"
fi
IFS=, read -r width height < <(probe stream=width,height "$work/clip.avi")
note=${clip:+$(changes "$clip" "${width}x$height")}

echo "== Building the filter and the example host"
steps_build windows lumaveil play_clip

echo "== Making a logo and a background"
# The scene draws the logo at its own size, which follows the frame as the rest of the scene does: 72 pixels
# on a frame of 854 x 480.
side=$(LC_ALL=C awk -v w="$width" -v h="$height" '
  BEGIN { side = int(72 * (w / 854 < h / 480 ? w / 854 : h / 480) + 0.5); print side < 1 ? 1 : side }')
generate "color=size=${side}x$side, format=rgba, geq=r=255:g='200-144*Y/H':b='144*X/W':
  a='255*clip(W/8-abs(hypot(X-(W-1)/2,Y-(H-1)/2)-W*13/36),0,1)+255*clip(W*5/36-hypot(X-(W-1)/2,Y-(H-1)/2),0,1)'" \
  -frames:v 1 "$work/logo.png"
# Only the clip made here is keyed: a key with no working tolerance also takes yellow, cyan and foliage.
background=()
if [[ -z $clip ]]; then
  generate "color=size=1280x720, format=rgb24, geq=r='if(lt(Y,560+40*sin(X/130)),20+Y/2.7,30)':
    g='if(lt(Y,560+40*sin(X/130)),30+Y/6,24)':b='if(lt(Y,560+40*sin(X/130)),110-Y/20,60)'" \
    -frames:v 1 "$work/background.png"
  background=("$work/background.png")
fi

echo "== Playing"
# The host finds the filter through the registry of the prefix, where the tests register DLLs of their own, so
# a run registers it while no other run registers anything there. The first run makes the prefix, saying so.
# The host's complaints come after its output.
steps_lock build/registration.lock "another run that registers the filter in build/wine-tests"
played=0
step scripts/wine.sh regsvr32 /s build/windows/filter/lumaveil.dll &&
  step scripts/wine.sh build/windows/examples/play_clip.exe "$work"/{clip.avi,logo.png,before.png,after.png} \
    "${background[@]}" >"$work/output" 2>"$work/complaints" || played=$?
steps_unlock build/registration.lock
[[ ! -e $work/output ]] || report "$note" <"$work/output"
name=$given
[[ -n $name ]] || name="the demo's own clip"
[[ ! -s $work/complaints ]] || complain "$work/clip.avi" "$name" <"$work/complaints" >&2
((played == 0)) || exit $played
# Earlier versions of the demo also left their clip, logo and background here.
steps_lock $out/.lock "another run that saves its pictures in $out"
rm -f $out/{clip.avi,clip.avi.part,logo.png,background.png}
mv -f "$work/before.png" "$work/after.png" $out/
steps_unlock $out/.lock
# The path opens from where the demo was started: relative if the pictures lie below it, and whole if not.
saved=$(realpath -- $out)
[[ $saved != "$caller"/* ]] || saved=${saved#"$caller"/}
echo "== Saved $saved/before.png and $saved/after.png"
