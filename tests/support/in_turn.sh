#!/usr/bin/env bash
# Runs a command that registers DLLs in the Wine prefix of the checkout's own runs, build/wine-tests, while no
# other run registers anything there: the DLL's tests, the package's test and the demo each register a DLL of
# their own, and would otherwise find another's in its place.
# Usage: in_turn.sh command...    It exits with the command's status.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/scripts/steps.sh"

mkdir -p "$root/build"
steps_lock "$root/build/registration.lock" "another run that registers the filter in build/wine-tests"
step "$@"
