#!/usr/bin/env bash
# Times the whole trichrome-convert process on DejaVu Sans, given as a file, beside the
# floor: bare_freetype_convert, which only renders the same glyphs with FreeType and writes
# them out. Reports the mean wall time and the peak resident memory of each.
# Targets: trichrome-convert within 1.3 x the floor's time and under 8 MiB.
#
# Usage: bench/time_cli.sh [BUILD_DIR] [RUNS]     (defaults: build, 30)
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
