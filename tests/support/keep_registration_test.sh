#!/usr/bin/env bash
# Checks that keep_registration.sh passes the test's status on and puts back the registration that was there
# before, in several languages, and when a read of the registry fails once. It runs a copy of the script in a
# checkout of its own, with a Wine prefix of its own, so the checkout's registration is left alone.
# Usage: keep_registration_test.sh DLL
set -euo pipefail
source=$(cd "$(dirname "$0")/../.." && pwd)
root=$(mktemp -d "$PWD/keep_registration.XXXXXX")
export WINEPREFIX=$root/build/wine
trap 'wineserver -k 2>/dev/null || true; rm -rf "$root"' EXIT
mkdir -p "$root/scripts" "$root/tests/support" "$root/earlier" "$root/test"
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
cp "$1" "$root/earlier/lumaveil.dll"
cp "$1" "$root/test/lumaveil.dll"
wine=$root/scripts/wine_itself.sh
earlier="Z:${root//\//\\}\\earlier\\lumaveil.dll" ours="Z:${root//\//\\}\\test\\lumaveil.dll"

# Prints the registered DLL, read another way than the script reads it: reg's query, in English.
registered() {
  LC_ALL=C LANG=C "$wine" reg query 'HKCR\CLSID\{EC30FA7B-DFEA-4727-B715-5FA04CFED11B}\InprocServer32' /ve \
    2>/dev/null | sed -nE 's/\r$//; s/^ +\(Default\) +REG_SZ +//p' || true
}

failures=0
# Usage: check name language registered-before expected-status expected-after command...
check() {
  local name=$1 language=$2 before=$3 expected_status=$4 expected_after=$5 status=0 after
  shift 5
  "$wine" regsvr32 /s /u "$ours"
  [[ -z $before ]] || "$wine" regsvr32 /s "$before"
  [[ $(registered) == "$before" ]] || {
    echo "FAILED to set up: $name" >&2
    exit 1
  }
  [[ -z ${read_fails_once-} ]] || touch "$root/read_fails_once"
  LC_ALL=$language LANG=$language "$root/tests/support/keep_registration.sh" "$@" 2>/dev/null || status=$?
  after=$(registered)
  if [[ $status != "$expected_status" || $after != "$expected_after" ]]; then
    echo "FAILED: $name, in $language: exited $status, not $expected_status; left '$after', not '$expected_after'" >&2
    failures=$((failures + 1))
  fi
}

for language in C fr_FR.UTF-8 es_ES.UTF-8 ru_RU.UTF-8; do
  check "a filter registered before, registered by the test" $language "$earlier" 0 "$earlier" \
    "$wine" regsvr32 /s "$ours"
  check "a filter registered before, unregistered by the test" $language "$earlier" 0 "$earlier" \
    "$wine" regsvr32 /s /u "$earlier"
done
check "a registration that the test leaves behind" C "" 0 "" "$wine" regsvr32 /s "$ours"
check "a test that fails after registering" C "" 3 "" bash -c '"$1" regsvr32 /s "$2"; exit 3' - "$wine" "$ours"
check "a test that fails, with a filter registered before" C "$earlier" 1 "$earlier" false
read_fails_once=1 check "a filter registered before, read when Wine fails once" C "$earlier" 0 "$earlier" \
  "$wine" regsvr32 /s "$ours"
((failures == 0))
