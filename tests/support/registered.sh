#!/usr/bin/env bash
# Prints the DLL that the filter's class names in a Wine prefix, or nothing when the class is not registered.
# It reads regedit's export, which is UTF-16 as the registry is, where reg's query writes in the console's code
# page and names the default value in the user's language; it is also another way than the wrapper's. regedit
# writes no file when the class is not registered, and fails only when Wine does: then this prints why and fails.
# Usage: registered.sh WINE    WINE runs a Windows program in the prefix, as scripts/wine.sh does.
set -euo pipefail
wine=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
"$wine" regedit /E "Z:${work//\//\\}\\server.reg" \
  'HKEY_CLASSES_ROOT\CLSID\{EC30FA7B-DFEA-4727-B715-5FA04CFED11B}\InprocServer32' >"$work/regedit.log" 2>&1 ||
  status=$?
if ((status)); then
  echo "regedit exited $status: $(<"$work/regedit.log")"
  exit 1
fi
# The file escapes a backslash as two.
[[ ! -e $work/server.reg ]] ||
  iconv -f UTF-16 -t UTF-8 "$work/server.reg" | sed -nE 's/\r$//; s/^@="(.*)"$/\1/p' | sed 's/\\\\/\\/g'
