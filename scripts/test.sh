#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test; then the whole suite
# again under AddressSanitizer and UndefinedBehaviorSanitizer (build-asan), and the parallel
# conversion and batch tests under ThreadSanitizer (build-tsan), each in a build folder of
# its own; last the fuzz smoke: each libFuzzer harness over its corpus and 60 seconds of
# new inputs (scripts/fuzz.sh, build-fuzz).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs="$(nproc)"
root="$(pwd)"

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$jobs"
(cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$jobs")

# AddressSanitizer and UndefinedBehaviorSanitizer: every test, the window's included; any
# report fails its test. fontconfig's configuration lives until exit by design: its
# allocations are not leaks (scripts/lsan.supp).
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DTRICHROME_BUILD_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="-O1 -g -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build build-asan -j"$jobs"
(cd build-asan && QT_QPA_PLATFORM=offscreen \
  ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:fast_unwind_on_malloc=0" \
  LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0" \
  UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
  ctest --output-on-failure -j"$jobs")

# ThreadSanitizer: the parallel conversions, the batch's job runner and whole batches of
# the converter built with it; any report fails the test (a converter's report fails the
# batch test that ran it).
cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRICHROME_BUILD_APP=OFF \
  -DTRICHROME_BUILD_BENCH=OFF -DCMAKE_CXX_FLAGS="-fsanitize=thread" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread" >/dev/null
cmake --build build-tsan -j"$jobs" --target parallel_tests trichrome_cli_tests trichrome-convert
(cd build-tsan && TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
  ctest --output-on-failure -R '^(ParallelConversion|InOrderJobs|BatchProcess)\.')

scripts/fuzz.sh 60
