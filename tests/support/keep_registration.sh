#!/usr/bin/env bash
# Runs a test that registers or unregisters the filter in the checkout's Wine prefix, then puts back the
# registration that was there before: the DLL that the filter's class named, or none. The demo and a host's own
# tests use the same prefix, and would otherwise find the filter gone.
# Usage: keep_registration.sh command...
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
wine=$root/scripts/wine.sh
server='HKCR\CLSID\{EC30FA7B-DFEA-4727-B715-5FA04CFED11B}\InprocServer32'

# Prints the path of the DLL that the filter's class names, or nothing when the class is not registered.
registered() {
  { "$wine" reg query "$server" /ve 2>/dev/null 9>&- || true; } | sed -nE 's/\r$//; s/^ +[^ ]+ +REG_SZ +//p'
}

# The demo takes the same lock to register the filter and to play. Wine's processes must not inherit it, since
# the server may outlive the test.
mkdir -p "$root/build"
exec 9>"$root/build/registration.lock"
flock 9
before=$(registered)
status=0
"$@" 9>&- || status=$?
after=$(registered)
if [[ -n $before ]]; then
  # Registering again also puts back the filter's entry among the graph's filters, as that DLL writes it.
  "$wine" regsvr32 /s "$before" 9>&- || {
    echo "Cannot register $before again, as it was before the test" >&2
    status=1
  }
elif [[ -n $after ]]; then
  "$wine" regsvr32 /s /u "$after" 9>&- || {
    echo "Cannot unregister $after, which the test left registered" >&2
    status=1
  }
fi
exit $status
