#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The cost of --render eye against a plain conversion (paired cpu, the median of RUNS runs of
# each, in turn), and its bound on inputs that once made it run for tens of seconds: the
# fixtures of large glyphs and of glyphs far outside their cell (tests/fixtures/, made by the
# build), and sizes refused for the limits.
# Targets: eye <= 12x plain at 12 pt and <= 40x at 24 pt; no input here above 2 s with eye;
# a refused eye conversion <= 2x a refused plain one.
#
# Usage: bench/time_eye.sh [BUILD_DIR] [RUNS]     (defaults: build, 9)
set -euo pipefail
export LC_ALL=C

build=${1:-build}
runs=${2:-9}
convert=$build/cli/trichrome-convert
fixtures=$build/tests/fixtures
dejavu=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
serif=/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf
[ -x "$convert" ] || { echo "time_eye.sh: $convert is not built" >&2; exit 2; }
[ -r "$fixtures/eyelarge.ttf" ] || { echo "time_eye.sh: build the fixtures first (target trichrome_fixtures)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# cpu milliseconds of one run: perf's task clock over ten runs when perf is there, else
# /usr/bin/time's user and system seconds over ten runs in a row.
cpu_ms() {
  if command -v perf >/dev/null; then
    perf stat -r 10 -x, -e task-clock -o "$work/t" "$convert" "$@" -q -o "$work/out.pdb" >/dev/null 2>&1 || true
    awk -F, '/task-clock/ {printf "%.1f\n", $1}' "$work/t"
    return
  fi
  /usr/bin/time -f "%U %S" -o "$work/t" bash -c 'for i in 1 2 3 4 5 6 7 8 9 10; do "$@" -q -o "'"$work"'/out.pdb" >/dev/null 2>&1; done; true' _ "$convert" "$@"
  awk '{printf "%d\n", ($1 + $2) * 100}' "$work/t"
}

median() { sort -g | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }

# Wall seconds of one run, for the bound.
wall() {
  local start end
  start=$(date +%s.%N)
  "$convert" "$@" -o "$work/out.pdb" >"$work/log" 2>&1 || true
  end=$(date +%s.%N)
  awk -v s="$start" -v e="$end" 'BEGIN {printf "%.2f", e - s}'
}

printf '%-44s %10s %10s %7s\n' "case" "plain ms" "eye ms" "ratio"
for c in "$dejavu -s 12" "$dejavu -s 24" "$serif -s 12" "$serif -s 24"; do
  plain=() eye=()
  for ((i = 0; i < runs; i++)); do
    # shellcheck disable=SC2086
    plain+=("$(cpu_ms -f $c)")
    # shellcheck disable=SC2086
    eye+=("$(cpu_ms -f $c --render eye)")
  done
  p=$(printf '%s\n' "${plain[@]}" | median)
  e=$(printf '%s\n' "${eye[@]}" | median)
  printf '%-44s %10s %10s %7s\n' "$(basename "${c%% *}") ${c#* }" "$p" "$e" \
    "$(awk -v p="$p" -v e="$e" 'BEGIN {if (p > 0) printf "%.1fx", e / p; else print "-"}')"
done

echo
printf '%-52s %8s %8s  %s\n' "bound" "plain s" "eye s" "eye's summary"
for c in "$fixtures/eyelarge.ttf -s -86 --dpi 142" "$fixtures/eyelarge.ttf -s -64 --dpi 142" \
         "$fixtures/eyelarge.ttf -s -128 --dpi 142" "$fixtures/eyeoutside.ttf -s 12" \
         "$fixtures/eyeoutside.ttf -s 24" "$dejavu -s 96" "$dejavu -s 124" "$dejavu -s 28"; do
  # shellcheck disable=SC2086
  p=$(wall -f $c)
  # shellcheck disable=SC2086
  e=$(wall -f $c --render eye)
  printf '%-52s %8s %8s  %s\n' "$(basename "${c%% *}") ${c#* }" "$p" "$e" "$(tail -c 90 "$work/log" | tr '\n' ' ')"
done
