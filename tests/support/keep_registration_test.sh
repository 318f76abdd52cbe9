#!/usr/bin/env bash
# Checks that keep_registration.sh passes the test's status on and puts back the registration that was there
# before: in several languages, with letters outside ASCII in its path, when a read of the registry fails once,
# when a put-back fails, when a signal comes as it puts the registration back or to it alone, when its command or
# a wrapper within it takes a while to die of a signal, when the DLL registered before is gone, and in the run
# after one that kill -9 ended. It runs a copy of the scripts in a checkout of its own, with a Wine prefix of its
# own, so the checkout's registration is left alone.
# Usage: keep_registration_test.sh DLL
set -euo pipefail
source=$(cd "$(dirname "$0")/../.." && pwd)
source "$source/scripts/steps.sh"

# Usage: end_prefix folder    Ends the Wine server of the checkout in the folder, which the prefix keeps busy.
end_prefix() { WINEPREFIX=$1/build/wine wineserver -k 2>/dev/null || :; }
steps_folder_ends=end_prefix
steps_folder root "$PWD/keep_registration.XXXXXX"
export WINEPREFIX=$root/build/wine
# A home folder's name often has letters outside ASCII, which the registration must keep. The tests register
# only DLLs of the checkout's build folder, and a host's lie elsewhere.
earlier="$root/earlier é" ours="$root/build/test ü" theirs="$root/theirs" inner="$root/build/inner"
mkdir -p "$root/scripts" "$root/tests/support" "$earlier" "$ours" "$theirs" "$inner"
cp "$source/scripts/wine.sh" "$root/scripts/wine_itself.sh"
cp "$source/scripts/"{steps,wine_service}.sh "$root/scripts/"
# Wine as it is, but for a read of the registry or a registration that fails once when asked to, as when Wine
# meets its server on the way out, and for a signal sent when Wine is next started: to the wrapper's process
# group, as a terminal sends it to the programs in its foreground, or to the wrapper alone. wrap names them.
cat >"$root/scripts/wine.sh" <<'END'
#!/usr/bin/env bash
root=$(dirname "$0")/..
if [[ $1 == reg && -e $root/read_fails_once ]]; then
  rm "$root/read_fails_once"
  exit 1
fi
if [[ $1 == regsvr32 && " $* " != *" /u "* && -e $root/register_fails_once ]]; then
  rm "$root/register_fails_once"
  exit 3
fi
if [[ -e $root/signal_next ]]; then
  read -r signal whom <"$root/signal_next"
  rm "$root/signal_next"
  if [[ $whom == wrapper ]]; then
    kill -s "$signal" "$(<"$root/pid")"
  else
    kill -s "$signal" -- "-$(<"$root/group")"
  fi
fi
exec "$root/scripts/wine_itself.sh" "$@"
END
chmod +x "$root/scripts/wine.sh"
cp "$source/tests/support/"{keep_registration,registration}.sh "$root/tests/support/"
for folder in "$earlier" "$ours" "$theirs" "$inner"; do
  cp "$1" "$folder/lumaveil.dll"
done
wine=$root/scripts/wine_itself.sh wrapper=$root/tests/support/keep_registration.sh
windows() { echo "Z:${1//\//\\}"; }
earlier=$(windows "$earlier/lumaveil.dll") ours=$(windows "$ours/lumaveil.dll")
theirs=$(windows "$theirs/lumaveil.dll") inner=$(windows "$inner/lumaveil.dll")

# Registers the DLL, has the signal sent when Wine next starts, and takes 3 s to die of it, as Wine's programs
# take a while, registering another DLL as it dies, if it is given one.
# Usage: dies_slowly.sh WINE DLL SIGNAL [DLL-AS-IT-DIES]
cat >"$root/dies_slowly.sh" <<'END'
#!/usr/bin/env bash
trap 'trap "" HUP INT TERM; sleep 3; [[ -z $4 ]] || "$1" regsvr32 /s "$4"; exit 1' HUP INT TERM
"$1" regsvr32 /s "$2"
root=$(dirname "$0")
echo "$3" >"$root/signal_next"
"$root/scripts/wine.sh" regsvr32 /s "$2"
END
chmod +x "$root/dies_slowly.sh"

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

# Usage: wrap language command...    Runs the wrapper in a session of its own, as a terminal runs a command in its
# foreground: the fake Wine and a command can signal its group, whose number is in the file group, or the
# wrapper alone, whose number is in pid; a signal that this test takes is passed on to the group. The wrapper
# takes the signals at their defaults, also where the test inherits them ignored, as under nohup or in the
# background, and left_running names what it started that still ran as it returned.
wrap() {
  local language=$1
  shift
  rm -f "$root/left_running"
  step setsid env --default-signal=HUP,INT,TERM LANGUAGE= LC_ALL="$language" \
    "$source/tests/support/as_foreground.sh" "$root" "$wrapper" "$@" 2>"$root/wrapper.log"
}

# The first run makes the Wine prefix, and says so as it starts.
status=0
wrap C true || status=$?
grep -qx "== Making a Wine prefix in build/wine (first run only)" "$root/wrapper.log" && ((status == 0)) ||
  fail "the first run, which makes the Wine prefix, exited $status and did not say that it makes it"

# Usage: check name language registered-before expected-status expected-after command...    With kept set, it
# takes the registration as the last check left it. Unless kill -9 ended it, the wrapper is to return once all
# that it started has ended. The note of what was registered before is to be gone afterwards, or to name what
# `noted` names; the wrapper is to have said the line `said`, if it is set, and the command is not to have made
# the file `unreached`, if it is set.
check() {
  local name=$1 language=$2 before=$3 expected_status=$4 expected_after=$5 status=0 after left note=none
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
  left=none
  [[ ! -e $root/build/registration.before ]] || left="'$(head -n1 "$root/build/registration.before")'"
  [[ -z ${noted+set} ]] || note="'$noted'"
  if [[ $status != "$expected_status" || $after != "$expected_after" ]]; then
    fail "$name, in $language: exited $status, not $expected_status; left '$after', not '$expected_after'"
  elif [[ $left != "$note" ]]; then
    fail "$name, in $language: the note of what was registered before is $left, not $note"
  elif ((status != 137)) && [[ -s $root/left_running ]]; then
    fail "$name, in $language: the wrapper returned while these still ran: $(<"$root/left_running")"
  elif [[ -n ${said-} ]] && ! grep -qxF -- "$said" "$root/wrapper.log"; then
    fail "$name, in $language: the wrapper did not say '$said'"
  elif [[ -n ${unreached-} && -e $unreached ]]; then
    fail "$name, in $language: the command ran on to its end after the signal"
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
# Both the filter's class and its entry among the graph's filters go, which a host lists to find filters.
check "a registration of a DLL removed since" C "" 0 "" \
  bash -c 'cp "$1" "$2" && "$3" regsvr32 /s "$4" && rm "$2"' - "$1" "$root/gone.dll" "$wine" \
  "$(windows "$root/gone.dll")"
# A put-back that fails leaves the note, which the next run puts back.
noted=$earlier check "a put-back that fails" C "$earlier" 1 "$ours" \
  bash -c '"$1" regsvr32 /s "$2" && touch "$3"' - "$wine" "$ours" "$root/register_fails_once"
kept=1 said="== Put back the registration that an earlier run could not: $earlier" \
  check "the run after a put-back that failed" C "$ours" 0 "$earlier" true
# The DLL registered before, removed as the test runs: none can be put back, which is said in one line.
said="== Cannot put back the DLL registered before, which is gone, so no filter is registered: $ours" \
  check "a filter registered before whose DLL the test removes" C "$ours" 0 "" \
  bash -c 'mv "$1" "$1.away" && "$2" regsvr32 /s "$3"' - "$root/build/test ü/lumaveil.dll" "$wine" "$earlier"
mv "$root/build/test ü/lumaveil.dll.away" "$root/build/test ü/lumaveil.dll"

# A signal that comes as the wrapper starts to put the registration back, by registering the earlier DLL again or
# by reading what is registered now, ends the wrapper once the registration is back.
registers_then_signals=(bash -c '"$1" regsvr32 /s "$2" && echo "$3" >"$4"' - "$wine" "$ours")
check "Ctrl-C as it puts back a filter registered before" C "$earlier" 130 "$earlier" \
  "${registers_then_signals[@]}" INT "$root/signal_next"
check "a closed terminal as it puts back no registration" C "" 129 "" \
  "${registers_then_signals[@]}" HUP "$root/signal_next"
check "SIGTERM as it puts back a filter registered before" C "$earlier" 143 "$earlier" \
  "${registers_then_signals[@]}" TERM "$root/signal_next"
# SIGTERM to the wrapper alone, as kill PID sends it, is passed on to the command, here a shell that dies of it at
# once, and then to what the command started, here another shell, which would otherwise go on.
unreached=$root/ran_to_end check "SIGTERM to the wrapper alone" C "$earlier" 143 "$earlier" \
  bash -c '"$1" regsvr32 /s "$2" && echo "TERM wrapper" >"$3" &&
    bash -c "\"\$0\" regsvr32 /s \"\$1\" && touch \"\$2\"" "$4" "$2" "$5"; exit $?' - \
  "$wine" "$ours" "$root/signal_next" "$root/scripts/wine.sh" "$root/ran_to_end"
# Ctrl-C to a command that holds it back and would run on, as a Wine program may as it starts: 10 s on, SIGTERM
# ends it.
unreached=$root/ran_to_end check "Ctrl-C to a command that holds it back" C "$earlier" 130 "$earlier" \
  bash -c 'trap "" INT; "$1" regsvr32 /s "$2" && echo INT >"$3" && "$4" regsvr32 /s "$2" && sleep 30 &&
    touch "$5"; exit $?' - "$wine" "$ours" "$root/signal_next" "$root/scripts/wine.sh" "$root/ran_to_end"
# A command that takes a while to die of the signal, and registers another DLL as it dies: the wrapper puts
# back once it has died.
check "SIGTERM to a command that registers as it dies" C "$earlier" 143 "$earlier" \
  "$root/dies_slowly.sh" "$wine" "$ours" TERM "$inner"

# A wrapper within the wrapper, as the demo runs within its test, neither waits for the outer one's lock nor
# takes its note: the inner puts back what it found, and the outer what was there before both, also where the
# outer's command is a shell that dies at once of a signal while the inner's command takes a while to. The shell
# has more to do after the inner wrapper, and so does not become it.
check "a wrapper within the wrapper" C "$earlier" 0 "$earlier" \
  bash -c '"$1" regsvr32 /s "$2" && timeout 120 "$3" "$1" regsvr32 /s /u "$2" && [[ $("$4" "$1") == "$2" ]] &&
    [[ $(head -n1 "$5") == "$6" ]]' - "$wine" "$ours" "$wrapper" \
  "$source/tests/support/registered.sh" "$root/build/registration.before" "$earlier"
for signal in TERM HUP; do
  status=$(($(kill -l $signal) + 128))
  check "SIG$signal to a shell whose wrapper within runs a command that takes a while to die of it" C "$earlier" \
    $status "$earlier" bash -c '"$1" regsvr32 /s "$2" && "$3" "$4" "$1" "$5" "$6"; exit $?' - "$wine" "$ours" \
    "$wrapper" "$root/dies_slowly.sh" "$inner" $signal
done

# kill -9 leaves no time to put anything back, so the next run does it before its command starts, unless a DLL
# from elsewhere has been registered since, which stays. Where the DLL registered before is gone, that is said
# in one line, and the run goes on.
killed=(bash -c '"$1" regsvr32 /s "$2" && kill -9 -- "-$(<"$3")"' - "$wine" "$ours" "$root/group")
noted=$earlier check "a run that kill -9 ends as its command runs" C "$earlier" 137 "$ours" "${killed[@]}"
kept=1 said="== Put back the registration that an earlier run could not: $earlier" \
  check "the run after one that kill -9 ended" C "$ours" 0 "$earlier" \
  bash -c '[[ $("$1" "$2") == "$3" ]]' - "$source/tests/support/registered.sh" "$wine" "$earlier"
noted=$earlier check "a run that kill -9 ends, before a host registers its own" C "$earlier" 137 "$ours" \
  "${killed[@]}"
set_up "a host's registration after a run that kill -9 ended" "$wine" regsvr32 /s "$theirs"
kept=1 said="== Keeping $theirs, registered since an earlier run that could not put back $earlier" \
  check "the run after a host registered its own" C "$theirs" 0 "$theirs" "$wine" regsvr32 /s "$ours"
noted=$theirs check "a run that kill -9 ends, whose DLL from before is removed" C "$theirs" 137 "$ours" \
  "${killed[@]}"
rm "$root/theirs/lumaveil.dll"
gone="which is gone, so no filter is registered"
kept=1 said="== Cannot put back what an earlier run could not put back, $gone: $theirs" \
  check "the run after one whose DLL from before is removed" C "$ours" 0 "" true
((failures == 0))
