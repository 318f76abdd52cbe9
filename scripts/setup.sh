#!/usr/bin/env bash
# Installs the Debian packages that the build, the tests, the demo and the benchmark need, if any is missing, and
# makes the languages that the tests run in.
set -euo pipefail

packages=(
  # Building
  cmake ninja-build g++ g++-mingw-w64-x86-64-posix clang-format
  # Running Windows programs; Wine's AVI splitter is built on GStreamer
  wine wine64 gstreamer1.0-plugins-base gstreamer1.0-plugins-good fonts-liberation fonts-dejavu-core
  # Small fonts with Chinese, Japanese and Korean, Thai and Devanagari letters; DejaVu Sans has Arabic
  fonts-wqy-microhei fonts-tlwg-garuda-ttf fonts-lohit-deva
  # Tests and the demo's clip; clang stands in for a host's Visual C++
  clang googletest qemu-user ffmpeg locales
  # The benchmark and its peers
  libbenchmark-dev libyuv-dev libswscale-dev
)

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query --show --showformat='${db:Status-Status}\n' "$package" 2>/dev/null || true)
  grep -qx installed <<<"$status" || missing+=("$package")
done
# A program that is asked for a language that the system lacks speaks C without a word, so each must be made.
languages=(fr_FR.UTF-8 es_ES.UTF-8 ru_RU.UTF-8 ja_JP.UTF-8 zh_CN.UTF-8 ko_KR.UTF-8 th_TH.UTF-8 hi_IN.UTF-8
  ar_EG.UTF-8)
made=$(locale -a 2>/dev/null || true)
unmade=()
for language in "${languages[@]}"; do
  # locale -a names a UTF-8 locale as fr_FR.utf8.
  grep -qix "${language%.*}.utf8" <<<"$made" || unmade+=("$language")
done
((${#missing[@]} + ${#unmade[@]})) || exit 0

as_root=()
((EUID == 0)) || as_root=(sudo)

if ((${#missing[@]})); then
  echo "== Installing ${missing[*]}"
  "${as_root[@]}" apt-get update -qq
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
if ((${#unmade[@]})); then
  echo "== Making the locales ${unmade[*]}"
  for language in "${unmade[@]}"; do
    # Only the missing one is made: locale-gen would make what /etc/locale.gen lists and remove every other,
    # such as one that the user made with localedef. The list names it too, once, for the package to make it
    # again when it is upgraded: its line goes, commented or not, and is added at the end. sed is told to add it
    # first, since a deleted last line would end the file before the addition.
    "${as_root[@]}" localedef -i "${language%.*}" -c -f UTF-8 -A /usr/share/locale/locale.alias "$language"
    "${as_root[@]}" sed -i -E -e "\$a $language UTF-8" -e "/^(# *)?$language UTF-8\$/d" /etc/locale.gen
  done
fi
