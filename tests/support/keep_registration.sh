#!/usr/bin/env bash
# Runs a test that registers or unregisters the filter in the checkout's Wine prefix, then puts back the
# registration that was there before: the DLL that the filter's class named, or none. The demo and a host's own
# tests use the same prefix, and would otherwise find the filter gone, or the checkout's in place of their own.
# Whatever ends the run, that registration comes back. After Ctrl-C, a closed terminal or SIGTERM the wrapper puts
# it back, and then ends of the signal. Where it cannot, as after kill -9, build/registration.before still names
# what was there, and the next run puts that back before anything else.
# Usage: keep_registration.sh command...    It exits with the command's status, or 1 if it cannot put it back.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
note=$root/build/registration.before found=$root/build/registration.found

# Usage: say line    To stderr, which may be a pipe that its reader has closed.
say() { printf '%s\n' "$*" >&2 || true; }

# Usage: unstopped program argument...    Runs the program in a session of its own, where a signal from the
# terminal does not stop it halfway: what reads, changes or notes the registration. The demo and the tests take
# a lock, which Wine's processes must not inherit, since the server may outlive the run.
unstopped() { setsid -w "$@" </dev/null 9>&-; }

# Makes the prefix on the first run, saying so, before anything waits on the lock.
"$root/scripts/wine.sh" </dev/null

# A wrapper within another of the same checkout, as the demo within its test, leaves the lock and the note to
# the outer one, which holds the lock and puts back what was there before either.
nested=
[[ ${LUMAVEIL_REGISTRATION_KEPT-} != "$root" ]] || nested=1
export LUMAVEIL_REGISTRATION_KEPT=$root
mkdir -p "$root/build"
if [[ -z $nested ]]; then
  exec 9>"$root/build/registration.lock"
  flock 9
fi

# From here the registration may change. A signal stops only the command, and what was there is put back first;
# the wrapper itself runs nothing but builtins and unstopped programs until then.
caught= child= signals=0
for signal in HUP INT TERM; do
  trap "caught=$signal signals=\$((signals + 1)); [[ -z \$child ]] || kill -s $signal \$child 2>/dev/null || :" \
    $signal
done

# Usage: read_registration    Sets before to what is registered now, which the file found also holds.
read_registration() {
  before=
  unstopped "$root/tests/support/registration.sh" read >"$found"
  IFS= read -r before <"$found" || :
}

if [[ -n $nested ]]; then
  read_registration
  unstopped rm -f "$found"
elif [[ -e $note ]]; then
  IFS= read -r before <"$note" || :
  say "== Putting back the registration that an earlier run could not: ${before:-none}"
  unstopped "$root/tests/support/registration.sh" put-back "$before" || {
    say "It stays named in $note, to be put back by the next run; remove the file to keep the registration as it is"
    exit 1
  }
else
  read_registration
  unstopped mv -f "$found" "$note"
fi

status=0 ran=
if [[ -z $caught ]]; then
  ran=1
  # A command that runs in the background ignores Ctrl-C unless it is told not to, and reads no input unless it
  # is given its own.
  (
    trap - INT QUIT
    exec "$@"
  ) <&0 9>&- &
  child=$!
  # A signal that the wrapper takes ends the wait, but not the command. The shell's word on a command that a
  # signal ended is left out: Wine's programs meet Ctrl-C with a segmentation fault.
  while :; do
    seen=$signals status=0
    wait $child 2>/dev/null || status=$?
    ((signals != seen)) || break
  done
  child=
fi

# The reader of the wrapper's output may be gone, as after Ctrl-C in the demo.
trap '' PIPE
if [[ -z $ran ]] || unstopped "$root/tests/support/registration.sh" put-back "$before"; then
  [[ -n $nested ]] || unstopped rm -f "$note"
else
  [[ -n $nested ]] || say "It stays named in $note, to be put back by the next run"
  status=1
fi
if [[ -n $caught ]]; then
  trap - "$caught"
  kill -s "$caught" $$
fi
exit $status
