#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Puts the licence's identifier, "SPDX-License-Identifier: MIT", at the top of every source
# file that git tracks and that lacks it, as a comment of the file's own kind: after a "#!"
# line or an XML declaration, else on the first line. Run it after adding files or merging.
#   scripts/spdx.sh           adds the line where it is missing
#   scripts/spdx.sh --check   lists the files without it and fails if there are any (ctest
#                             SpdxLines; skipped outside a git checkout)
set -euo pipefail
cd "$(dirname "$0")/.."
line="SPDX-License-Identifier: MIT"
check=0
[ "${1:-}" = "--check" ] && check=1
if ! git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  echo "spdx.sh: not a git checkout, no list of source files" >&2
  exit 77
fi

# The source files: C, C++ and their headers, CMake, Makefiles, shell, Python, Qt's forms and
# resource lists, and the manual pages.
sources() {
  git ls-files -z -- '*.c' '*.h' '*.cpp' '*CMakeLists.txt' '*.cmake' 'Makefile' '*/Makefile' \
    '*.mk' '*.sh' '*.py' '*.ui' '*.qrc' 'man/*.1'
}

# The comment that carries the line in file $1. C is C89 (device/ and what compiles with it):
# no // comments there.
comment_for() {
  case $1 in
    *.c | device/*.h) echo "/* $line */" ;;
    *.cpp | *.h) echo "// $line" ;;
    *.ui | *.qrc) echo "<!-- $line -->" ;;
    *.1) echo ".\\\" $line" ;;
    *) echo "# $line" ;;
  esac
}

missing=0
while IFS= read -r -d '' file; do
  [ -f "$file" ] || continue
  head -n 2 "$file" | grep -qE "^(#|//|/\*|<!--|\.\\\\\") $line" && continue
  if [ "$check" -eq 1 ]; then
    echo "$file: no \"$line\" in its first two lines (scripts/spdx.sh adds it)"
    missing=1
    continue
  fi
  comment=$(comment_for "$file")
  first=$(head -n 1 "$file")
  edited=$(mktemp)
  if [[ $first == '#!'* || $first == '<?xml'* || $first == '<!DOCTYPE'* ]]; then
    { head -n 1 "$file"; printf '%s\n' "$comment"; tail -n +2 "$file"; } >"$edited"
  else
    { printf '%s\n' "$comment"; cat "$file"; } >"$edited"
  fi
  cat "$edited" >"$file"  # into the file itself: its mode stays
  rm -f "$edited"
done < <(sources)
exit "$missing"
