#!/usr/bin/env bash
# Runs the demo as a user does: its usage, its own clip, a clip whose name begins with a dash, and its own clip
# stopped as it plays, by a closed terminal, SIGTERM and kill -9. Each run that plays is to save the two
# pictures; each is to leave the filter's registration in the checkout's Wine prefix as it found it, a filter
# registered there before or none, and to return only once all that it started has ended, its run's folder
# gone, or after kill -9, to the next run. It runs within keep_registration.sh, which puts back what was
# registered before the test and holds the lock that the demo plays under.
# Usage: keep_registration.sh demo_test.sh DLL
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/steps.sh"
demo=$root/scripts/demo.sh wine=$root/scripts/wine.sh saved=$root/build/demo
steps_folder work "$PWD/demo.XXXXXX"
mkdir "$work/earlier" "$work/played"
cp "$1" "$work/earlier/lumaveil.dll"
earlier="Z:${work//\//\\}\\earlier\\lumaveil.dll" ours="Z:${root//\//\\}\\build\\windows\\filter\\lumaveil.dll"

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

# Usage: set_up name registered-before    Registers the filter that is to be registered before the demo, or none.
set_up() {
  if [[ -n $2 ]]; then
    register "$2"
  elif [[ -n $(registered) ]]; then
    register /u "$(registered)"
  fi
  [[ $(registered) == "$2" ]] || {
    echo "FAILED to set up: $1" >&2
    exit 1
  }
}

# The demo's run folders, which it makes in its pictures' folder; none before its first run has made that.
runs() {
  [[ ! -d $saved ]] || find "$saved" -mindepth 1 -maxdepth 1 -name 'run.*' | sort
}

# Usage: start [clip]    Starts the demo from the folder of the test's own files, in the language that `language`
# names, if any, as a terminal's shell starts it in its foreground: it notes in played what the demo started
# that still ran as it returned.
start() {
  local speaking=()
  [[ -z ${language-} ]] || speaking=("$root/tests/support/in_language.sh" "$language")
  touch "$work/started"
  rm -f "$work/played/left_running"
  steps_start setsid "$root/tests/support/as_foreground.sh" "$work/played" \
    env -C "$work" "${speaking[@]}" "$demo" "$@" >"$work/output" 2>&1
}

# Usage: returned name registered-before status    Checks what a run left as it returned with the status. kill -9
# leaves it no time to put anything back, and ends the shell that notes what runs.
returned() {
  local after left
  ((${3} != 137)) || return 0
  after=$(registered)
  [[ $after == "$2" ]] || fail "$1: the demo left '$after' registered, not '$2'"
  [[ ! -s $work/played/left_running ]] ||
    fail "$1: the demo returned while these still ran:"$'\n'"$(<"$work/played/left_running")"
  left=$(comm -13 <(echo "$runs_before") <(runs))
  [[ -z $left ]] || fail "$1: the demo left its folder: $left"
}

# Usage: play name registered-before [clip]    Plays a clip. With `note`, the demo's line of what it played is to
# end with that.
play() {
  local name=$1 before=$2 played
  shift 2
  set_up "$name" "$before"
  runs_before=$(runs)
  start "$@"
  steps_reap || :
  played=$(grep -m1 '^Played [1-9]' "$work/output") || true
  if [[ $status != 0 || -z $played || $played != *"${note-}" ]]; then
    fail "$name: the demo exited $status:"$'\n'"$(cat "$work/output")"
  fi
  [[ $saved/before.png -nt $work/started && $saved/after.png -nt $work/started ]] ||
    fail "$name: the demo saved no new pictures in $saved"
  returned "$name" "$before" "$status"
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

# Usage: stop name signal whom    Plays the demo's own clip with a filter registered before, and sends the signal
# while the checkout's filter is registered to play: to the demo's process group, as a closed terminal or a
# job's kill sends it, or to the demo alone, as kill PID does. The demo is to end of it.
stop() {
  local name=$1 signal=$2 whom=$3 target
  set_up "$name" "$earlier"
  runs_before=$(runs)
  start
  # Until the demo registers the checkout's filter, or it has ended.
  until [[ ! -e /proc/$steps_child || $(registered) == "$ours" ]]; do
    steps_pause
  done
  target=$(<"$work/played/pid")
  [[ $whom == alone ]] || target=-$(<"$work/played/group")
  kill -s "$signal" -- "$target" 2>/dev/null || :
  steps_reap || :
  ((status == 128 + $(kill -l "$signal"))) || fail "$name: the demo exited $status:"$'\n'"$(cat "$work/output")"
  returned "$name" "$earlier" "$status"
}

stop "the demo's own clip, with its terminal closed as it plays" HUP group
stop "the demo's own clip, sent SIGTERM as it plays" TERM alone
# kill -9 leaves its folder, and the next run removes it.
stop "the demo's own clip, sent kill -9 as it plays" KILL group
left=$(comm -13 <(echo "$runs_before") <(runs))
[[ -n $left ]] || fail "the demo that kill -9 ended left no folder, which the test needs to see it removed"
play "the demo's own clip, after one that kill -9 ended" "$earlier"
[[ -z $left || ! -e $left ]] || fail "the demo after one that kill -9 ended left its folder: $left"

((failures == 0))
