#!/usr/bin/env bash
# Prints our time, a peer's time and their ratio for each operation whose name matches the optional pattern.
# With LUMAVEIL_PEER_DLL naming another build's lumaveil.dll, the picture loads are compared with that DLL's.
# Whatever stops it, it ends of the signal once all that it started has ended.
set -euo pipefail
source "$(dirname "$0")/steps.sh"
if [[ -n ${LUMAVEIL_PEER_DLL-} ]]; then
  peer=$(realpath -- "$LUMAVEIL_PEER_DLL")
  export LUMAVEIL_PEER_DLL="Z:${peer//\//\\}"
fi
cd "$(dirname "$0")/.."

step scripts/setup.sh
echo "== Building the benchmark"
steps_build linux lumaveil_bench
steps_build windows filter_bench
echo "== Measuring"
step build/linux/bench/lumaveil_bench --benchmark_filter="${1:-.}"
step scripts/wine.sh build/windows/bench/dll/filter_bench.exe "${1:-.}"
