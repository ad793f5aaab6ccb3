#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Times the eye model's two options on DejaVu Sans at SIZE points (default 12; a file, so that
# fontconfig plays no part): a plain conversion, the same with --quality, and with --render eye, each run RUNS
# times in turn. Prints the median cpu time (user + system) of each and what the options add.
# Targets: --quality adds under 50 ms; --render eye converts in under 1 s. Then the same three
# at a size refused for the record's size (REFUSED, default 36 points), where neither option
# should cost more than twice the plain refusal: the limits come before any search or score.
# With valgrind installed, also the instructions of one run of each (callgrind), which the
# machine's load cannot touch.
#
# Prints each option's cpu as a multiple of the plain conversion's too (the target for
# --quality: 1.5x at 12 points).
#
# Usage: bench/time_quality.sh [BUILD_DIR] [RUNS] [REFUSED] [SIZE]    (defaults: build, 15, 36, 12)
set -euo pipefail
export LC_ALL=C

build=${1:-build}
runs=${2:-15}
refused=${3:-36}
size=${4:-12}
font=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
convert=$build/cli/trichrome-convert
[ -x "$convert" ] || { echo "time_quality.sh: $convert is not built" >&2; exit 2; }
[ -r "$font" ] || { echo "time_quality.sh: $font is missing (package fonts-dejavu-core)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

modes=("" "--quality" "--render eye")
names=("plain" "--quality" "--render eye")

# cpu milliseconds of one run: perf's task clock, else /usr/bin/time's user and system
# seconds (to 10 ms only).
# The size is the second argument (SIZE unless given); a refused size exits 1, which is
# expected.
cpu_ms() {
  local size=${2:-$size}
  if command -v perf >/dev/null; then
    perf stat -x, -e task-clock -o "$work/t" "$convert" -f "$font" -s "$size" -q $1 -o "$work/out.pdb" >/dev/null 2>&1 || true
    awk -F, '/task-clock/ {printf "%.1f\n", $1}' "$work/t"
  else
    /usr/bin/time -f "%U %S" -o "$work/t" "$convert" -f "$font" -s "$size" -q $1 -o "$work/out.pdb" >/dev/null 2>&1 || true
    awk '{printf "%.1f\n", ($1 + $2) * 1000}' "$work/t"
  fi
}

median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

for i in "${!modes[@]}"; do : > "$work/cpu$i"; done
for ((r = 0; r < runs; ++r)); do
  for i in "${!modes[@]}"; do cpu_ms "${modes[$i]}" >> "$work/cpu$i"; done
done
for i in "${!modes[@]}"; do median < "$work/cpu$i" > "$work/m$i"; done
plain=$(cat "$work/m0")
echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
for i in "${!modes[@]}"; do
  m=$(cat "$work/m$i")
  printf "%-14s cpu %7.1f ms   adds %7.1f ms   %5.2fx plain at %s points\n" "${names[$i]}" "$m" \
    "$(awk -v a="$m" -v b="$plain" 'BEGIN {print a - b}')" "$(awk -v a="$m" -v b="$plain" 'BEGIN {print a / b}')" "$size"
done

for i in "${!modes[@]}"; do : > "$work/refused$i"; done
for ((r = 0; r < runs; ++r)); do
  for i in "${!modes[@]}"; do cpu_ms "${modes[$i]}" "$refused" >> "$work/refused$i"; done
done
plainRefused=$(median < "$work/refused0")
for i in "${!modes[@]}"; do
  m=$(median < "$work/refused$i")
  printf "%-14s cpu %7.1f ms   %5.2fx the plain refusal at %s points\n" "${names[$i]}" "$m" \
    "$(awk -v a="$m" -v b="$plainRefused" 'BEGIN {print a / b}')" "$refused"
done

if command -v valgrind >/dev/null; then
  for i in "${!modes[@]}"; do
    valgrind --tool=callgrind --callgrind-out-file="$work/cg" "$convert" -f "$font" -s "$size" -q ${modes[$i]} \
      -o "$work/out.pdb" 2> "$work/vg" >/dev/null
    printf "%-14s instructions %s at %s points\n" "${names[$i]}" "$(sed -n 's/.*Collected : //p' "$work/vg")" "$size"
  done
fi
