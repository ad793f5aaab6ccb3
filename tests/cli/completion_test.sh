#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the built bash completions as bash runs them: COMP_WORDS and COMP_CWORD set as for a
# command line, the bound function called, COMPREPLY compared.
#   completion_test.sh COMPLETION_DIR TRICHROME_CONVERT TRICHROME_INSPECT
set -uo pipefail
export LC_ALL=C
dir=$1 convert=$2 reader=$3
source "$dir/trichrome-convert" || exit 1
source "$dir/trichrome-inspect" || exit 1
failures=0

# complete WORD... : the completion of the last word, one reply a line, sorted.
complete_line() {
  COMP_WORDS=("$@")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  local function
  function=$(complete -p "$1" | sed -n 's/.*-F \([^ ]*\) .*/\1/p')
  "$function" "$1" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
  printf '%s\n' "${COMPREPLY[@]}" | sort
}

# expect "EXPECTED REPLIES" WORD... : the replies, blank-separated, in sorted order.
expect() {
  local expected actual
  expected=$(printf '%s\n' $1 | sort)
  shift
  actual=$(complete_line "$@")
  if [ "$actual" != "$expected" ]; then
    echo "FAILED: completing '$*': got [$(echo $actual)], expected [$(echo $expected)]"
    failures=$((failures + 1))
  fi
}

# Option names, and values of the options that take a fixed set.
expect "--hinting" trichrome-convert --hin
expect "native auto none" trichrome-convert --hinting ""
expect "auto" trichrome-convert --hinting a
expect "auto" trichrome-convert --hinting = a          # --hinting=a
expect "native auto none" trichrome-convert --hinting =  # --hinting=
expect "freetype eye" trichrome-convert -f x --render ""
expect "KOI8-R" trichrome-convert --charset koi
expect "ISO-8859-1 ISO-8859-15" trichrome-convert --charset ISO-8859-1
expect "Windows-1250 Windows-1251 Windows-1252 Windows-1253 Windows-1254 Windows-1257" \
  trichrome-convert --charset win
expect "rgb bgr" trichrome-convert --order ""
expect "bgr" trichrome-inspect x.pdb --order b
expect "" trichrome-convert --size ""
expect "" trichrome-convert --text ""
expect "" trichrome-convert bare
expect "--glyphs" trichrome-inspect --gl
expect "" trichrome-inspect --hin

# Files for -f, -o, --preview, --c-array, --record and the reader's operands, names with
# blanks kept whole.
files=$(mktemp -d)
trap 'rm -rf "$files"' EXIT
touch "$files/Font One.ttf" "$files/other.pdb"
mkdir "$files/sub"
all="$files/Font One.ttf|$files/other.pdb|$files/sub"
for words in "trichrome-convert -f" "trichrome-convert -s 10 --font" "trichrome-convert -o" \
             "trichrome-convert --preview" "trichrome-convert --record" "trichrome-inspect" \
             "trichrome-inspect --glyphs" "trichrome-inspect a.pdb --preview"; do
  # shellcheck disable=SC2086
  got=$(complete_line $words "$files/" | paste -sd '|')
  if [ "$got" != "$all" ]; then
    echo "FAILED: completing '$words $files/': got [$got], expected [$all]"
    failures=$((failures + 1))
  fi
done
got=$(complete_line trichrome-inspect "$files/o")
[ "$got" = "$files/other.pdb" ] || { echo "FAILED: a file's prefix gave [$got]"; failures=$((failures + 1)); }

# Every option that --help lists is offered, and nothing else; every word offered for a
# value is one that the program takes.
for program in "$convert" "$reader"; do
  name=$(basename "$program")
  listed=$("$program" --help | grep -oE '^ {1,8}(-[A-Za-z0-9], )?--[a-z0-9-]+' |
           tr -d ',' | tr ' ' '\n' | grep . | sort)
  offered=$(complete_line "$name" - | sort)
  if [ "$listed" != "$offered" ]; then
    echo "FAILED: $name - offers [$(echo $offered)], --help lists [$(echo $listed)]"
    failures=$((failures + 1))
  fi
  for option in --hinting --render --charset --order; do
    grep -q -- "^$option\$" <<<"$listed" || continue
    for value in $(complete_line "$name" "$option" ""); do
      if ! "$program" "$option" "$value" --help >/dev/null 2>&1; then
        echo "FAILED: $name $option $value is offered but refused"
        failures=$((failures + 1))
      fi
    done
  done
done

if [ "$failures" -ne 0 ]; then
  echo "$failures completion checks failed"
  exit 1
fi
echo "every completion checked"
