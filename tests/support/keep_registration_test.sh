#!/usr/bin/env bash
# Checks that keep_registration.sh passes the test's status on and puts back the registration that was there
# before, in several languages, with letters outside ASCII in its path, when a read of the registry fails once,
# when a signal comes as it puts the registration back, and in the run after one that kill -9 ended. It runs a
# copy of the script in a checkout of its own, with a Wine prefix of its own, so the checkout's registration is
# left alone.
# Usage: keep_registration_test.sh DLL
set -euo pipefail
source=$(cd "$(dirname "$0")/../.." && pwd)
root=$(mktemp -d "$PWD/keep_registration.XXXXXX")
export WINEPREFIX=$root/build/wine
trap 'wineserver -k 2>/dev/null || true; rm -rf "$root"' EXIT
# A home folder's name often has letters outside ASCII, which the registration must keep.
earlier="$root/earlier é" ours="$root/test ü"
mkdir -p "$root/scripts" "$root/tests/support" "$earlier" "$ours"
cp "$source/scripts/wine.sh" "$root/scripts/wine_itself.sh"
# Wine as it is, but for a read of the registry that fails once when asked to, as when Wine meets its server on
# the way out, and for a signal sent to the wrapper's process group when Wine is next started, as a terminal sends
# it to the programs in its foreground.
cat >"$root/scripts/wine.sh" <<'END'
#!/usr/bin/env bash
root=$(dirname "$0")/..
if [[ $1 == reg && -e $root/read_fails_once ]]; then
  rm "$root/read_fails_once"
  exit 1
fi
if [[ -e $root/signal_next ]]; then
  signal=$(<"$root/signal_next")
  rm "$root/signal_next"
  kill -s "$signal" -- "-$(<"$root/wrapper.pid")"
fi
exec "$root/scripts/wine_itself.sh" "$@"
END
chmod +x "$root/scripts/wine.sh"
cp "$source/tests/support/"{keep_registration,registration}.sh "$root/tests/support/"
cp "$1" "$earlier/lumaveil.dll"
cp "$1" "$ours/lumaveil.dll"
wine=$root/scripts/wine_itself.sh
windows() { echo "Z:${1//\//\\}"; }
earlier=$(windows "$earlier/lumaveil.dll") ours=$(windows "$ours/lumaveil.dll")

# The registered DLL, read another way than the script reads it.
registered() { "$source/tests/support/registered.sh" "$wine"; }

languages=(fr_FR.UTF-8 es_ES.UTF-8 ru_RU.UTF-8)
for language in "${languages[@]}"; do
  "$source/tests/support/in_language.sh" "$language" true
done

# Usage: set_up name command...    Runs a step that prepares a check, and ends the test if it fails.
set_up() {
  local name=$1 status=0
  shift
  "$@" >"$root/set_up.log" 2>&1 || status=$?
  ((status == 0)) || {
    echo "FAILED to set up: $name: $* exited $status: $(<"$root/set_up.log")" >&2
    exit 1
  }
}

failures=0
# Usage: fail problem
fail() {
  echo "FAILED: $*" >&2
  # What the wrapper said, and the command that it ran.
  sed 's/^/  /' "$root/wrapper.log" >&2
  failures=$((failures + 1))
}

# Usage: wrap language command...    Runs the wrapper as the leader of a process group of its own, which the fake
# Wine and a command can signal, and whose number is in wrapper.pid. It takes the signals as a terminal's
# foreground does, also where the test inherits them ignored, as under nohup or in the background.
wrap() {
  local language=$1
  shift
  # The shell would say how a wrapper that a signal ended died.
  {
    LANGUAGE= LC_ALL=$language setsid env --default-signal=HUP,INT,TERM bash -c 'echo $$ >"$0" && exec "$@"' \
      "$root/wrapper.pid" "$root/tests/support/keep_registration.sh" "$@" 2>"$root/wrapper.log"
  } 2>/dev/null
}

# The first run makes the Wine prefix, and says so as it starts.
status=0
wrap C true || status=$?
grep -qx "== Making a Wine prefix in build/wine (first run only)" "$root/wrapper.log" && ((status == 0)) ||
  fail "the first run, which makes the Wine prefix, exited $status and did not say that it makes it"

# Usage: check name language registered-before expected-status expected-after command...    With kept set, it
# takes the registration as the last check left it.
check() {
  local name=$1 language=$2 before=$3 expected_status=$4 expected_after=$5 status=0 after
  shift 5
  if [[ -z ${kept-} ]]; then
    set_up "$name" "$wine" regsvr32 /s /u "$ours"
    [[ -z $before ]] || set_up "$name" "$wine" regsvr32 /s "$before"
  fi
  after=$(registered) && [[ $after == "$before" ]] || {
    echo "FAILED to set up: $name: registered '$after', not '$before'" >&2
    exit 1
  }
  [[ -z ${read_fails_once-} ]] || touch "$root/read_fails_once"
  wrap "$language" "$@" || status=$?
  after=$(registered) || after="unread: $after"
  if [[ $status != "$expected_status" || $after != "$expected_after" ]]; then
    fail "$name, in $language: exited $status, not $expected_status; left '$after', not '$expected_after'"
  elif ((status != 137)) && [[ -e $root/build/registration.before ]]; then
    fail "$name, in $language: the note of what was registered before stays: '$(<"$root/build/registration.before")'"
  fi
}

for language in C "${languages[@]}"; do
  check "a filter registered before, registered by the test" "$language" "$earlier" 0 "$earlier" \
    "$wine" regsvr32 /s "$ours"
  check "a filter registered before, unregistered by the test" "$language" "$earlier" 0 "$earlier" \
    "$wine" regsvr32 /s /u "$earlier"
done
check "a registration that the test leaves behind" C "" 0 "" "$wine" regsvr32 /s "$ours"
check "a test that fails after registering" C "" 3 "" bash -c '"$1" regsvr32 /s "$2"; exit 3' - "$wine" "$ours"
check "a test that fails, with a filter registered before" C "$earlier" 1 "$earlier" false
read_fails_once=1 check "a filter registered before, read when Wine fails once" C "$earlier" 0 "$earlier" \
  "$wine" regsvr32 /s "$ours"
check "a registration of a DLL removed since" C "" 0 "" \
  bash -c 'cp "$1" "$2" && "$3" regsvr32 /s "$4" && rm "$2"' - "$1" "$root/gone.dll" "$wine" \
  "$(windows "$root/gone.dll")"

# A signal that comes as the wrapper starts to put the registration back, by registering the earlier DLL again or
# by reading what is registered now, ends the wrapper once the registration is back.
registers_then_signals=(bash -c '"$1" regsvr32 /s "$2" && echo "$3" >"$4"' - "$wine" "$ours")
check "Ctrl-C as it puts back a filter registered before" C "$earlier" 130 "$earlier" \
  "${registers_then_signals[@]}" INT "$root/signal_next"
check "a closed terminal as it puts back no registration" C "" 129 "" \
  "${registers_then_signals[@]}" HUP "$root/signal_next"
check "SIGTERM as it puts back a filter registered before" C "$earlier" 143 "$earlier" \
  "${registers_then_signals[@]}" TERM "$root/signal_next"

# kill -9 leaves no time to put anything back, so the next run does it before its command starts.
check "a run that kill -9 ends as its command runs" C "$earlier" 137 "$ours" \
  bash -c '"$1" regsvr32 /s "$2" && kill -9 -- "-$(<"$3")"' - "$wine" "$ours" "$root/wrapper.pid"
kept=1 check "the run after one that kill -9 ended" C "$ours" 0 "$earlier" \
  bash -c '[[ $("$1" "$2") == "$3" ]]' - "$source/tests/support/registered.sh" "$wine" "$earlier"

# A wrapper within the wrapper, as the demo runs within its test, neither waits for the outer one's lock nor
# takes its note: the inner puts back what it found, and the outer what was there before both.
check "a wrapper within the wrapper" C "$earlier" 0 "$earlier" \
  bash -c '"$1" regsvr32 /s "$2" && timeout 120 "$3" "$1" regsvr32 /s /u "$2" && [[ $("$4" "$1") == "$2" ]] &&
    [[ $(<"$5") == "$6" ]]' - "$wine" "$ours" "$root/tests/support/keep_registration.sh" \
  "$source/tests/support/registered.sh" "$root/build/registration.before" "$earlier"
((failures == 0))
