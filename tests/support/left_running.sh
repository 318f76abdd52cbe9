#!/usr/bin/env bash
# Prints the processes whose environment holds the entry, one a line with its command, but Wine's own services
# of a prefix, which serve every program in it and end when Wine ends them. A test gives a command an entry of
# its own, and so sees what the command started that still runs, wherever it runs.
# Usage: left_running.sh NAME=VALUE
set -euo pipefail
source "$(dirname "$0")/../../scripts/wine_service.sh"
for file in $(grep -lzsxF -- "$1" /proc/[0-9]*/environ); do
  pid=${file//[^0-9]/} program=
  IFS= read -r -d '' program 2>/dev/null <"/proc/$pid/cmdline" || continue
  wine_service "$program" || echo "$pid: $(tr '\0' ' ' 2>/dev/null <"/proc/$pid/cmdline")"
done
