#!/usr/bin/env bash
# Runs the demo as a user does: its usage, its own clip, and a clip whose name begins with a dash. Each run is to
# save the two pictures, and to leave the filter's registration in the checkout's Wine prefix as it found it: a
# filter registered there before, or none. It runs within keep_registration.sh, which puts back what was
# registered before the test and holds the lock that the demo plays under.
# Usage: keep_registration.sh demo_test.sh DLL
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
demo=$root/scripts/demo.sh wine=$root/scripts/wine.sh saved=$root/build/demo
work=$(mktemp -d "$PWD/demo.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/earlier"
cp "$1" "$work/earlier/lumaveil.dll"
earlier="Z:${work//\//\\}\\earlier\\lumaveil.dll"

# The registered DLL, or nothing. The test ends if it cannot be read.
registered() {
  "$root/tests/support/registered.sh" "$wine" || {
    echo "FAILED: the registration cannot be read" >&2
    exit 1
  }
}

# Usage: register option... dll
register() { "$wine" regsvr32 /s "$@"; }

failures=0
# Usage: fail problem
fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

for option in -h --help; do
  status=0
  "$demo" $option >"$work/usage" 2>"$work/errors" || status=$?
  [[ $status == 0 && $(head -n1 "$work/usage") == "Usage: scripts/demo.sh [CLIP]" && ! -s $work/errors ]] ||
    fail "demo.sh $option exited $status and printed '$(cat "$work/usage")', and to stderr '$(cat "$work/errors")'"
done

# Usage: play name registered-before [clip]    Runs the demo from the folder of the test's own files, in the
# language that `language` names, if any. With `note`, its line of what it played is to end with that.
play() {
  local name=$1 before=$2 status=0 after played speaking=()
  shift 2
  [[ -z ${language-} ]] || speaking=("$root/tests/support/in_language.sh" "$language")
  if [[ -n $before ]]; then
    register "$before"
  elif [[ -n $(registered) ]]; then
    register /u "$(registered)"
  fi
  [[ $(registered) == "$before" ]] || {
    echo "FAILED to set up: $name" >&2
    exit 1
  }
  touch "$work/started"
  (cd "$work" && "${speaking[@]}" "$demo" "$@") >"$work/output" 2>&1 || status=$?
  after=$(registered)
  played=$(grep -m1 '^Played [1-9]' "$work/output") || true
  if [[ $status != 0 || -z $played || $played != *"${note-}" ]]; then
    fail "$name: the demo exited $status:"$'\n'"$(cat "$work/output")"
  fi
  [[ $saved/before.png -nt $work/started && $saved/after.png -nt $work/started ]] ||
    fail "$name: the demo saved no new pictures in $saved"
  [[ $after == "$before" ]] || fail "$name: the demo left '$after' registered, not '$before'"
}

play "the demo's own clip, with a filter registered before" "$earlier"
# The scene, and the chroma key on its green screen, change the picture.
cmp -s "$saved/before.png" "$saved/after.png" && fail "the demo's own clip: the frame came out as it went in"

# A clip that exists is played whatever its name, though a name that begins with a dash is otherwise an option.
# In French too the demo reads and writes its figures with a point.
ffmpeg -loglevel error -y -f lavfi -i testsrc2=size=160x90:rate=30000/1001:duration=3.5 -c:v rawvideo \
  -pix_fmt bgr24 "$work/-clip.avi"
language=fr_FR.UTF-8 note=": the first 3 s of 3.5 s, at 15 frames a second rather than 29.97" \
  play "a clip named -clip.avi, in French, with no filter registered before" "" -clip.avi

((failures == 0))
