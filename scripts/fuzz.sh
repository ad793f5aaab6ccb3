#!/usr/bin/env bash
# Builds the libFuzzer harnesses with clang (build-fuzz/) and runs each one over its
# starting corpus in tests/fuzz/corpus/, then on new inputs for SECONDS (default 60).
# Any crash, sanitizer report, leak or input slower than 5 seconds fails the script; the
# input that did it is left in build-fuzz/artifacts/. New inputs go to a scratch folder,
# not to the repository.
#
#   scripts/fuzz.sh              # the test run: 60 seconds each
#   scripts/fuzz.sh 3600         # an hour each
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"

cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang -DTRICHROME_FUZZ=ON \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRICHROME_BUILD_TESTS=OFF -DTRICHROME_BUILD_BENCH=OFF \
  -DTRICHROME_BUILD_APP=OFF >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target trichrome_fuzz_loadfont trichrome_fuzz_fontfile \
  trichrome_fuzz_device

mkdir -p build-fuzz/artifacts
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
for harness in loadfont fontfile device; do
  echo "Fuzzing $harness for $seconds seconds" >&2
  mkdir -p "$scratch/$harness"
  dict=()
  [ -f tests/fuzz/"$harness".dict ] && dict=(-dict=tests/fuzz/"$harness".dict)
  build-fuzz/tests/fuzz/trichrome_fuzz_"$harness" \
    -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 -max_len=16384 \
    "${dict[@]}" -artifact_prefix=build-fuzz/artifacts/"$harness"- \
    -print_final_stats=1 "$scratch/$harness" tests/fuzz/corpus/"$harness" \
    2>"$scratch/$harness.log" || { tail -n 60 "$scratch/$harness.log" >&2; exit 1; }
  grep -E '^stat::(number_of_executed_units|new_units_added)' "$scratch/$harness.log" >&2 || true
done
