#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Lists the functions of trichrome-convert that a usual conversion runs, one linker symbol a
# line, into cli/hot-functions.txt. The link places them side by side at the start of the
# program's code (cli/CMakeLists.txt): a conversion then maps a few pages of code instead of
# one from nearly every 64 KiB of it, each a page fault that takes about 15 us here, the time
# of some 40,000 instructions. A list that has grown stale costs only that: run this again
# after a change to the code a conversion goes through, then rebuild.
#   scripts/hot-functions.sh [BUILD_DIR]      (default: build; needs valgrind)
set -euo pipefail
build="${1:-build}"
here="$(cd "$(dirname "$0")" && pwd)"
program="$(cd "$build/cli" && pwd)/trichrome-convert"
[ -x "$program" ] || { echo "hot-functions.sh: $program is not built" >&2; exit 2; }
command -v valgrind >/dev/null || { echo "hot-functions.sh: needs valgrind" >&2; exit 2; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The usual runs, most usual first: a font given as a file, one named by its family (found
# through fontconfig), and a list of sizes into a folder. The functions of each run that an
# earlier one did not need come after the earlier ones', so that a plain conversion's code
# stays as close together as it can.
runs=(
  "-q -f /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf -s 10 -o $work/file.pdb"
  "-q -f \"DejaVu Sans\" -s 12 -o $work/family.pdb"
  "-q -f /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf -s 8-12 -o $work/sizes"
)
for i in "${!runs[@]}"; do
  eval "set -- ${runs[i]}"
  valgrind --tool=callgrind --demangle=no --dump-instr=no --callgrind-out-file="$work/run$i.out" \
    "$program" "$@" >/dev/null 2>&1
done

# Callgrind names each object ("ob=(n) path") and function ("fn=(n) name") once in a file,
# then by number alone; keep the functions whose object is the program itself. Callgrind
# knows the entry point by its address only: it is added by name.
: >"$work/listed"
for i in "${!runs[@]}"; do
  awk -v program="$program" '
  /^c?ob=/ {
    split($0, p, /[()]/)
    if (index($0, ") ")) obj[p[2]] = substr($0, index($0, ") ") + 2)
    if ($0 ~ /^ob=/) cur = obj[p[2]]
    next
  }
  /^c?fn=/ {
    split($0, p, /[()]/); id = p[2]
    if (index($0, ") ")) name[id] = substr($0, index($0, ") ") + 2)
    if ($0 ~ /^fn=/ && cur == program && name[id] ~ /^[A-Za-z_][A-Za-z0-9_.]*$/) print name[id]
  }' "$work/run$i.out" | { [ "$i" = 0 ] && echo _start; cat; } | LC_ALL=C sort -u |
    LC_ALL=C comm -23 - <(LC_ALL=C sort "$work/listed") >"$work/new"
  cat "$work/new" >>"$work/listed"
done
cp "$work/listed" "$here/../cli/hot-functions.txt"
wc -l "$here/../cli/hot-functions.txt"
