#!/usr/bin/env bash
# Runs a Windows program on Wine, quietly and without a display, in a prefix of our own under build/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

export WINEPREFIX=$root/build/wine WINEARCH=win64 WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES='mscoree,mshtml,winedbg.exe,winealsa.drv,winepulse.drv,winemenubuilder.exe='
unset DISPLAY WAYLAND_DISPLAY
# Wine reads the names of files in the locale's character set, and in C a name loses every letter outside ASCII.
[[ $(locale charmap 2>/dev/null) == UTF-8 ]] || export LC_ALL=C.UTF-8

# Tests start side by side; the lock lets only one of them make the prefix.
mkdir -p "$WINEPREFIX"
(
  flock 9
  if [[ ! -e $WINEPREFIX/.ready ]]; then
    echo "== Making a Wine prefix in build/wine (first run only)" >&2
    wine wineboot --init >/dev/null 2>&1 9>&-
    wineserver --wait
    touch "$WINEPREFIX/.ready"
  fi
) 9>"$WINEPREFIX.lock"

exec wine "$@"
