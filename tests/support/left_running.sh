#!/usr/bin/env bash
# Prints the processes that carry a run's mark, one a line with its command, but Wine's own services of a
# prefix. A test gives a command a mark of its own, and so sees what the command started that still runs,
# wherever it runs.
# Usage: left_running.sh MARK
set -euo pipefail
source "$(dirname "$0")/../../scripts/runs.sh"
marked "$1"
for pid in ${marks[@]+"${marks[@]}"}; do
  # One that has ended meanwhile has no command.
  command=$(tr '\0' ' ' 2>/dev/null <"/proc/$pid/cmdline") && [[ -n $command ]] || continue
  wine_service "$pid" || echo "$pid: $command"
done
