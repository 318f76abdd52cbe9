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

# Tests start side by side; the lock lets only one of them make the prefix, or start its server. Wine's server,
# which outlives them, does not inherit it.
mkdir -p "$WINEPREFIX"
(
  flock 9
  if [[ ! -e $WINEPREFIX/.ready ]]; then
    if [[ -z $(ls -A "$WINEPREFIX") ]]; then
      echo "== Making a Wine prefix in $prefix (first run only)" >&2
    else
      # Its Wine may still be at work on it, if the run was killed.
      echo "== Making the Wine prefix in $prefix again: a run was stopped as it made it" >&2
      wineserver -k 9>&- 2>/dev/null || :
      wineserver -w 9>&-
      rm -rf "$WINEPREFIX"
      mkdir "$WINEPREFIX"
    fi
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
  # The first program of a server starts Wine's own services, which serve every program of the prefix after
  # it: in its process group, where a signal from the run's terminal reaches them, and with its run's mark, by
  # which the run passes its signals on. Cut short as they start, they leave every later program waiting 5 min.
  # So where no server runs, one is started apart from the run, in a session of its own, without the mark and
  # the caller's descriptors, to wait 10 s for a program after the last; and a program that does nothing starts
  # the services. The lock is held until they have started, even if the run is stopped meanwhile.
  # wineserver exits 2 where a server runs.
  for fd in /proc/$BASHPID/fd/*; do
    fd=${fd##*/}
    ((fd < 3 || fd == 9)) || exec {fd}>&-
  done
  setsid -w env -u LUMAVEIL_RUNS bash -c 'wineserver -p10 9>&- && "$@" 9>&-; :' boot "${loader[@]}" hostname \
    </dev/null >/dev/null 2>&1
) 9>"$WINEPREFIX.lock"

(($#)) || exit 0
exec "${loader[@]}" "$@"
