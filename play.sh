#!/usr/bin/env bash
# Installs what the game needs and is missing, builds the game and its data
# files into build/, and starts the game. Only the game is configured and
# built: the tests and benchmarks are off, so nothing of GoogleTest or
# Google Benchmark is looked for (./test.sh builds them, in its own folders).
set -euo pipefail
cd "$(dirname "$0")"
./tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DVEMI_TESTS=OFF -DVEMI_BENCH=OFF
cmake --build build --target vemi
exec build/vemi
