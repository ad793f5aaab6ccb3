#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the libFuzzer harnesses with clang (build-fuzz/) and runs each one over its
# starting corpus in tests/fuzz/corpus/, then on new inputs for SECONDS (default 60).
# Any crash, sanitizer report, leak or input slower than 5 seconds fails the script; the
# input that did it is left in build-fuzz/artifacts/. New inputs go to a scratch folder,
# not to the repository. The harnesses run side by side, each a single process, and each
# gets about SECONDS of a processor: longer in wall time when they outnumber the processors.
#
#   scripts/fuzz.sh              # the test run: 60 seconds each
#   scripts/fuzz.sh 3600         # an hour each
#   scripts/fuzz.sh --build-only # only build them
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"

launcher=()
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR="$(pwd)" CCACHE_NOHASHDIR=1
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
# Ninja for a new build folder, lld to link and huge pages for clang's allocations, as in
# scripts/test.sh.
generator=()
[ -f build-fuzz/CMakeCache.txt ] || generator=(-G Ninja)
cmake -S . -B build-fuzz "${generator[@]}" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang \
  -DTRICHROME_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRICHROME_BUILD_TESTS=OFF \
  -DTRICHROME_BUILD_BENCH=OFF -DTRICHROME_BUILD_APP=OFF -DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld \
  "${launcher[@]}" >/dev/null
GLIBC_TUNABLES=glibc.malloc.hugetlb=1 cmake --build build-fuzz -j"$(nproc)" \
  --target trichrome_fuzz_loadfont trichrome_fuzz_fontfile trichrome_fuzz_device
[ "$seconds" = --build-only ] && exit 0

mkdir -p build-fuzz/artifacts
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

# One harness: its corpus, then new inputs; what it reports goes to $scratch/HARNESS.out.
fuzz_one() {
  local harness=$1 dict=()
  mkdir -p "$scratch/$harness"
  [ -f tests/fuzz/"$harness".dict ] && dict=(-dict=tests/fuzz/"$harness".dict)
  echo "Fuzzing $harness for $seconds seconds" >"$scratch/$harness.out"
  if ! build-fuzz/tests/fuzz/trichrome_fuzz_"$harness" \
      -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 -max_len=16384 \
      "${dict[@]}" -artifact_prefix=build-fuzz/artifacts/"$harness"- \
      -print_final_stats=1 "$scratch/$harness" tests/fuzz/corpus/"$harness" \
      2>"$scratch/$harness.log"; then
    tail -n 60 "$scratch/$harness.log" >>"$scratch/$harness.out"
    return 1
  fi
  grep -E '^stat::(number_of_executed_units|new_units_added)' "$scratch/$harness.log" \
    >>"$scratch/$harness.out" || true
}

# All at once; with more harnesses than processors each runs longer in proportion, so that
# each still has about SECONDS of a processor (three on two: 90 s side by side, where rounds
# of two would leave a processor idle for the third's whole minute). The reports in harness
# order.
harnesses=(loadfont fontfile device)
processors="$(nproc)"
if [ "${#harnesses[@]}" -gt "$processors" ]; then
  seconds=$(((seconds * ${#harnesses[@]} + processors - 1) / processors))
fi
failed=0
declare -A pid
for harness in "${harnesses[@]}"; do
  fuzz_one "$harness" &
  pid[$harness]=$!
done
for harness in "${harnesses[@]}"; do
  wait "${pid[$harness]}" || failed=1
  cat "$scratch/$harness.out" >&2
done
exit "$failed"
