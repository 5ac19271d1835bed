#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the game need;
# --tests adds the code checkers the test script runs and clang with its
# libFuzzer runtime for the fuzz targets.
set -euo pipefail
packages=(cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev zlib1g-dev
  libfreetype-dev libsdl2-dev libsdl2-mixer-dev fonts-ipafont-gothic xvfb xauth xdotool)
if [ "${1:-}" = "--tests" ]; then
  packages+=(clang-format-14 clang-tidy-14 clang-14 libclang-rt-14-dev)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
