#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds everything and runs every test; then the whole suite
# again under AddressSanitizer and UndefinedBehaviorSanitizer (build-asan), and the parallel
# conversion and batch tests under ThreadSanitizer (build-tsan), each in a build folder of
# its own; last the fuzz smoke: each libFuzzer harness over its corpus and 60 seconds of
# new inputs (scripts/fuzz.sh, build-fuzz).
#
# The four builds go in series, but each stage's tests run while the next stages compile:
# a suite spends much of its time in single processes and waits, a build in single links.
# Each suite's output is printed whole when it ends, in stage order; any failure fails the
# run once every stage has finished. Compiles go through ccache when it is there (scripts/
# setup.sh installs it), with paths taken relative to this checkout, so that a fresh clone
# in another folder reuses what an earlier run compiled. A new build folder gets Ninja, which
# schedules the whole build as one graph; one that already has a generator keeps it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs="$(nproc)"
root="$(pwd)"

launcher=()
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

# Configures build folder $1 with the rest as options.
configure() {
  local dir=$1 generator=()
  shift
  [ -f "$dir/CMakeCache.txt" ] || generator=(-G Ninja)
  cmake -S . -B "$dir" "${generator[@]}" "${launcher[@]}" "$@" >/dev/null
}

# Builds in folder $1. clang allocates through malloc, and with this glibc setting it asks
# for huge pages: a sanitized compile then takes a quarter of the page faults and a tenth
# less time (GCC, with an allocator of its own, is unaffected).
build() {
  GLIBC_TUNABLES=glibc.malloc.hugetlb=1 cmake --build "$1" -j"$jobs" "${@:2}"
}

logs="$(mktemp -d)"
suite_names=()
suite_pids=()
failed=0
# A suite still running when the script stops early (a failed build) is ended with it.
trap 'for p in "${suite_pids[@]}"; do kill "$p" 2>/dev/null || true; done; rm -rf "$logs"' EXIT

# Starts a stage's suite in the background, its output kept for later.
start_suite() {
  local name=$1
  shift
  ("$@") >"$logs/$name.log" 2>&1 &
  suite_names+=("$name")
  suite_pids+=($!)
}

# Waits for every suite started so far, printing each one's output in turn.
finish_suites() {
  local i
  for i in "${!suite_pids[@]}"; do
    if wait "${suite_pids[$i]}"; then
      cat "$logs/${suite_names[$i]}.log"
    else
      cat "$logs/${suite_names[$i]}.log"
      echo "test.sh: the ${suite_names[$i]} suite failed" >&2
      failed=1
    fi
  done
  suite_names=()
  suite_pids=()
}

# The test programs' own files compile at -O0 in every stage (TRICHROME_TEST_COMPILE_OPTIONS):
# what they test keeps its stage's flags, and they compile in a third of the time.
tests_O0=(-DTRICHROME_TEST_COMPILE_OPTIONS=-O0)

configure build -DCMAKE_BUILD_TYPE=Release "${tests_O0[@]}"
build build
start_suite release bash -c "cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j$jobs"

# AddressSanitizer and UndefinedBehaviorSanitizer: every test, the window's included; any
# report fails its test. What fontconfig loses while it loads its configuration is not ours
# to free (scripts/lsan.supp). The sanitizer stages build with clang (the
# fuzz harnesses need it anyway): it compiles sanitized code in half GCC's time, and the
# release stage keeps GCC, the compiler users build with. They link with lld, which links a
# sanitized test program in a third of the time of the default linker.
sanitizer_cc=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++)
configure build-asan -DCMAKE_BUILD_TYPE=Debug -DTRICHROME_BUILD_BENCH=OFF \
  "${sanitizer_cc[@]}" "${tests_O0[@]}" \
  -DCMAKE_CXX_FLAGS="-O1 -g -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined -fuse-ld=lld"
build build-asan
finish_suites
start_suite asan bash -c "cd build-asan && QT_QPA_PLATFORM=offscreen \
  ASAN_OPTIONS='detect_leaks=1:abort_on_error=1' \
  LSAN_OPTIONS='suppressions=$root/scripts/lsan.supp:print_suppressions=0' \
  UBSAN_OPTIONS='print_stacktrace=1:halt_on_error=1' \
  ctest --output-on-failure -j$jobs"

# ThreadSanitizer: the parallel conversions, a conversion cancelled from another thread, the
# batch's job runner and whole batches of the converter built with it; any report fails the
# test (a converter's report fails the batch test that ran it).
configure build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRICHROME_BUILD_APP=OFF \
  -DTRICHROME_BUILD_BENCH=OFF "${sanitizer_cc[@]}" "${tests_O0[@]}" \
  -DCMAKE_CXX_FLAGS="-fsanitize=thread" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread -fuse-ld=lld"
build build-tsan --target parallel_tests trichrome_cli_tests trichrome-convert
start_suite tsan bash -c "cd build-tsan && TSAN_OPTIONS='halt_on_error=1 second_deadlock_stack=1' \
  ctest --output-on-failure -R '^(ParallelConversion|CancelConversion|InOrderJobs|BatchProcess)\.'"

# The fuzz harnesses compile while the sanitizer suites run; they fuzz when every suite has
# ended, on cores of their own.
scripts/fuzz.sh --build-only
finish_suites
scripts/fuzz.sh 60 || failed=1
exit "$failed"
