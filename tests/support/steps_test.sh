#!/usr/bin/env bash
# Stops a script that runs its commands as steps, and scripts/test.sh, as a user does: Ctrl-C twice to a command
# that meets it with a segmentation fault, as Wine's programs do; SIGTERM to the script alone, also where its
# command leads a process group of its own; Ctrl-C to a command that holds it back; a closed terminal that the
# caller ignores, as under nohup; and kill -9. Each is to end as it is to end, promptly, with all that it started
# ended, its folders gone and no words of the shell's; after kill -9, the next run is to wait for what the
# killed one left testing. They run in a checkout of their own, whose tests run as steps of a script within
# scripts/test.sh, and wait until the test lets them go.
# Usage: steps_test.sh
set -euo pipefail
source=$(cd "$(dirname "$0")/../.." && pwd)
source "$source/scripts/steps.sh"
steps_folder root "$PWD/steps.XXXXXX"
mkdir -p "$root/scripts" "$root/runs"
cp "$source/scripts/"{steps,runs,test}.sh "$root/scripts/"
for script in setup format; do
  printf '#!/bin/sh\n' >"$root/scripts/$script.sh"
  chmod +x "$root/scripts/$script.sh"
done

# Runs its command as a step, in a run folder of its own, as the scripts do.
cat >"$root/run.sh" <<'END'
#!/usr/bin/env bash
set -euo pipefail
source "$(dirname "$0")/scripts/steps.sh"
steps_folder work "$(dirname "$0")/runs/run.XXXXXX"
step "$@"
END
# Runs its command in a process group of its own, as a test runs what it stops, and waits for it.
cat >"$root/group.sh" <<'END'
#!/usr/bin/env bash
set -euo pipefail
source "$(dirname "$0")/scripts/steps.sh"
setsid "$@" &
wait $!
END
chmod +x "$root/run.sh" "$root/group.sh"

# A project whose first test waits, as a step of run.sh, until the test lets go of the lock of the file held,
# and whose second notes that it ran.
cat >"$root/CMakeLists.txt" <<'END'
cmake_minimum_required(VERSION 3.25)
project(Waits NONE)
enable_testing()
add_test(NAME waits COMMAND ./run.sh sh -c "touch started; exec flock held true"
         WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
add_test(NAME after COMMAND touch ${PROJECT_SOURCE_DIR}/reached)
set_tests_properties(after PROPERTIES DEPENDS waits)
END
cat >"$root/CMakePresets.json" <<'END'
{
  "version": 6,
  "configurePresets": [{ "name": "waits", "generator": "Ninja", "binaryDir": "${sourceDir}/build/waits" }],
  "buildPresets": [{ "name": "waits", "configurePreset": "waits" }],
  "testPresets": [{ "name": "waits", "configurePreset": "waits" }]
}
END

failures=0
# Usage: fail problem
fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

# Usage: start name command...    Starts the command in the background in the checkout, as a terminal's shell
# starts one in its foreground. The file started is to appear as the command has begun, unless it says that it
# waits for another run.
start() {
  runs=$((${runs-0} + 1))
  name=$1 run=$root/$runs
  shift
  rm -f "$root"/{started,reached}
  mkdir "$run"
  steps_lock "$root/held"
  steps_unlocked setsid "$source/tests/support/as_foreground.pl" "$run" env -C "$root" "$@" >"$run/output" 2>&1 &
  waited=$!
  until [[ -e $root/started ]] || grep -q '^== Waiting' "$run/output"; do
    [[ -e /proc/$waited ]] || break
    steps_pause
  done
}

# Usage: ends expected [seconds]    Waits for the run to end, at most 8 s from the signal, before anything is
# pressed, or the seconds given, then lets its tests go on, and checks that it ended as expected, "exit STATUS"
# or "signal NAME", without running on to its end, but for "exit 0".
ends() {
  local ended left
  until [[ ! -e /proc/$waited ]] || ((SECONDS - sent > ${2:-8})); do
    steps_pause
  done
  [[ ! -e /proc/$waited ]] || fail "$name: it did not end at once"
  let_go
  wait $waited || :
  ended=$(<"$run/ended")
  [[ $ended == "$1" ]] || fail "$name: it ended with $ended, not $1:"$'\n'"$(<"$run/output")"
  [[ ! -s $run/left_running ]] || fail "$name: it returned while these still ran:"$'\n'"$(<"$run/left_running")"
  if [[ $1 == "exit 0" ]]; then
    [[ -e $root/reached ]] || fail "$name: it did not run to its end"
  else
    [[ ! -e $root/reached ]] || fail "$name: it ran on to its end after the signal"
  fi
  left=$(ls -A "$root/runs")
  [[ -z $left ]] || fail "$name: it left its folder: $left"
  if left=$("$source/tests/support/shell_words.sh" "$run/output"); then
    fail "$name: it printed the shell's words:"$'\n'"$left"
  fi
}

# Usage: let_go    Lets the run's tests go on.
let_go() { steps_unlock "$root/held"; }

# Usage: send signal whom...    Sends the signal, 0.3 s apart for each whom: group, to the run's process group,
# as a terminal sends it to the programs in its foreground, or script, to the script alone.
send() {
  local signal=$1 whom
  shift
  sent=$SECONDS
  for whom; do
    if [[ $whom == group ]]; then
      kill -s "$signal" -- "-$(<"$run/group")"
    else
      kill -s "$signal" "$(<"$run/pid")"
    fi
    sleep 0.3
  done
}

# Wine's programs meet Ctrl-C with a segmentation fault once they are ready for it.
start "Ctrl-C twice to a command that meets it with a segmentation fault" \
  ./run.sh sh -c 'trap "" INT; touch started; sleep 0.6; kill -s SEGV $$'
send INT group group
ends "signal INT"

start "SIGTERM to the script alone" ./run.sh sh -c 'touch started; sleep 60; touch reached'
send TERM script
ends "signal TERM"

start "SIGTERM to a script alone whose command leads a process group" \
  ./group.sh sh -c 'touch started; exec flock held true'
send TERM script
ends "signal TERM"

# As a Wine program may as it starts: 10 s on, SIGTERM ends it, and what it started.
start "Ctrl-C to a command that holds it back" \
  ./run.sh bash -c 'trap "" INT; touch started; sleep 30; touch reached'
send INT group
ends "signal INT" 25

# ctest starts its tests with every signal at its default, and so reaches the terminal's signals to them.
start "SIGTERM to scripts/test.sh alone as ctest runs" scripts/test.sh waits
send TERM script
ends "signal TERM"

start "a closed terminal, ignored as nohup ignores it, as ctest runs" env --ignore-signal=HUP scripts/test.sh waits
send HUP group
let_go
ends "exit 0"

start "Ctrl-C under nohup as ctest runs" env --ignore-signal=HUP scripts/test.sh waits
send INT group
ends "signal INT"

# kill -9 ends the script and its locks, but not what it started: the next run waits for that, saying so.
start "kill -9 to scripts/test.sh alone as ctest runs" scripts/test.sh waits
send KILL script
killed=$waited
rm "$root/started"
start "the run after one that kill -9 ended as ctest ran" scripts/test.sh waits
grep -qxF "== Waiting for another run that tests build/waits to end" "$run/output" ||
  fail "$name: it did not say that it waits:"$'\n'"$(<"$run/output")"
[[ ! -e $root/started ]] || fail "$name: it tested beside the killed run's ctest"
let_go
ends "exit 0" 30
wait $killed || :

((failures == 0))
