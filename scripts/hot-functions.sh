#!/usr/bin/env bash
# Lists the functions of trichrome-convert that a usual conversion runs, one linker symbol a
# line, into cli/hot-functions.txt. The link places them side by side at the start of the
# program's code (cli/CMakeLists.txt): a conversion then maps a few pages of code instead of
# one from nearly every 64 KiB of it, each a page fault that costs about as much as 20,000
# instructions. A list that has grown stale costs only that: run this again after a change
# to the code a conversion goes through, then rebuild.
#   scripts/hot-functions.sh [BUILD_DIR]      (default: build; needs valgrind)
set -euo pipefail
build="${1:-build}"
here="$(cd "$(dirname "$0")" && pwd)"
program="$(cd "$build/cli" && pwd)/trichrome-convert"
[ -x "$program" ] || { echo "hot-functions.sh: $program is not built" >&2; exit 2; }
command -v valgrind >/dev/null || { echo "hot-functions.sh: needs valgrind" >&2; exit 2; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The usual runs: a font given as a file, and one named by its family (found through
# fontconfig), each converted to a database.
runs=(
  "-q -f /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf -s 10 -o $work/file.pdb"
  "-q -f \"DejaVu Sans\" -s 12 -o $work/family.pdb"
)
for i in "${!runs[@]}"; do
  eval "set -- ${runs[i]}"
  valgrind --tool=callgrind --demangle=no --dump-instr=no --callgrind-out-file="$work/run$i.out" \
    "$program" "$@" >/dev/null 2>&1
done

# Callgrind names each object ("ob=(n) path") and function ("fn=(n) name") once in a file,
# then by number alone; keep the functions whose object is the program itself. Callgrind
# knows the entry point by its address only: it is added by name.
for out in "$work"/run*.out; do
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
  }' "$out"
done | { cat; echo _start; } | LC_ALL=C sort -u >"$here/../cli/hot-functions.txt"
wc -l "$here/../cli/hot-functions.txt"
