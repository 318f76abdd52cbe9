#!/usr/bin/env bash
# Registers a copy of the DLL in a folder whose name has letters outside ASCII, as a home folder's often has,
# through scripts/wine.sh in C and in French, and checks that the filter's class names that path. It reads
# regedit's export, which is UTF-16 as the registry is, where reg's query writes in the console's code page and
# names the default value in the user's language.
# Usage: in_turn.sh registration_test.sh DLL
set -euo pipefail
root=$(cd "$(dirname "$0")/../../.." && pwd)
source "$root/scripts/steps.sh"
wine=$root/scripts/wine.sh
steps_folder work "$PWD/registration.XXXXXX"
folder="$work/lettres é ü"
mkdir "$folder"
cp "$1" "$folder/lumaveil.dll"
windows() { echo "Z:${1//\//\\}"; }
dll=$(windows "$folder/lumaveil.dll") exported=$folder/server.reg
class='{EC30FA7B-DFEA-4727-B715-5FA04CFED11B}'

failures=0
# Usage: fail problem
fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

for language in C fr_FR.UTF-8; do
  speaking=(env LC_ALL=C LANGUAGE=)
  [[ $language == C ]] || speaking=("$root/tests/support/in_language.sh" "$language")
  rm -f "$exported"
  if ! step "${speaking[@]}" "$wine" regsvr32 /s "$dll"; then
    fail "in $language, regsvr32 exited $status for $dll"
    continue
  fi
  key="HKEY_CLASSES_ROOT\\CLSID\\$class\\InprocServer32"
  step "${speaking[@]}" "$wine" regedit /E "$(windows "$exported")" "$key" ||
    fail "in $language, regedit exited $status"
  # The file escapes a backslash as two.
  named=$(iconv -f UTF-16 -t UTF-8 "$exported" | sed -nE 's/\r$//; s/^@="(.*)"$/\1/p' | sed 's/\\\\/\\/g') || :
  [[ $named == "$dll" ]] || fail "in $language, the filter's class names '$named', not '$dll'"
  step "${speaking[@]}" "$wine" regsvr32 /s /u "$dll" || fail "in $language, regsvr32 /u exited $status"
done
((failures == 0))
