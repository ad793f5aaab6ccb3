#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Times a batch of sizes against the largest single conversion in it, as whole
# trichrome-convert processes: `--size 6-16` (11 databases into a folder) against
# `--size 16` (one database). Runs alternate, batch then single, so that a change in the
# machine's load falls on both alike; reports the median wall time of each, their ratio,
# and the median of the ratios run by run, which a drifting machine disturbs least.
# Target: the batch within 2 x the single conversion on a 2-core machine.
#
# Usage: bench/time_batch.sh [BUILD_DIR] [RUNS]     (defaults: build, 30)
# FONTS: the faces to time, by default DejaVu Sans given as a file and as a family.
# SIZES / LARGEST: the batch and its largest size (default 6-16 and 16).
set -euo pipefail
export LC_ALL=C  # a decimal point in EPOCHREALTIME

build=${1:-build}
runs=${2:-30}
sizes=${SIZES:-6-16}
largest=${LARGEST:-16}
convert=$build/cli/trichrome-convert
[ -x "$convert" ] || { echo "time_batch.sh: $convert is not built" >&2; exit 2; }
if [ -n "${FONTS:-}" ]; then
  IFS=: read -r -a fonts <<<"$FONTS"
else
  fonts=(/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf "DejaVu Sans")
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# time_once: one run's wall time into $elapsed_us.
source "$(dirname "$0")/timing.sh"

median_ms() { sort -n | awk '{ v[NR] = $1 } END { printf "%.2f", (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) / 1000 }'; }

echo "processors: $(nproc); runs: $runs; batch --size $sizes against --size $largest"
printf '%-48s %12s %12s %8s %8s\n' "font" "batch ms" "single ms" "ratio" "paired"
for font in "${fonts[@]}"; do
  batch=("$convert" -q -f "$font" -s "$sizes" -o "$work/batch")
  single=("$convert" -q -f "$font" -s "$largest" -o "$work/single.pdb")
  "${batch[@]}" && "${single[@]}"  # warm the file cache; a failure stops here
  : >"$work/b" && : >"$work/s"
  for ((i = 0; i < runs; i++)); do
    time_once "${batch[@]}"; echo "$elapsed_us" >>"$work/b"
    time_once "${single[@]}"; echo "$elapsed_us" >>"$work/s"
  done
  b=$(median_ms <"$work/b")
  s=$(median_ms <"$work/s")
  # Run i's batch over run i's single, in thousandths, through the same median.
  p=$(paste "$work/b" "$work/s" | awk '{ printf "%d\n", 1000 * $1 / $2 }' | median_ms)
  awk -v f="$font" -v b="$b" -v s="$s" -v p="$p" 'BEGIN {
    r = b / s
    printf "%-48s %12.2f %12.2f %8.2f %8.2f  (target 2.00: %s)\n", f, b, s, r, p, p < 2 ? "met" : "MISSED" }'
done
