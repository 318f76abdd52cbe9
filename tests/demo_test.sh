#!/usr/bin/env bash
# Runs the demo as a user does: its usage; its own clip, and in Thai; a clip whose name begins with a dash,
# in French, from a list that it is to leave unread; three at once, while another run registers DLLs in the Wine
# prefix; and its own clip stopped by a closed terminal, Ctrl-C twice and kill -9 as it plays, and by SIGTERM to
# the demo alone as it waits for another run and as Wine waits to start. Each run that plays is to save the two
# pictures. Each run that a signal stops is to die of it, promptly, and say nothing of the shell's. Each is to
# return only once all that it started has ended, with its run's folder gone, or after kill -9, gone with the
# next run, nothing left in its TMPDIR, and none of its locks held by what outlives it, as Wine's server.
# Usage: demo_test.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/steps.sh"
demo=$root/scripts/demo.sh saved=$root/build/demo
locks=("$root/build/registration.lock" "$root/build/windows.build.lock" "$saved/.lock")
steps_folder work "$PWD/demo.XXXXXX"

# Wine and ffmpeg as they are, but that a run of the demo notes in its folder when Wine is to start, which it
# does only once the test lets go of the lock of the folder's file hold_wine, if there is one, and when it
# starts the host; and when ffmpeg is to make a picture of a colour, as the logo is, which it makes only once
# the test lets go of hold_logo. The demo then waits, plays or makes its logo as the test stops it, and no other
# run waits for it. Whatever ends the test lets go of its locks.
mkdir "$work/bin"
cat >"$work/bin/wine" <<'END'
#!/bin/sh
touch "$DEMO_TEST_RUN/starting"
[ ! -e "$DEMO_TEST_RUN/hold_wine" ] || flock "$DEMO_TEST_RUN/hold_wine" true
case $* in *play_clip.exe*) touch "$DEMO_TEST_RUN/playing" ;; esac
PATH=${PATH#*:} exec wine "$@"
END
cat >"$work/bin/ffmpeg" <<'END'
#!/bin/sh
case $* in *color=size=*)
  touch "$DEMO_TEST_RUN/making"
  [ ! -e "$DEMO_TEST_RUN/hold_logo" ] || flock "$DEMO_TEST_RUN/hold_logo" true ;;
esac
PATH=${PATH#*:} exec ffmpeg "$@"
END
chmod +x "$work/bin/"*

failures=0
exec {report}>&2
# Usage: fail problem    Says what failed, also where the shell's own words on a process are left out.
fail() {
  echo "FAILED: $*" >&$report
  failures=$((failures + 1))
}

for option in -h --help; do
  status=0
  "$demo" $option >"$work/usage" 2>"$work/errors" || status=$?
  [[ $status == 0 && $(head -n1 "$work/usage") == "Usage: scripts/demo.sh [CLIP]" && ! -s $work/errors ]] ||
    fail "demo.sh $option exited $status and printed '$(cat "$work/usage")', and to stderr '$(cat "$work/errors")'"
done

# Usage: start run [clip]    Starts the demo in the background from the folder of the test's own files, in the
# language that `language` names, if any, with a TMPDIR of its own, as a terminal's shell starts it in its
# foreground: as_foreground.pl notes in the run's folder how it ended and what it started that still ran as it
# returned. It reads the test's input, as a command reads its terminal's, and its output goes to the run's file
# output. With `hold_logo`, it makes no logo, and with `hold_wine`, Wine does not start, until `let_go run`.
start() {
  local run=$work/$1 speaking=() hold
  shift
  [[ -z ${language-} ]] || speaking=("$root/tests/support/in_language.sh" "$language")
  mkdir -p "$run/tmp"
  for hold in ${hold_logo:+hold_logo} ${hold_wine:+hold_wine}; do
    steps_lock "$run/$hold"
  done
  touch "$run/started"
  steps_unlocked setsid "$root/tests/support/as_foreground.pl" "$run" env -C "$work" TMPDIR="$run/tmp" \
    PATH="$work/bin:$PATH" DEMO_TEST_RUN="$run" ${speaking[@]+"${speaking[@]}"} "$demo" "$@" <&0 >"$run/output" \
    2>&1 &
  echo $! >"$run/waited"
  until [[ -s $run/pid ]]; do
    steps_pause
  done
}

# Usage: awaits run what command...    Waits until the command succeeds, and fails, saying what the run was
# to do, if the run ends first.
awaits() {
  local run=$1 what=$2
  shift 2
  until "$@"; do
    [[ -e /proc/$(<"$work/$run/waited") ]] || {
      fail "$run: the demo ended before it $what:"$'\n'"$(<"$work/$run/output")"
      return 1
    }
    sleep 0.02
  done
}

# Usage: noted run file    Waits until the run notes the file in its folder.
noted() { awaits "$1" "noted $2" test -e "$work/$1/$2"; }

# Usage: let_go run    Lets the run's Wine start and its logo be made.
let_go() {
  local hold
  for hold in hold_logo hold_wine; do
    steps_unlock "$work/$1/$hold"
  done
}

# Usage: running run    Prints what the run has started that still runs, a process a line.
running() { "$root/tests/support/left_running.sh" "$(<"$work/$1/mark")"; }

# Usage: await run pattern    Waits until a process of the run's whose command matches the pattern runs.
await() { awaits "$1" "ran $2" runs "$1" "$2"; }

# Usage: runs run pattern    Whether a process of the run's whose command matches the pattern runs.
runs() { grep -q -- "$2" <<<"$(running "$1")"; }

# Usage: ends_within seconds run    Waits for the run to end, at most the seconds given, and kills it if it has
# not ended by then, which fails.
ends_within() {
  local waited=$(<"$work/$2/waited") since=$SECONDS
  while [[ -e /proc/$waited ]] && ((SECONDS - since < $1)); do
    steps_pause
  done
  [[ -e /proc/$waited ]] || return 0
  fail "$2: the demo did not end within $1 s"
  kill -s KILL -- "-$waited" 2>/dev/null || :
}

# Usage: returned run [ended]    Waits for the run, and checks that it ended as it is to end, by default
# "exit 0", and what it left. kill -9 leaves it no time to remove its folder, and ends what notes what runs.
returned() {
  local run=$work/$1 expected=${2:-exit 0} ended left status=0
  ends_within 300 "$1"
  wait "$(<"$run/waited")" 2>/dev/null || status=$?
  if [[ $expected == "signal KILL" ]]; then
    ((status == 137)) || fail "$1: what ran the demo exited $status, not of kill -9:"$'\n'"$(<"$run/output")"
    return 0
  fi
  ended=$(<"$run/ended") || ended="no status"
  [[ $ended == "$expected" ]] || fail "$1: the demo ended with $ended, not $expected:"$'\n'"$(<"$run/output")"
  [[ ! -s $run/left_running ]] || fail "$1: the demo returned while these still ran:"$'\n'"$(<"$run/left_running")"
  left=$(folder "$1")
  [[ -z $left ]] || fail "$1: the demo left its folder: $left"
  [[ -z $(ls -A "$run/tmp") ]] || fail "$1: the demo left in its TMPDIR: $(ls -A "$run/tmp")"
  # What runs of the run's now is Wine's services, which may outlive it.
  left=$(holders "$(<"$run/mark")")
  [[ -z $left ]] || fail "$1: what the demo started holds its locks as it returns: $left"
  if left=$("$root/tests/support/shell_words.sh" "$run/output"); then
    fail "$1: the demo printed the shell's words:"$'\n'"$left"
  fi
  if [[ $expected == "exit 0" ]]; then
    [[ $saved/before.png -nt $run/started && $saved/after.png -nt $run/started ]] ||
      fail "$1: the demo saved no new pictures in $saved"
    grep -q '^Played [1-9]' "$run/output" || fail "$1: the demo printed no line of what it played"
  else
    ! grep -q '^Played ' "$run/output" || fail "$1: the demo played on to the end after the signal"
  fi
}

# Usage: folder run    Prints the run's own folder, if it is still there: a folder's mark begins with the
# number of the process that made it.
folder() {
  local mark
  for mark in "$saved"/run.*/.run; do
    [[ ! -e $mark || $(<"$mark") != "$(<"$work/$1/pid")"-* ]] || echo "${mark%/.run}"
  done
}

# Usage: holders mark    Prints the locks that processes that carry the mark have open.
holders() {
  local pid fd lock
  marked "$1"
  for pid in ${marks[@]+"${marks[@]}"}; do
    for fd in "/proc/$pid/fd/"*; do
      lock=$(readlink "$fd") || continue
      [[ " ${locks[*]} " != *" $lock "* ]] || echo "$lock, by $pid"
    done
  done
}

# Usage: play run [clip]
play() {
  start "$@"
  returned "$1"
}

play own
# The scene, and the chroma key on its green screen, change the picture.
cmp -s "$saved/before.png" "$saved/after.png" && fail "the demo's own clip: the frame came out as it went in"

# A clip that exists is played whatever its name, though a name that begins with a dash is otherwise an option.
# In French too the demo reads and writes its figures with a point. It reads none of its input, which a loop
# over a list of clips would read the next from.
ffmpeg -loglevel error -y -f lavfi -i testsrc2=size=160x90:rate=30000/1001:duration=3.5 -c:v rawvideo \
  -pix_fmt bgr24 "$work/-clip.avi"
printf '%s\n' next.avi >"$work/list"
exec {list}<"$work/list"
language=fr_FR.UTF-8 play dash -clip.avi <&$list
played=$(grep -m1 '^Played ' "$work/dash/output") || :
[[ $played == *": the first 3 s of 3.5 s, at 15 frames a second rather than 29.97" ]] ||
  fail "a clip named -clip.avi, in French: the demo said '$played'"
IFS= read -r next <&$list || :
[[ $next == next.avi ]] || fail "a clip played from a list: the demo read the list, leaving '$next' of it"
exec {list}<&-

# While another run registers DLLs in the prefix, as the DLL's tests do, demos started meanwhile wait for it,
# say so, keep their folders, and then play in turn; SIGTERM to one alone as it waits ends it at once.
registration=$root/build/registration.lock
waiting="== Waiting for another run that registers the filter in build/wine-tests to end"
steps_lock "$registration" "another run that registers the filter in build/wine-tests"
for run in first second stopped_waiting; do
  start $run
  await $run "flock [0-9]" || :
done
kill -s TERM "$(<"$work/stopped_waiting/pid")"
ends_within 20 stopped_waiting
steps_unlock "$registration"
for run in first second; do
  returned $run
  grep -qxF "$waiting" "$work/$run/output" || fail "$run: the demo did not say that it waits"
done
returned stopped_waiting "signal TERM"

# SIGTERM to the demo alone as Wine is slow to start ends it at once too.
hold_wine=1 start stopped_starting
noted stopped_starting starting && kill -s TERM "$(<"$work/stopped_starting/pid")"
ends_within 20 stopped_starting
returned stopped_starting "signal TERM"
let_go stopped_starting

# Usage: stop run file signal...    Plays the demo's own clip and sends the signals, 0.3 s apart, to the demo's
# process group once the run has noted the file, as a closed terminal, Ctrl-C or a job's kill sends them.
stop() {
  local run=$1 file=$2 signal
  shift 2
  start "$run"
  noted "$run" "$file" || return 0
  # The shell's word on kill -9 is the test's, not the demo's.
  for signal; do
    sleep 0.3
    kill -s "$signal" -- "-$(<"$work/$run/group")" 2>/dev/null || :
  done 2>/dev/null
  returned "$run" "signal $1" 2>/dev/null
  let_go "$run"
}

hold_logo=1 stop closed_terminal_making_logo making HUP
stop closed_terminal playing HUP
stop ctrl_c_twice playing INT INT
stop killed playing KILL
left=$(folder killed)
[[ -n $left ]] || fail "the demo that kill -9 ended left no folder, which the test needs to see it removed"
# In a language of another script, which the clock shows.
language=th_TH.UTF-8 play after_killed
[[ -z $left || ! -e $left ]] || fail "the demo after one that kill -9 ended left that one's folder: $left"

((failures == 0))
