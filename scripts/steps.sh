# Sourced by the scripts that start Wine or take turns with other runs of the checkout, so that a run returns
# only once all that it started has ended, however it ends: after Ctrl-C, a closed terminal or SIGTERM as after
# its last step, dying of the signal, with nothing of its own left and no words of the shell's.
#
# The script starts again at once with a mark of its own in its environment, which every program that it starts
# passes on to those that it starts (runs.sh), also where they leave its process group. Then HUP, INT and TERM
# are taken, but for those that the caller ignores, as nohup ignores HUP: then each step runs in a session of its
# own, which no terminal's signal reaches, since ctest and ninja start their commands with every signal at its
# default. `step` passes a signal on to its command, waits for the command, and then for every process that
# carries the mark, passing the signal on to those whose parent has ended, as a shell that died of it leaves
# them, and to the process groups that the script started; the script then ends of the signal. Between steps
# the script ends of a signal once its command of the moment returns, as a script does, so what may take a while
# or die of a signal runs as a step.
# Usage: source steps.sh    At the top of a script, before it changes its folder or its arguments.

# Usage: steps_stat pid field    Prints a field of the process's status, counted from its state, which follows
# its name: 0 the state, Z once it has ended; 1 its parent; 19 when it started.
steps_stat() {
  local stat fields
  IFS= read -r stat 2>/dev/null <"/proc/$1/stat" && read -ra fields <<<"${stat##*) }" && echo "${fields[$2]}"
}

# Its number and when it started name the run: numbers are used again.
steps_mark=$$-$(steps_stat $$ 19)
if [[ " ${LUMAVEIL_RUNS-} " != *" $steps_mark "* ]]; then
  export LUMAVEIL_RUNS="${LUMAVEIL_RUNS:+$LUMAVEIL_RUNS }$steps_mark"
  exec "$BASH" "${BASH_SOURCE[-1]}" "$@"
fi

steps_caught= steps_caught_at= steps_pressed= steps_signals=0 steps_child= steps_stepping= steps_ending=
steps_shielded= steps_reached=
steps_closed=() steps_folders=() steps_rest=()
declare -A steps_locks=()

source "$(dirname "${BASH_SOURCE[0]}")/runs.sh"

# Usage: steps_running mark    Sets steps_rest to the processes that carry the mark but for this shell and
# Wine's services.
steps_running() {
  local pid
  marked "$1"
  steps_rest=()
  for pid in ${marks[@]+"${marks[@]}"}; do
    ((pid == $$ || pid == BASHPID)) || wine_service "$pid" || steps_rest+=("$pid")
  done
}

# Usage: steps_pause    A tenth of a second, in a session of its own.
steps_pause() { setsid -w sleep 0.1 </dev/null || :; }

# Usage: steps_pass_on signal [all]    Passes the signal on, once, to each process in steps_rest whose parent is
# not among them, or with `all` to each of them. A process whose parent still runs is its parent's to end, and
# may be busy removing what it made; one whose parent the signal ended is left running, and may itself leave
# others so. One that this shell started in a process group of its own, as a terminal's shell starts a
# command, has it passed to its group, which no terminal reaches; the shell's other commands, as its step,
# have had it.
steps_pass_on() {
  local pid parent rest=" ${steps_rest[*]} "
  for pid in "${steps_rest[@]}"; do
    if [[ -n ${2-} ]]; then
      kill -s "$1" "$pid" 2>/dev/null || :
      continue
    fi
    [[ $steps_reached != *" $pid "* ]] && parent=$(steps_stat "$pid" 1) && [[ $rest != *" $parent "* ]] || continue
    steps_reached+="$pid "
    if ((parent != $$)); then
      kill -s "$1" "$pid" 2>/dev/null || :
    elif [[ $pid != "$steps_child" && $(steps_stat "$pid" 2) == "$pid" ]]; then
      kill -s "$1" -- "-$pid" 2>/dev/null || :
    fi
  done
}

# Sends SIGTERM, once, to all that carries this run's mark and still runs 10 s after the first signal: a Wine
# program holds the terminal's signals back as it starts, and may then wait for ever.
steps_press() {
  [[ -n $steps_caught && -z $steps_pressed ]] && ((SECONDS - steps_caught_at >= 10)) || return 0
  steps_pressed=1
  steps_running "$steps_mark"
  steps_pass_on TERM all
}

# Waits until no process carries this run's mark. Each signal that has come is passed on to them: a program
# that a signal to it alone ended, such as ctest or a shell, leaves those that it started running.
steps_finish() {
  local passed=0
  while steps_running "$steps_mark" && ((${#steps_rest[@]})); do
    if ((steps_signals != passed)); then
      passed=$steps_signals steps_reached=" "
    fi
    ((passed == 0)) || steps_pass_on "$steps_caught"
    steps_press
    steps_pause
  done
}

# Removes the run's folders.
steps_clean() {
  local folder
  for folder in ${steps_folders[@]+"${steps_folders[@]}"}; do
    rm -rf -- "$folder"
  done
  steps_folders=()
}
trap steps_clean EXIT

# Ends the script of the signal that it took, once all that it started has ended. Nothing then stops what it
# still does: a second signal would cut the removal of its folders short. The shell's words on a process that a
# signal ended are left out: Wine's programs meet Ctrl-C with a segmentation fault.
steps_end() {
  steps_ending=1
  trap '' HUP INT TERM
  steps_finish 2>/dev/null
  steps_clean
  trap - EXIT "$steps_caught"
  kill -s "$steps_caught" $$
  exit $((128 + $(kill -l "$steps_caught")))
}

# Usage: steps_take signal    The handler of the signals.
steps_take() {
  steps_caught=${steps_caught:-$1} steps_caught_at=${steps_caught_at:-$SECONDS} steps_signals=$((steps_signals + 1))
  # A command that leads a process group of its own has it passed to the group, as a terminal does.
  [[ -z $steps_child ]] || kill -s "$1" -- "-$steps_child" 2>/dev/null || kill -s "$1" "$steps_child" 2>/dev/null ||
    :
  [[ -n $steps_stepping$steps_ending ]] || steps_end
}
# A signal that is ignored as the shell starts cannot be taken.
for steps_signal in HUP INT TERM; do
  if [[ $(trap -p $steps_signal) == "trap -- '' SIG$steps_signal" ]]; then
    steps_shielded+=" $steps_signal"
  else
    # shellcheck disable=SC2064
    trap "steps_take $steps_signal" $steps_signal
  fi
done

# Usage: step command...    Runs the command, which is a program, not a function, and returns its status, also in
# status, once it and all that it started have ended. The command keeps the script's input, and none of the
# descriptors that steps_closed names. After a signal no step starts.
step() {
  steps_start "$@" && steps_reap
}

# Usage: steps_start command...    Starts a step, as `step` does, and leaves the script to do what it will
# before steps_reap waits for it; a signal is passed on to the command meanwhile. Returns 0, or as `step` does
# after a signal.
steps_start() {
  status=0
  if [[ -n $steps_caught ]]; then
    status=$((128 + $(kill -l "$steps_caught")))
    return $status
  fi
  steps_stepping=1
  local shield=()
  [[ -z $steps_shielded ]] || shield=(setsid)
  # A command in the background ignores Ctrl-C unless it is told not to, and reads no input unless it is given its
  # own.
  (
    trap - INT QUIT
    steps_unlocked ${shield[@]+"${shield[@]}"} "$@"
  ) <&0 &
  steps_child=$!
}

# Waits for the step that steps_start started, as `step` does, and returns its status. Meanwhile the shell's
# words on a command that a signal ended are left out.
steps_reap() {
  local seen
  {
    while :; do
      seen=$steps_signals status=0
      # After a signal the command is watched rather than waited for, so that it is pressed in time.
      while [[ -n $steps_caught && -z $steps_pressed && -e /proc/$steps_child &&
        $(steps_stat "$steps_child" 0) != Z ]]; do
        steps_pause
        steps_press
      done
      wait "$steps_child" || status=$?
      ((steps_signals != seen)) || break
    done
    steps_child=
    steps_finish
  } 2>/dev/null
  steps_stepping=
  [[ -z $steps_caught ]] || steps_end
  return $status
}

# Usage: steps_lock file [what]    Takes an exclusive lock on the file, which other runs of the checkout take to
# take turns with this one, saying that it waits for `what` to end where another run holds it. The shell holds
# it until steps_unlock or the run's end; no step inherits it, so that nothing that outlives the run, as Wine's
# server may, keeps it, and taking it again does nothing. The file names the run that holds it: kill -9 of a
# run's shell ends its locks but not what it started, and the next run waits for that too.
steps_lock() {
  local fd owner waiting="== Waiting for ${2:-another run of the checkout} to end"
  [[ -z ${steps_locks[$1]-} ]] || return 0
  exec {fd}>>"$1"
  if ! flock -n "$fd"; then
    echo "$waiting"
    waiting=
    step flock "$fd"
  fi
  IFS= read -r owner <"$1" || :
  # A run within that one, which it started before it was killed, does not wait for itself.
  if [[ -n $owner && " $LUMAVEIL_RUNS " != *" $owner "* ]]; then
    while steps_running "$owner" && ((${#steps_rest[@]})); do
      [[ -z $waiting ]] || echo "$waiting"
      waiting=
      steps_pause
    done
  fi
  echo "$steps_mark" >"$1"
  steps_locks[$1]=$fd
  steps_closed+=("$fd")
}

# Usage: steps_unlock file    Gives up the lock that steps_lock took, if the run holds it.
steps_unlock() {
  local fd=${steps_locks[$1]-} closed kept=()
  [[ -n $fd ]] || return 0
  unset "steps_locks[$1]"
  for closed in "${steps_closed[@]}"; do
    [[ $closed == "$fd" ]] || kept+=("$closed")
  done
  steps_closed=(${kept[@]+"${kept[@]}"})
  : >"$1"
  exec {fd}>&-
}

# Usage: steps_build preset [target...]    Configures the preset's build folder and builds it, or the targets,
# while no other run of the checkout builds there.
steps_build() {
  local preset=$1 lock=build/$1.build.lock
  shift
  mkdir -p build
  steps_lock "$lock" "another run that builds build/$preset"
  step cmake --preset "$preset" --log-level=WARNING >/dev/null
  step cmake --build --preset "$preset" ${@+--target "$@"}
  steps_unlock "$lock"
}

# Usage: steps_unlocked command...    Runs the command in place of the shell, as exec does, without the
# descriptors that steps_closed names, such as the run's locks.
steps_unlocked() {
  local fd
  for fd in ${steps_closed[@]+"${steps_closed[@]}"}; do
    exec {fd}>&-
  done
  exec "$@"
}

# Usage: steps_folder name template    Makes a folder as `mktemp -d template` does, sets the variable to it, and
# removes it when the run ends. It first removes the folders of the template that runs which kill -9 ended have
# left, and only those: a folder names the mark of the run that made it.
steps_folder() {
  local template=$2 folder owner
  for folder in "${template%"${template##*[!X]}"}"*; do
    [[ -d $folder ]] || continue
    if IFS= read -r owner 2>/dev/null <"$folder/.run"; then
      steps_running "$owner"
      ((${#steps_rest[@]} == 0)) || continue
    else
      # Made this moment, or by a run killed as it made it.
      [[ -n $(find "$folder" -maxdepth 0 -mmin +1) ]] || continue
    fi
    rm -rf -- "$folder"
  done
  folder=$(mktemp -d "$template")
  steps_folders+=("$folder")
  echo "$steps_mark" >"$folder/.run"
  printf -v "$1" '%s' "$folder"
}
