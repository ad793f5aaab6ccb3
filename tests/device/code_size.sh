#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Prints the handheld library's code size for a 68000 and for ARM and Thumb (armv4t) at -O2
# and -Os: the whole library, and the drawing path (TcDrawRun and TcDrawText with everything
# they call, found by the linker's section garbage collection), both in bytes of .text; then
# the library built with the filter (TC_WITH_FILTER) and the filtered path (TcDrawFilteredRun
# with everything it calls). .data and .bss must be empty. Fails when, on a 68000 at -Os, the
# drawing path passes 2 KiB or the whole library 4 KiB (without the filter), or the filtered
# path 3 KiB.
# Usage: code_size.sh SOURCE_DIR WORK_DIR
# Exit 77 (a skipped test) when a cross compiler is missing.
set -euo pipefail
source=$1 work=$2
m68k=m68k-linux-gnu- arm=arm-linux-gnueabi-
for tool in ${m68k}gcc ${m68k}ld ${m68k}size ${arm}gcc ${arm}ld ${arm}size; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIPPED: $tool is not installed; scripts/setup.sh installs gcc-m68k-linux-gnu and gcc-arm-linux-gnueabi"
    exit 77
  fi
done
mkdir -p "$work"
# .text, .data and .bss of an object, as "text data bss".
sizes() { "$1size" "$2" | awk 'NR == 2 { print $1, $2, $3 }'; }

failed=0
printf '%-8s %-5s %8s %13s %12s %14s\n' cpu level library "drawing path" "with filter" "filtered path"
for target in "68000:$m68k:-m68000" "ARM:$arm:-march=armv4t -marm" "Thumb:$arm:-march=armv4t -mthumb"; do
  IFS=: read -r name prefix flags <<<"$target"
  for level in -O2 -Os; do
    whole="$work/whole-$name$level.o" split="$work/split-$name$level.o" path="$work/path-$name$level.o"
    # shellcheck disable=SC2086
    "${prefix}gcc" $flags "$level" -c "$source/device/TriChromeDraw.c" -o "$whole"
    # shellcheck disable=SC2086
    "${prefix}gcc" $flags "$level" -ffunction-sections -c "$source/device/TriChromeDraw.c" -o "$split"
    "${prefix}ld" -r --gc-sections -e TcDrawRun -u TcDrawText "$split" -o "$path"
    read -r text data bss <<<"$(sizes "$prefix" "$whole")"
    read -r pathText _ _ <<<"$(sizes "$prefix" "$path")"
    filtered="$work/filtered-$name$level.o" filteredPath="$work/filtered-path-$name$level.o"
    # shellcheck disable=SC2086
    "${prefix}gcc" $flags "$level" -DTC_WITH_FILTER -c "$source/device/TriChromeDraw.c" -o "$filtered"
    # shellcheck disable=SC2086
    "${prefix}gcc" $flags "$level" -DTC_WITH_FILTER -ffunction-sections -c "$source/device/TriChromeDraw.c" -o "$split"
    "${prefix}ld" -r --gc-sections -e TcDrawFilteredRun "$split" -o "$filteredPath"
    read -r filteredText filteredData filteredBss <<<"$(sizes "$prefix" "$filtered")"
    read -r filteredPathText _ _ <<<"$(sizes "$prefix" "$filteredPath")"
    printf '%-8s %-5s %8d %13d %12d %14d\n' "$name" "$level" "$text" "$pathText" "$filteredText" "$filteredPathText"
    if [ "$data" -ne 0 ] || [ "$bss" -ne 0 ] || [ "$filteredData" -ne 0 ] || [ "$filteredBss" -ne 0 ]; then
      echo "FAILED: $name $level has data or bss: $data and $bss bytes, with the filter $filteredData and $filteredBss"
      failed=1
    fi
    if [ "$name" = 68000 ] && [ "$level" = -Os ] && [ "$filteredPathText" -gt 3072 ]; then
      echo "FAILED: on a 68000 at -Os the filtered path must stay within 3,072 bytes"
      failed=1
    fi
    if [ "$name" = 68000 ] && [ "$level" = -Os ] && { [ "$text" -gt 4096 ] || [ "$pathText" -gt 2048 ]; }; then
      echo "FAILED: on a 68000 at -Os the library must stay within 4,096 bytes and its drawing path within 2,048"
      failed=1
    fi
  done
done
exit "$failed"
