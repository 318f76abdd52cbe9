#!/usr/bin/env bash
# Prints our time, a peer's time and their ratio for each operation whose name matches the optional pattern.
# With LUMAVEIL_PEER_DLL naming another build's lumaveil.dll, the picture loads are compared with that DLL's.
set -euo pipefail
if [[ -n ${LUMAVEIL_PEER_DLL-} ]]; then
  peer=$(realpath -- "$LUMAVEIL_PEER_DLL")
  export LUMAVEIL_PEER_DLL="Z:${peer//\//\\}"
fi
cd "$(dirname "$0")/.."
# The benchmark runs on Wine in the prefix of the checkout's own runs, never in a host's.
export LUMAVEIL_OWN_PREFIX=1

scripts/setup.sh
echo "== Building the benchmark"
# One run at a time builds each build folder, as the tests and the demo do.
mkdir -p build
flock -o build/linux.build.lock cmake --preset linux --log-level=WARNING >/dev/null
flock -o build/linux.build.lock cmake --build --preset linux --target lumaveil_bench
flock -o build/windows.build.lock cmake --preset windows --log-level=WARNING >/dev/null
flock -o build/windows.build.lock cmake --build --preset windows --target filter_bench
echo "== Measuring"
build/linux/bench/lumaveil_bench --benchmark_filter="${1:-.}"
scripts/wine.sh build/windows/bench/dll/filter_bench.exe "${1:-.}"
