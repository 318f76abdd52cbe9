#!/usr/bin/env bash
# Runs scripts/wine.sh in a checkout of its own, with programs of the test's own in place of Wine's, which note
# how each was started: a run of the checkout's runs its programs in build/wine-tests, a host in build/wine, and
# a run that asks for build/wine is refused; where no server runs, one is started and booted apart from the run,
# in a session of its own, without its mark and its descriptors; a prefix that a closed terminal stopped as it
# was made is made again by the next run, which says so. The toolchain file sends a project of the checkout's to
# the first prefix, and a host's to the second.
# Usage: wine_test.sh
set -euo pipefail
source=$(cd "$(dirname "$0")/../.." && pwd)
source "$source/scripts/steps.sh"
steps_folder root "$PWD/wine.XXXXXX"
mkdir -p "$root/checkout/scripts" "$root/checkout/cmake" "$root/bin"
cp "$source/scripts/wine.sh" "$root/checkout/scripts/"
cp "$source/cmake/mingw-w64.cmake" "$root/checkout/cmake/"
wine=$root/checkout/scripts/wine.sh
export WINE_TEST_ROOT=$root PATH=$root/bin:$PATH

# Each start is a line of the file started: the prefix, the arguments, and for Wine, its session, its mark and
# the locks and the file kept that it has open. wineboot leaves a file in the prefix, then waits while the test
# holds the lock of the file hold. wineserver -p10 exits 2 while a server runs, as a server that it started, or
# -k ended.
cat >"$root/bin/wine" <<'END'
#!/bin/bash
held=()
for fd in /proc/$$/fd/*; do
  target=$(readlink "$fd") || continue
  [[ $target != *.lock && $target != */kept ]] || held+=("$target")
done
printf '%s|wine %s|session %s|mark %s|holds %s\n' "${WINEPREFIX#"$WINE_TEST_ROOT/checkout/"}" "$*" \
  "$(ps -o sid= -p $$ | tr -d ' ')" "${LUMAVEIL_RUNS-}" "${held[*]}" >>"$WINE_TEST_ROOT/started"
if [[ $1 == wineboot ]]; then
  touch "$WINEPREFIX/system.reg"
  [[ ! -e $WINE_TEST_ROOT/hold ]] || flock "$WINE_TEST_ROOT/hold" true
fi
END
cat >"$root/bin/wineserver" <<'END'
#!/bin/bash
echo "${WINEPREFIX#"$WINE_TEST_ROOT/checkout/"}|wineserver $*" >>"$WINE_TEST_ROOT/started"
case $1 in
  -p10) [[ ! -e $WINE_TEST_ROOT/server ]] || exit 2; touch "$WINE_TEST_ROOT/server" ;;
  -k) [[ -e $WINE_TEST_ROOT/server ]] || exit 1; rm "$WINE_TEST_ROOT/server" ;;
esac
END
chmod +x "$root/bin/"*

failures=0
# Usage: fail problem
fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

# Usage: run [--host] program...    Runs wine.sh with a descriptor open on the file kept, as a caller's lock,
# and sets output to what it printed, status to its status, started to the lines of what it started and
# programs to their prefixes and arguments.
run() {
  rm -f "$root/started"
  status=0
  output=$("$wine" "$@" 2>&1 {kept}>"$root/kept") || status=$?
  started=$(cat "$root/started" 2>/dev/null) || started=
  programs=$(cut -d'|' -f1,2 <<<"$started")
}

# Usage: expect what value expected    Fails unless the value is as expected.
expect() {
  [[ $2 == "$3" ]] || fail "$1:"$'\n'"$2"$'\n'"where it was to be:"$'\n'"$3"
}

session=$(ps -o sid= -p $$ | tr -d ' ') mark=$LUMAVEIL_RUNS prefix="$root/checkout/build/wine-tests"
boot="build/wine-tests|wine hostname|session"
run program first
expect "the first run's words" "$output" "== Making a Wine prefix in build/wine-tests (first run only)"
expect "the first run's programs" "$programs" "build/wine-tests|wine wineboot --init
build/wine-tests|wineserver --wait
build/wine-tests|wineserver -p10
build/wine-tests|wine hostname
build/wine-tests|wine program first"
booted=$(grep -F "$boot" <<<"$started") || :
[[ $booted != *"|session $session|"* && $booted == *"|mark |holds " ]] ||
  fail "the server was booted in the run's session, with its mark or with its descriptors: $booted"
expect "the program" "$(grep -F "wine program" <<<"$started" | cut -d'|' -f3,4)" "session $session|mark $mark"

# The server runs now.
run program second
expect "a later run's words and programs" "$output|$programs" "|build/wine-tests|wineserver -p10
build/wine-tests|wine program second"

# A host's, which a run of the checkout may not reach.
run --host program third
expect "a run that asks for a host's prefix" "$status|$output|$started" "1|scripts/wine.sh: a program of the \
checkout's own runs is not to run in build/wine, a host's prefix: program third|"
output=$(env -u LUMAVEIL_RUNS "$wine" --host program fourth 2>&1) || fail "a host's run failed: $output"
expect "a host's program" "$(grep -F "wine program" "$root/started" | cut -d'|' -f1,2)" \
  "build/wine|wine program fourth"

# A closed terminal as the prefix is being made; the next run makes it again.
rm -rf "$prefix" "$root/server"
steps_lock "$root/hold"
mkdir "$root/stopped"
steps_unlocked setsid "$source/tests/support/as_foreground.pl" "$root/stopped" "$wine" program fifth \
  >"$root/stopped/output" 2>&1 &
stopped=$!
until [[ -e $prefix/system.reg ]]; do
  [[ -e /proc/$stopped ]] || break
  steps_pause
done
kill -s HUP -- "-$(<"$root/stopped/group")"
wait $stopped || :
steps_unlock "$root/hold"
expect "the run stopped as it made the prefix" "$(<"$root/stopped/ended")" "signal HUP"
touch "$prefix/left"
run program sixth
expect "the run after it" "$status|$output" "0|== Making the Wine prefix in build/wine-tests again: a run was \
stopped as it made it"
[[ -e $prefix/.ready && ! -e $prefix/left ]] || fail "the prefix was not made again"
grep -qF "|wineserver -k" <<<"$started" || fail "the run did not end the stopped one's Wine: $started"

# Usage: emulator folder    Prints the emulator that the toolchain file gives a project in the folder.
emulator() {
  mkdir -p "$1"
  printf '%s\n' 'cmake_minimum_required(VERSION 3.25)' 'project(Host NONE)' \
    'message("${CMAKE_CROSSCOMPILING_EMULATOR}")' >"$1/CMakeLists.txt"
  cmake -S "$1" -B "$1/build" -DCMAKE_TOOLCHAIN_FILE="$root/checkout/cmake/mingw-w64.cmake" 2>&1 >/dev/null
}
checkout=$(realpath "$root/checkout")
expect "the toolchain file's emulator for a project of the checkout's" "$(emulator "$root/checkout/tests/own")" \
  "$checkout/scripts/wine.sh"
expect "the toolchain file's emulator for a host's project" "$(emulator "$root/host")" \
  "$checkout/scripts/wine.sh;--host"

((failures == 0))
