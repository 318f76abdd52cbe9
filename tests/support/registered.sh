#!/usr/bin/env bash
# Prints the DLL that the filter's class names in a Wine prefix, or nothing when the class is not registered.
# It reads regedit's export, which is UTF-16 as the registry is, where reg's query writes in the console's code
# page and names the default value in the user's language; it is also another way than the wrapper's. regedit
# writes no file when a key is not there, and fails only when Wine does: then this prints why and fails.
# A filter is registered with its entry among the graph's filters, which a host lists to find it, and a class
# without the entry, or an entry without the class, is said: "DLL, without its entry among the filters", or "an
# entry among the filters, without its class".
# Usage: registered.sh WINE    WINE runs a Windows program in the prefix, as scripts/wine.sh does.
set -euo pipefail
wine=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
class='{EC30FA7B-DFEA-4727-B715-5FA04CFED11B}' filters='{083863F1-70DE-11d0-BD40-00A0C911CE86}'

# Usage: export key file
export_key() {
  local status=0
  "$wine" regedit /E "Z:${work//\//\\}\\$2" "HKEY_CLASSES_ROOT\\CLSID\\$1" >"$work/regedit.log" 2>&1 || status=$?
  if ((status)); then
    echo "regedit exited $status: $(<"$work/regedit.log")"
    exit 1
  fi
}
export_key "$class\\InprocServer32" server.reg
export_key "$filters\\Instance\\$class" entry.reg

# The file escapes a backslash as two.
dll=
[[ ! -e $work/server.reg ]] ||
  dll=$(iconv -f UTF-16 -t UTF-8 "$work/server.reg" | sed -nE 's/\r$//; s/^@="(.*)"$/\1/p' | sed 's/\\\\/\\/g')
if [[ -n $dll && ! -e $work/entry.reg ]]; then
  echo "$dll, without its entry among the filters"
elif [[ -z $dll && -e $work/entry.reg ]]; then
  echo "an entry among the filters, without its class"
elif [[ -n $dll ]]; then
  echo "$dll"
fi
