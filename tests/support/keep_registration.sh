#!/usr/bin/env bash
# Runs a test that registers or unregisters the filter in the checkout's Wine prefix, then puts back the
# registration that was there before: the DLL that the filter's class named, or none. The demo and a host's own
# tests use the same prefix, and would otherwise find the filter gone, or the checkout's in place of their own.
# Usage: keep_registration.sh command...    It exits with the command's status, or 1 if it cannot put it back.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
wine=$root/scripts/wine.sh
server='HKCR\CLSID\{EC30FA7B-DFEA-4727-B715-5FA04CFED11B}\InprocServer32'
work=$(mktemp -d) exported=$work/server.reg
trap 'rm -rf "$work"' EXIT

# Exports the filter's class as UTF-16, the same in every locale, where reg's query names the default value in
# the user's language.
export_server() {
  "$wine" reg export "$server" "Z:${exported//\//\\}" /y >/dev/null 2>&1 9>&-
}

# Prints the path of the DLL that the filter's class names, or nothing when the class is not registered. The
# export fails alike for a class that is not there and for a Wine that did not start, as one that meets its
# server on the way out, and a registration misread as none would not be put back. So a failure is tried again
# once a key that every prefix has has been read.
registered() {
  if ! export_server; then
    local always='HKLM\Software\Microsoft\Windows NT\CurrentVersion' status=0
    "$wine" reg query "$always" /v CurrentVersion >/dev/null 2>&1 9>&- || status=$?
    if ((status)); then
      echo "Cannot read the filter's registration in the Wine prefix: reg exited $status" >&2
      return 1
    fi
    export_server || return 0
  fi
  # The file escapes a backslash as two.
  iconv -f UTF-16 -t UTF-8 "$exported" | sed -nE 's/\r$//; s/^@="(.*)"$/\1/p' | sed 's/\\\\/\\/g'
}

# The demo takes the same lock to register the filter and to play. Wine's processes must not inherit it, since
# the server may outlive the test.
mkdir -p "$root/build"
exec 9>"$root/build/registration.lock"
flock 9
before=$(registered)
status=0
"$@" 9>&- || status=$?
if [[ -n $before ]]; then
  # Registering again also puts back the filter's entry among the graph's filters, as that DLL writes it.
  "$wine" regsvr32 /s "$before" 9>&- || {
    echo "Cannot register $before again, as it was before the test: regsvr32 exited $?" >&2
    status=1
  }
else
  after=$(registered) || exit 1
  if [[ -n $after ]]; then
    "$wine" regsvr32 /s /u "$after" 9>&- || {
      echo "Cannot unregister $after, which the test left registered: regsvr32 exited $?" >&2
      status=1
    }
  fi
fi
exit $status
