#!/usr/bin/env bash
# Reads and changes the filter's registration in the checkout's Wine prefix, for keep_registration.sh. It runs
# each step in a session of its own, where a signal from the terminal cannot stop the step halfway.
# Usage: registration.sh read        Prints the DLL that the filter's class names, or nothing when none.
#        registration.sh put-back [DLL]    Registers the DLL again, or without one unregisters what is registered;
#                                    where the DLL's file is gone, it too unregisters what is, and exits 3.
#        registration.sh ours DLL    Exits 0 if the DLL lies in the checkout's build folder, where the tests and
#                                    the demo keep every DLL that they register.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
wine=$root/scripts/wine.sh
class='{EC30FA7B-DFEA-4727-B715-5FA04CFED11B}' server="HKCR\\CLSID\\$class\\InprocServer32"
work=$(mktemp -d) exported=$work/server.reg
trap 'rm -rf "$work"' EXIT

# Exports the filter's class as UTF-16, the same in every locale, where reg's query names the default value in
# the user's language.
export_server() {
  "$wine" reg export "$server" "Z:${exported//\//\\}" /y >/dev/null 2>&1
}

# The export fails alike for a class that is not there and for a Wine that did not start, as one that meets its
# server on the way out, and a registration misread as none would not be put back. So a failure is tried again
# once a key that every prefix has has been read.
registered() {
  if ! export_server; then
    local always='HKLM\Software\Microsoft\Windows NT\CurrentVersion' status=0
    "$wine" reg query "$always" /v CurrentVersion >/dev/null 2>&1 || status=$?
    if ((status)); then
      echo "Cannot read the filter's registration in the Wine prefix: reg exited $status" >&2
      return 1
    fi
    export_server || return 0
  fi
  # The file escapes a backslash as two.
  iconv -f UTF-16 -t UTF-8 "$exported" | sed -nE 's/\r$//; s/^@="(.*)"$/\1/p' | sed 's/\\\\/\\/g'
}

# Usage: gone dll    Whether the DLL's file is no longer there.
gone() {
  local file
  file=$("$wine" winepath -u "$1" 2>/dev/null) && [[ -n $file && ! -e $file ]]
}

# Usage: unregister dll    Unregisters the DLL, or where its file is gone, removes what it registered: the filter's
# class, and its entry among the graph's filters. A run that kill -9 ended may leave registered a DLL that has
# been removed since, as a test's copy.
unregister() {
  local status=0
  "$wine" regsvr32 /s /u "$1" >/dev/null || status=$?
  ((status)) || return 0
  if gone "$1"; then
    local filters='{083863F1-70DE-11d0-BD40-00A0C911CE86}'
    "$wine" reg delete "HKCR\\CLSID\\$filters\\Instance\\$class" /f >/dev/null 2>&1 || :
    "$wine" reg delete "HKCR\\CLSID\\$class" /f >/dev/null && return 0
  fi
  echo "Cannot unregister $1, which was not registered before: regsvr32 exited $status" >&2
  return 1
}

case ${1-} in
  read)
    registered
    ;;
  put-back)
    # Registering again also puts back the filter's entry among the graph's filters, as that DLL writes it.
    status=0
    [[ -z ${2-} ]] || "$wine" regsvr32 /s "$2" >/dev/null || status=$?
    if ((status)) && ! gone "$2"; then
      echo "Cannot register $2 again, as it was before: regsvr32 exited $status" >&2
      exit 1
    fi
    # A DLL that is gone cannot come back, and what was registered since goes as it would for none.
    if [[ -z ${2-} ]] || ((status)); then
      after=$(registered)
      [[ -z $after ]] || unregister "$after"
    fi
    ((status == 0)) || exit 3
    ;;
  ours)
    file=$("$wine" winepath -u "$2" 2>/dev/null) && [[ $(realpath -m -- "$file") == "$(realpath -- "$root")/build/"* ]]
    ;;
  *)
    echo "Usage: registration.sh read | registration.sh put-back [DLL] | registration.sh ours DLL" >&2
    exit 2
    ;;
esac
