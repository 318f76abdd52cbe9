# Sourced by what looks for the processes of a run. A run marks all that it starts with a mark of its own, its
# number and the time it started, in LUMAVEIL_RUNS, which every program passes on to those that it starts, also
# where they leave its process group; a run within a run adds its own.

# Usage: marked mark    Sets `marks` to the processes that carry the mark; one that has ended, and waits only to
# be reaped, carries none. The processes are listed before grep starts, which carries the caller's marks, and
# read in a session of its own, where no signal from the terminal cuts the list short.
marked() {
  local processes=(/proc/[0-9]*/environ) file
  marks=()
  while IFS= read -r file; do
    file=${file#/proc/}
    marks+=("${file%/environ}")
  done < <(setsid -w grep -lzsE "^LUMAVEIL_RUNS=(.* )?$1( .*)?\$" "${processes[@]}" </dev/null)
}

# Usage: wine_service pid    Whether the process is one of Wine's own services of a prefix, which serve every
# program that runs in it and which Wine ends once none needs them: they are no run's to end.
wine_service() {
  local program
  IFS= read -r -d '' program 2>/dev/null <"/proc/$1/cmdline" || return 1
  program=${program,,}
  [[ ${program##*/} == wineserver* ||
    $program =~ ^c:\\windows\\system32\\(services|winedevice|plugplay|svchost|rpcss|explorer|wineboot|conhost)\.exe$ ]]
}
