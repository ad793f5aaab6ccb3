#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the same command lines with two builds of the programs and compares what each run
# gives: standard output, standard error, exit status and every byte of every file written
# (a PNG by its pixels, so that a new encoding of the same picture counts as the same).
# For a change that must not alter any output (a restructuring): build the old commit in a
# second folder, then
#   scripts/compare-builds.sh OLD_BUILD NEW_BUILD
# where each folder holds cli/trichrome-convert and cli/trichrome-inspect. Prints one line
# per run that differs (its command line) and the totals; exits 1 when any run differs.
# A deterministic selection of fonts, sizes (refusals included), styles, hintings, code
# pages, single and batch runs, --fit, --preview, --c-array (to a file and to standard
# output), --record, --verify, --render eye, --quality and --verbose, each followed by
# trichrome-inspect on what it wrote; families that are not installed, folders that do not
# exist, cut databases, and the fixture fonts whose glyphs leave the cell or draw nothing
# (from NEW_BUILD/tests/fixtures, so that both builds read the same files).
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: $0 OLD_BUILD NEW_BUILD [RUNS]" >&2; exit 2; }
old="$(cd "$1" && pwd)"
new="$(cd "$2" && pwd)"
runs="${3:-520}"
here="$(cd "$(dirname "$0")" && pwd)"
fixtures="$new/tests/fixtures"
[ -f "$fixtures/farcell.ttf" ] || { echo "$0: no fixture fonts in $fixtures: build the tests first" >&2; exit 2; }
export SOURCE_DATE_EPOCH=1700000000
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

fonts=(
  "DejaVu Sans" "DejaVu Serif" "Liberation Sans" "Liberation Serif" "Liberation Mono"
  /usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf
  /usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf
)
styles=("" "-b" "-i" "-b -i")
hintings=(native auto none)
charsets=("" "--charset cp1251" "--charset ISO-8859-2")

# The command line of run k: a fixed walk through the combinations, so that both builds
# (and any later comparison) see the same runs.
command_of() {
  local k=$1
  local font="${fonts[k % ${#fonts[@]}]}"
  local size=$((4 + (k * 7) % 37))
  local style="${styles[(k / 7) % 4]}"
  local hint="${hintings[(k / 3) % 3]}"
  local cs="${charsets[(k / 5) % 3]}"
  local base="\$C -f \"$font\" $style --hinting $hint $cs"
  case $((k % 16)) in
    0) echo "$base -s $size -o out.pdb && \$I --json out.pdb" ;;
    1) echo "$base -s $size -o out.pdb --verify && \$I --glyphs out.pdb" ;;
    2) echo "$base -s $((size + 20)) --fit -o out.pdb && \$I out.pdb" ;;
    3) echo "$base -s $size -o out.pdb --preview p.png --zoom $((1 + k % 6)) && \$I out.pdb --preview q.png" ;;
    4) echo "$base -s $size -o out.pdb --c-array out.c && \$I out.pdb" ;;
    5) echo "mkdir -p d && $base -s $size-$((size + 3)) -o d/ && \$I --json d/*.pdb" ;;
    6) echo "$base -s $((size + 30)) -o out.pdb" ;;
    7) echo "$base -s -$((size + 4)) -o out.pdb --coverage && \$I --glyphs out.pdb" ;;
    8) echo "$base -s $size -n \"Name$k\" -o out.pdb -q && \$I out.pdb" ;;
    9) echo "$base -s $size -o out.pdb --preview p.png --text \"Hello $k\" --inverse --order bgr && \$I out.pdb" ;;
    10) echo "$base -s $((4 + k % 17)) --render eye --quality -o out.pdb && \$I --glyphs out.pdb" ;;
    11) echo "$base -s $size -o out.pdb --record out.bin --c-array - && \$I --record out.bin" ;;
    12) echo "$base -s $((size + 40)) --fit --render eye --quality -v -o out.pdb && \$I --json out.pdb" ;;
    13) echo "\$C -f \"DejaVu Sanz $k\" -s $size -o out.pdb; \$C -f \"$font\" -s $size -o no/such/out.pdb -v; \$C -f \"$font\" -s $((size + 40)) -v -o out.pdb" ;;
    14) echo "$base -s $size --quality --order bgr --preview p.png --zoom 2 -o out.pdb --verify && head -c $((100 + k)) out.pdb > cut.pdb && \$I cut.pdb out.pdb nothere.pdb" ;;
    15) echo "\$C -f $fixtures/farcell.ttf -s $size $style -o far.pdb --fit; \$C -f $fixtures/blank.ttf -s $size -o blank.pdb; \$C -f $fixtures/broken.ttf -s $size -o broken.pdb -v; \$C -f $fixtures/farcell.ttf -s $((size + 60)) --fit --render eye -o big.pdb; \$C -f $fixtures/farcell.ttf -s $size --render eye --quality -o eye.pdb; mkdir -p fd && \$C -f $fixtures/farcell.ttf -s $size-$((size + 2)),$((size + 70)) -o fd/; \$I far.pdb blank.pdb big.pdb fd/*.pdb" ;;
  esac
}

# Runs one command line with one build in a fresh folder at the same path (so that paths in
# messages agree) and prints a digest of everything it produced.
digest_of() {
  local bin=$1 line=$2
  rm -rf "$work/run" && mkdir "$work/run"
  (
    cd "$work/run"
    C="$bin/cli/trichrome-convert" I="$bin/cli/trichrome-inspect"
    set +e
    eval "$line" >"$work/stdout" 2>"$work/stderr"
    echo "exit $?" >"$work/status"
  )
  sed -i "s#$bin/cli/##g" "$work/stdout" "$work/stderr"
  (
    cd "$work" && cat status stdout stderr
    find run -type f | sort | while read -r f; do
      case "$f" in
        *.png) echo "$f" && "$here/png-pixels.py" "$f" | sha256sum ;;
        *) sha256sum "$f" ;;
      esac
    done
  ) | sha256sum
}

differ=0
for ((k = 0; k < runs; k++)); do
  line="$(command_of "$k")"
  if [ "$(digest_of "$old" "$line")" != "$(digest_of "$new" "$line")" ]; then
    differ=$((differ + 1))
    echo "differs: $line"
  fi
done
echo "$runs runs, $((runs - differ)) identical, $differ differ"
[ "$differ" -eq 0 ]
