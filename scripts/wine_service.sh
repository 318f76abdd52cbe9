# Sourced by what looks for the processes that a run left: Wine's own services of a prefix serve every program
# that runs in it, and Wine ends them once none needs them, so they are not a run's to end.

# Usage: wine_service program    Whether the program, the first word of a process's command line, is one of them.
wine_service() {
  local program=${1,,}
  [[ ${program##*/} == wineserver* ||
    $program =~ ^c:\\windows\\system32\\(services|winedevice|plugplay|svchost|rpcss|explorer|wineboot|conhost)\.exe$ ]]
}
