#!/usr/bin/env bash
# Installs what is missing, builds the game and its data files, and starts
# the game. Only what the game needs is built: the tests, benchmarks and
# fuzz targets are ./test.sh's.
set -euo pipefail
cd "$(dirname "$0")"
./tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build --target vemi
exec build/vemi
