#!/usr/bin/env bash
# Checks that keep_registration.sh passes the test's status on and puts back the registration that was there
# before, in several languages, with letters outside ASCII in its path, and when a read of the registry fails
# once. It runs a copy of the script in a checkout of its own, with a Wine prefix of its own, so the checkout's
# registration is left alone.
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
# the way out.
cat >"$root/scripts/wine.sh" <<'END'
#!/usr/bin/env bash
once=$(dirname "$0")/../read_fails_once
if [[ $1 == reg && -e $once ]]; then
  rm "$once"
  exit 1
fi
exec "$(dirname "$0")/wine_itself.sh" "$@"
END
chmod +x "$root/scripts/wine.sh"
cp "$source/tests/support/keep_registration.sh" "$root/tests/support/"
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
# Usage: check name language registered-before expected-status expected-after command...
check() {
  local name=$1 language=$2 before=$3 expected_status=$4 expected_after=$5 status=0 after
  shift 5
  set_up "$name" "$wine" regsvr32 /s /u "$ours"
  [[ -z $before ]] || set_up "$name" "$wine" regsvr32 /s "$before"
  after=$(registered) && [[ $after == "$before" ]] || {
    echo "FAILED to set up: $name: registered '$after', not '$before'" >&2
    exit 1
  }
  [[ -z ${read_fails_once-} ]] || touch "$root/read_fails_once"
  LANGUAGE= LC_ALL=$language "$root/tests/support/keep_registration.sh" "$@" 2>"$root/wrapper.log" || status=$?
  after=$(registered) || after="unread: $after"
  if [[ $status != "$expected_status" || $after != "$expected_after" ]]; then
    echo "FAILED: $name, in $language: exited $status, not $expected_status; left '$after', not '$expected_after'" >&2
    # What the wrapper said, and the command that it ran.
    sed 's/^/  /' "$root/wrapper.log" >&2
    failures=$((failures + 1))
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
((failures == 0))
