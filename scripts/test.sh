#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test, then the fuzz smoke:
# each libFuzzer harness over its corpus and 60 seconds of new inputs (scripts/fuzz.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)"
(cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)")
scripts/fuzz.sh 60
