#!/usr/bin/env bash
# Installs the Debian packages that are missing: without arguments only what
# builds and runs the game (compiler and build tools, SDL2 with its mixer,
# FreeType, zlib for the picture generator, the IPA fonts the game draws
# its text with, and the plugin that draws the window's title bar on a
# Wayland desktop that leaves that to its programs); --tests adds what
# ./test.sh needs besides: GoogleTest, Google Benchmark, Xvfb and the X
# tools that drive the game under it and read its screen, the weston
# compositor the game is started on as on a Wayland desktop, the code
# checkers (shellcheck for the scripts), and clang with its libFuzzer
# runtime for the fuzz targets, perl for the scripts' helpers, and python3
# for the pseudo-terminal the supervisor's check types into.
set -euo pipefail
case ${1:-} in
  "" | --tests) ;;
  -h | --help) echo "usage: tools/install-deps.sh [--tests]"; exit 0 ;;
  *) echo "usage: tools/install-deps.sh [--tests]" >&2; exit 2 ;;
esac
packages=(cmake ninja-build g++ pkg-config zlib1g-dev libfreetype-dev libsdl2-dev libsdl2-mixer-dev
  fonts-ipafont-gothic libdecor-0-plugin-1-cairo)
if [ "${1:-}" = "--tests" ]; then
  packages+=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth xdotool x11-utils x11-apps weston
    clang-format-14 clang-tidy-14 clang-14 libclang-rt-14-dev shellcheck perl python3)
fi
missing=()
for p in "${packages[@]}"; do
  state=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null) || state=""
  [ "$state" = "install ok installed" ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
