#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Times the whole trichrome-convert process on DejaVu Sans, given as a file, beside the
# floor: bare_freetype_convert, which only renders the same glyphs with FreeType and writes
# them out. Reports the mean wall time and the peak resident memory of each.
# Targets: trichrome-convert within 1.3 x the floor's time and under 8 MiB.
#
# Then, in the same run, the ratios of the commands around a conversion, each paired run by
# run with its reference (whole-process cpu time, median of the pairs' ratios; with valgrind
# installed, also instructions counted by callgrind, which the machine's load cannot touch):
#   convert -s 10 / floor, and at 13 and 37 pixels (72 dpi)   targets 1.15 cpu, 1.05 instructions
#   refused -s 36 / convert at the size it names (28)         target 2.5
#   --fit -s 100 / convert at the size it finds (28)          target 4
#   --preview zoom 1 and zoom 6 / convert -s 10               target 3 at zoom 6 (instructions)
#
# Usage: bench/time_cli.sh [BUILD_DIR] [RUNS]     (defaults: build, 30)
# RATIOS=0 leaves the ratios out; RATIOS=only prints just them.
# Cases: CASES="10@96 36@72" by default, as POINTS@PIXELS_PER_INCH. 36 points go at 72 dpi:
# at 96 dpi their record (about 107,000 bytes) is more than a database record holds, and the
# converter refuses to save it.
set -euo pipefail
export LC_ALL=C  # a decimal point in EPOCHREALTIME

build=${1:-build}
runs=${2:-30}
cases=${CASES:-"10@96 36@72"}
font=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
convert=$build/cli/trichrome-convert
bare=$build/bench/bare_freetype_convert

for program in "$convert" "$bare"; do
  [ -x "$program" ] || { echo "time_cli.sh: $program is not built" >&2; exit 2; }
done
[ -r "$font" ] || { echo "time_cli.sh: $font is missing (package fonts-dejavu-core)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# time_once: one run's wall time into $elapsed_us.
source "$(dirname "$0")/timing.sh"

# Mean wall times of the two commands in microseconds, into $mean_a and $mean_b. hyperfine
# when it is installed; else the two alternate run by run, so that a change in the
# machine's load falls on both alike.
time_pair() {
  local -n cmd_a=$1 cmd_b=$2
  "${cmd_a[@]}" >/dev/null && "${cmd_b[@]}" >/dev/null  # warm the file cache
  if command -v hyperfine >/dev/null; then
    hyperfine --style none --warmup 3 --runs "$runs" --export-csv "$work/times.csv" \
      -- "$(printf '%q ' "${cmd_a[@]}")" "$(printf '%q ' "${cmd_b[@]}")" >/dev/null
    mean_a=$(awk -F, 'NR == 2 { printf "%d", $2 * 1e6 }' "$work/times.csv")
    mean_b=$(awk -F, 'NR == 3 { printf "%d", $2 * 1e6 }' "$work/times.csv")
    return
  fi
  local total_a=0 total_b=0
  for ((i = 0; i < runs; i++)); do
    time_once "${cmd_a[@]}"; total_a=$((total_a + elapsed_us))
    time_once "${cmd_b[@]}"; total_b=$((total_b + elapsed_us))
  done
  mean_a=$((total_a / runs))
  mean_b=$((total_b / runs))
}

# Largest peak resident set over three runs, in KiB.
peak_kib() {
  local peak=0 rss
  for _ in 1 2 3; do
    /usr/bin/time -f %M -o "$work/rss" "$@" >/dev/null
    rss=$(tail -n 1 "$work/rss")
    if ((rss > peak)); then peak=$rss; fi
  done
  echo "$peak"
}

# One line of the table: label, microseconds, KiB.
row() { awk -v l="$1" -v us="$2" -v k="$3" 'BEGIN { printf "%-34s %10.2f %10d\n", l, us / 1000, k }'; }

# The children's cpu seconds so far, from bash's own accounting (times), in microseconds.
# `times` runs in this shell (a command substitution would count a subshell's children).
children_cpu_us() {
  local user sys
  times >"$work/times"
  { read -r _; read -r user sys; } <"$work/times"
  awk -v u="$user" -v s="$sys" 'function us(t,  m) { m = t; sub(/m.*/, "", m); sub(/^[0-9]+m/, "", t);
    sub(/s$/, "", t); return int((m * 60 + t) * 1e6) } BEGIN { print us(u) + us(s) }'
}

# One run's cpu time in microseconds into $cpu_us.
cpu_once() {
  local before after
  children_cpu_us >"$work/before"
  "$@" >/dev/null 2>&1 || true
  children_cpu_us >"$work/after"
  read -r before <"$work/before"
  read -r after <"$work/after"
  cpu_us=$((after - before))
}

# Instructions of one run, as callgrind counts them.
instructions() {
  valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null |
    awk '/Collected :/ { gsub(",", "", $4); print $4 }'
}

# One line of the ratio table: LABEL TARGET -- COMMAND... -- REFERENCE...
ratio_row() {
  local label=$1 target=$2
  shift 3
  local a=() b=()
  while [ "$1" != -- ]; do a+=("$1"); shift; done
  shift
  b=("$@")
  "${a[@]}" >/dev/null 2>&1 || true; "${b[@]}" >/dev/null 2>&1 || true  # warm the file cache
  local ratios=() cpu_a
  for ((i = 0; i < runs; i++)); do
    cpu_once "${a[@]}"; cpu_a=$cpu_us
    cpu_once "${b[@]}"
    ratios+=("$(awk -v a="$cpu_a" -v b="$cpu_us" 'BEGIN { if (b > 0) printf "%.4f", a / b }')")
  done
  local median
  median=$(printf '%s\n' "${ratios[@]}" | { grep . || true; } | sort -g | awk '{ v[NR] = $1 } END {
    if (NR == 0) print "n/a"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }')
  local counted="-"
  if command -v valgrind >/dev/null; then
    counted=$(awk -v a="$(instructions "${a[@]}")" -v b="$(instructions "${b[@]}")" \
      'BEGIN { printf "%.3f (%.1f M / %.1f M)", a / b, a / 1e6, b / 1e6 }')
  fi
  printf '%-40s %8s %8s   %s\n' "$label" "$median" "$target" "$counted"
}

ratios() {
  local c=("$convert" -q --font "$font")
  printf '\n%-40s %8s %8s   %s\n' "ratio (A / reference)" "cpu" "target" "instructions"
  ratio_row "convert -s 10 / floor" 1.15 -- "${c[@]}" -s 10 -o "$work/r.pdb" -- \
    "$bare" "$font" 10 "$work/r.bits" 96
  ratio_row "convert 13 px / floor" 1.05 -- "${c[@]}" -s 13 --dpi 72 -o "$work/r.pdb" -- \
    "$bare" "$font" 13 "$work/r.bits" 72
  ratio_row "convert 37 px / floor" 1.05 -- "${c[@]}" -s 37 --dpi 72 -o "$work/r.pdb" -- \
    "$bare" "$font" 37 "$work/r.bits" 72
  ratio_row "refused -s 36 / convert -s 28" 2.5 -- "${c[@]}" -s 36 -o "$work/r.pdb" -- \
    "${c[@]}" -s 28 -o "$work/r.pdb"
  ratio_row "--fit -s 100 / convert -s 28" 4 -- "${c[@]}" -s 100 --fit -o "$work/r.pdb" -- \
    "${c[@]}" -s 28 -o "$work/r.pdb"
  ratio_row "--preview zoom 1 / convert -s 10" - -- "${c[@]}" -s 10 -o "$work/r.pdb" \
    --preview "$work/r.png" -- "${c[@]}" -s 10 -o "$work/r.pdb"
  ratio_row "--preview zoom 6 / convert -s 10" 3 -- "${c[@]}" -s 10 -o "$work/r.pdb" \
    --preview "$work/r.png" --zoom 6 -- "${c[@]}" -s 10 -o "$work/r.pdb"
}

if [ "${RATIOS:-1}" = only ]; then
  ratios
  exit 0
fi

printf '%-34s %10s %10s\n' "program (points@dpi)" "mean ms" "peak KiB"
for case in $cases; do
  points=${case%@*}
  dpi=${case#*@}
  convert_cmd=("$convert" -q --font "$font" --size "$points" --dpi "$dpi" -o "$work/out.pdb")
  bare_cmd=("$bare" "$font" "$points" "$work/out.bits" "$dpi")
  time_pair convert_cmd bare_cmd
  convert_kib=$(peak_kib "${convert_cmd[@]}")
  bare_kib=$(peak_kib "${bare_cmd[@]}")
  row "trichrome-convert ($case)" "$mean_a" "$convert_kib"
  row "bare_freetype_convert ($case)" "$mean_b" "$bare_kib"
  awk -v c="$mean_a" -v b="$mean_b" -v m="$convert_kib" 'BEGIN {
    r = c / b
    printf "  time ratio %.2f (target 1.30: %s), memory %.1f MiB (target 8: %s)\n",
      r, r <= 1.3 ? "met" : "MISSED", m / 1024, m < 8192 ? "met" : "MISSED" }'
done
[ "${RATIOS:-1}" = 0 ] || ratios
