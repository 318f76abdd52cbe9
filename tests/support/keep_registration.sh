#!/usr/bin/env bash
# Runs a test that registers or unregisters the filter in the checkout's Wine prefix, then puts back the
# registration that was there before: the DLL that the filter's class named, or none. The demo and a host's own
# tests use the same prefix, and would otherwise find the filter gone, or the checkout's in place of their own.
# Whatever ends the run, that registration comes back, once nothing that the command started can change it any
# more. After Ctrl-C, a closed terminal or SIGTERM the wrapper puts it back, and then ends of the signal. Where
# it cannot, as after kill -9, build/registration.before still names what was there, and the next run puts that
# back before anything else, unless a DLL from elsewhere than the checkout's build folder has been registered
# since: the tests and the demo register no other.
# Usage: keep_registration.sh command...    It exits with the command's status, or 1 if it cannot put it back.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/scripts/steps.sh"
note=$root/build/registration.before found=$root/build/registration.found

# Usage: say line    To stderr, which may be a pipe that its reader has closed.
say() { printf '%s\n' "$*" >&2 || true; }

# Usage: unstopped program argument...    Runs the program in a session of its own, where a signal from the
# terminal does not stop it halfway: what reads, changes or notes the registration. The demo and the tests take
# a lock, which Wine's processes must not inherit, since the server may outlive the run.
unstopped() { setsid -w "$@" </dev/null 9>&-; }

# Usage: registration step argument...
registration() { unstopped "$root/tests/support/registration.sh" "$@"; }

# Usage: read_registration    Sets before to what is registered now, which the file found also holds.
read_registration() {
  before=
  registration read >"$found"
  IFS= read -r before <"$found" || :
}

# Usage: put_back dll [what]    Puts the registration back as it was before, or as near as it can: where the
# DLL's file is gone, none is registered, which it says in one line, naming the DLL as what it was.
put_back() {
  local status=0
  gone=0
  registration put-back "$1" || status=$?
  ((status == 3)) || return $status
  gone=1
  say "== Cannot put back ${2:-the DLL registered before}, which is gone, so no filter is registered: $1"
}

# Makes the prefix on the first run, saying so, before anything waits on the lock.
step "$root/scripts/wine.sh" </dev/null

# A wrapper within another of the same checkout, as the demo within its test, leaves the lock and the note to
# the outer one, which holds the lock and puts back what was there before either, once the inner one has put
# back what it found.
nested=
[[ ${LUMAVEIL_REGISTRATION_KEPT-} != "$root" ]] || nested=1
export LUMAVEIL_REGISTRATION_KEPT=$root
mkdir -p "$root/build"
if [[ -z $nested ]]; then
  exec 9>"$root/build/registration.lock"
  # The lock is the shell's own, which its command and Wine's processes must not inherit.
  step flock 9
  steps_closed=(9)
fi

# From here the registration may change. A signal stops only the command, and what was there is put back first.
steps_keep_going=1
if [[ -n $nested ]]; then
  read_registration
  unstopped rm -f "$found"
else
  read_registration
  if [[ -e $note ]]; then
    # A run that kill -9 ended, and what it left running may still change the registration.
    { IFS= read -r kept && IFS= read -r earlier; } <"$note" || :
    steps_running "${earlier:-none}"
    if ((${#steps_rest[@]})); then
      say "== Waiting for what an earlier run left running"
      steps_wait "$earlier"
      read_registration
    fi
    if [[ $before == "$kept" ]]; then
      :
    elif [[ -z $before ]] || registration ours "$before"; then
      # What it puts back is said once it is back, as a DLL that is gone cannot come back.
      put_back "$kept" "what an earlier run could not put back" || {
        say "It stays named in $note, to be put back by the next run; remove the file to keep the registration as it is"
        exit 1
      }
      # What is registered now follows: the DLL from before, or none where it is gone.
      before=
      if ((!gone)); then
        before=$kept
        say "== Put back the registration that an earlier run could not: ${kept:-none}"
      fi
    else
      say "== Keeping $before, registered since an earlier run that could not put back ${kept:-none}"
    fi
  fi
  # The note names what to put back, and the run, whose processes the next run waits for if kill -9 ends this one.
  printf '%s\n%s\n' "$before" "$steps_mark" >"$found"
  unstopped mv -f "$found" "$note"
fi

status=0 ran=
if [[ -z $steps_caught ]]; then
  ran=1
  step "$@" || :
fi

# The reader of the wrapper's output may be gone, as after Ctrl-C in the demo.
trap '' PIPE
if [[ -z $ran ]] || put_back "$before"; then
  [[ -n $nested ]] || unstopped rm -f "$note"
else
  [[ -n $nested ]] || say "It stays named in $note, to be put back by the next run"
  status=1
fi
[[ -z $steps_caught ]] || steps_end
exit $status
