#!/usr/bin/env bash
# Runs a Windows program on Wine, quietly and without a display, in a prefix of the checkout's own under build/:
# build/wine-tests, where the checkout's own tests, demo and tools run, or with --host, build/wine, where a host's
# project runs its tests, as cmake/mingw-w64.cmake has it for a project outside the checkout. So nothing that the
# checkout does changes what a host's tests find registered.
# Usage: wine.sh [--host] [program argument...]    Without a program it only makes the prefix, if it is not there.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

prefix=build/wine-tests
if [[ ${1-} == --host ]]; then
  prefix=build/wine
  shift
fi
# A run of the checkout's own scripts marks all that it starts.
if [[ $prefix == build/wine && -n ${LUMAVEIL_RUNS-} ]]; then
  echo "scripts/wine.sh: a program of the checkout's own runs is not to run in build/wine, a host's prefix: $*" >&2
  exit 1
fi
export WINEPREFIX=$root/$prefix WINEARCH=win64 WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES='mscoree,mshtml,winedbg.exe,winealsa.drv,winepulse.drv,winemenubuilder.exe='
unset DISPLAY WAYLAND_DISPLAY
# Wine reads the names of files in the locale's character set, and in C a name loses every letter outside ASCII.
[[ $(locale charmap 2>/dev/null) == UTF-8 ]] || export LC_ALL=C.UTF-8
# Debian's Wine puts the folder of the prefix's server under TMPDIR, and a program started with another TMPDIR
# would start a server of its own, with its own copy of the registry, which each writes back to the prefix.
export TMPDIR=/tmp

# Wine maps the data that the system shares with each process at a fixed address, just above the loader. The kernel
# puts the loader's heap anywhere in the gigabyte above it, and when that is there the process ends before it
# starts, with its error hidden: about one start in a thousand. Without that randomisation the heap lies next to
# the loader. A container may forbid it, and then Wine runs as it is.
loader=(wine)
! setarch -R true 2>/dev/null || loader=(setarch -R wine)

# Tests start side by side; the lock lets only one of them make the prefix. Wine's server, which may outlive
# them, does not inherit it.
mkdir -p "$WINEPREFIX"
(
  flock 9
  if [[ ! -e $WINEPREFIX/.ready ]]; then
    echo "== Making a Wine prefix in $prefix (first run only)" >&2
    status=0
    "${loader[@]}" wineboot --init >"$WINEPREFIX.log" 2>&1 9>&- || status=$?
    wineserver --wait 9>&-
    if ((status)); then
      echo "Cannot make the Wine prefix: wineboot exited $status" >&2
      cat "$WINEPREFIX.log" >&2
      exit 1
    fi
    touch "$WINEPREFIX/.ready"
  fi
) 9>"$WINEPREFIX.lock"

(($#)) || exit 0
exec "${loader[@]}" "$@"
