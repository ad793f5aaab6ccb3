#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test; then the parallel
# conversion test again under ThreadSanitizer in a build folder of its own, and the fuzz
# smoke: each libFuzzer harness over its corpus and 60 seconds of new inputs.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs="$(nproc)"

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$jobs"
(cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$jobs")

# ThreadSanitizer: only what the parallel test needs; any report fails the test.
cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRICHROME_BUILD_APP=OFF \
  -DTRICHROME_BUILD_BENCH=OFF -DCMAKE_CXX_FLAGS="-fsanitize=thread" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread" >/dev/null
cmake --build build-tsan -j"$jobs" --target parallel_tests
(cd build-tsan && TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
  ctest --output-on-failure -R '^ParallelConversion\.')

scripts/fuzz.sh 60
