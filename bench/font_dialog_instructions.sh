#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The instructions that "Choose Font..." costs, from the click to the dialog up and
# cancelled, counted by callgrind on Qt's offscreen platform:
#   bench/font_dialog_instructions.sh [BUILD]
# Prints the count of the click alone (the program's start and exit are not collected).
set -euo pipefail
build="${1:-build}"
cmake --build "$build" --target font_dialog_open -j2 >/dev/null
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind --callgrind-out-file="$out/cg" \
  --toggle-collect='trichrome::TfrmMain::cmdConvFontClick()' "$build/bench/font_dialog_open" \
  2>"$out/log"
grep -m1 '^summary:\|^totals:' "$out/cg" | awk '{ printf "%\047d instructions\n", $2 }'
