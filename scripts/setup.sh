#!/usr/bin/env bash
# Installs the Debian packages that the build, the tests, the demo and the benchmark need, if any is missing.
set -euo pipefail

packages=(
  # Building
  cmake ninja-build g++ g++-mingw-w64-x86-64-posix clang-format
  # Running Windows programs; Wine's AVI splitter is built on GStreamer
  wine wine64 gstreamer1.0-plugins-base gstreamer1.0-plugins-good fonts-liberation fonts-dejavu-core
  # Tests and the demo's clip; clang stands in for a host's Visual C++
  clang googletest qemu-user ffmpeg
  # The benchmark and its peers
  libbenchmark-dev libyuv-dev libswscale-dev
)

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query --show --showformat='${db:Status-Status}\n' "$package" 2>/dev/null || true)
  grep -qx installed <<<"$status" || missing+=("$package")
done
((${#missing[@]})) || exit 0

as_root=()
((EUID == 0)) || as_root=(sudo)

echo "== Installing ${missing[*]}"
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
